#!/usr/bin/env bash
# Makes the Debian package of the build, checks its dependencies, unpacks it
# into a scratch root and starts the three programs from there.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > cpack.log 2>&1) || {
  cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/zelgraph_*.deb)

status=0
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6printsupport6 libqt6svg6 libcups2 fonts-wqy-microhei; do
  grep -q "$needed" <<< "$depends" || { echo "Depends lacks $needed: $depends"; status=1; }
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/zelgraph usr/bin/zelgraph-calc usr/bin/zelgraph-render \
         usr/share/zelgraph/TIPOFDAY.TXT usr/share/zelgraph/zelgraph-help.html \
         usr/share/applications/zelgraph.desktop usr/share/metainfo/org.zelgraph.Zelgraph.metainfo.xml \
         usr/share/mime/packages/zelgraph.xml usr/share/icons/hicolor/scalable/apps/zelgraph.svg; do
  [ -f "$root/$f" ] || { echo "not in the package: $f"; status=1; }
done

# The companions answer from the unpacked tree.
value=$("$root/usr/bin/zelgraph-calc" 'x^2' 3) || { echo "zelgraph-calc failed"; status=1; }
[ "$value" = "9" ] || { echo "zelgraph-calc x^2 3 printed '$value'"; status=1; }
printf '0\n' > "$work/empty.qv"
"$root/usr/bin/zelgraph-render" "$work/empty.qv" "$work/out.png" > "$work/render.log" 2>&1 ||
  { echo "zelgraph-render failed:"; cat "$work/render.log"; status=1; }
[ -s "$work/out.png" ] || { echo "zelgraph-render wrote no picture"; status=1; }

# The program starts (offscreen) and is still up a few seconds later.
mkdir "$work/home"
(cd "$work/home" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
  exec "$root/usr/bin/zelgraph" > "$work/program.log" 2>&1) &
pid=$!
sleep 3
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"; wait "$pid" 2>/dev/null || true
else
  echo "zelgraph ended at start:"; cat "$work/program.log"; status=1
fi
exit $status
