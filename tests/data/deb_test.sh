#!/usr/bin/env bash
# Makes the Debian package of the build, checks its dependencies (named and
# installable here), installs it into a scratch root (with dpkg --root as
# root, unpacked with dpkg-deb -x otherwise), checks the files it puts
# there and starts the three programs from there.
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

# Every dependency is a package this Debian knows, in a version it has: apt
# resolves the package's Depends against this machine (no download, no
# change; a misspelt name or a version above the release's fails here). It
# takes a few seconds, so it runs beside the checks below.
apt-get install --simulate --no-install-recommends "$deb" > "$work/apt.log" 2>&1 &
apt_pid=$!

files=(usr/bin/zelgraph usr/bin/zelgraph-calc usr/bin/zelgraph-render
       usr/share/zelgraph/TIPOFDAY.TXT usr/share/zelgraph/zelgraph-help.html
       usr/share/applications/zelgraph.desktop usr/share/metainfo/org.zelgraph.Zelgraph.metainfo.xml
       usr/share/mime/packages/zelgraph.xml usr/share/icons/hicolor/scalable/apps/zelgraph.svg
       usr/share/icons/hicolor/scalable/mimetypes/application-x-zelgraph-document.svg
       usr/share/zelgraph/screenshots/main-window.png)

root="$work/root"
if [ "$(id -u)" -eq 0 ]; then
  # A root of its own: an empty dpkg database, no Qt in it (hence
  # --force-depends; the libraries come from this machine when the
  # programs start).
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  dpkg --root="$root" --force-depends -i "$deb" > "$work/dpkg.log" 2>&1 || {
    echo "dpkg -i into the scratch root failed:"; cat "$work/dpkg.log"; status=1; }
  dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' zelgraph > "$work/state" 2>&1 || true
  [ "$(cat "$work/state")" = "install ok installed" ] ||
    { echo "dpkg reports zelgraph as '$(cat "$work/state")'"; status=1; }
  dpkg --root="$root" -L zelgraph > "$work/recorded" 2>&1 || true
  for f in "${files[@]}"; do
    grep -qx "/$f" "$work/recorded" || { echo "dpkg recorded no /$f"; status=1; }
  done
  # Everything lies below /usr/bin and /usr/share, and what dpkg recorded
  # is there.
  while read -r path; do
    case $path in
      /. | /usr | /usr/bin | /usr/bin/* | /usr/share | /usr/share/*) ;;
      *) echo "the package installs $path (outside /usr/bin and /usr/share)"; status=1 ;;
    esac
    [ -e "$root$path" ] || { echo "recorded but not installed: $path"; status=1; }
  done < "$work/recorded"
else
  dpkg-deb -x "$deb" "$root"
fi
for f in "${files[@]}"; do
  [ -f "$root/$f" ] || { echo "not in the package: $f"; status=1; }
done
for p in zelgraph zelgraph-calc zelgraph-render; do
  [ -x "$root/usr/bin/$p" ] || { echo "/usr/bin/$p is not executable"; status=1; }
done

# The companions answer from the installed tree.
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

if ! wait "$apt_pid" || ! grep -q '^Inst zelgraph' "$work/apt.log"; then
  echo "apt cannot install the package here:"; cat "$work/apt.log"; status=1
fi
exit $status
