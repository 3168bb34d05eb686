#!/usr/bin/env bash
# Checks that the Debian package installs and runs on a clean Debian 12:
# builds the three programs in Release (or takes a build folder), makes the
# package with cpack, creates a fresh bookworm root with debootstrap
# (variant minbase), installs the package there with apt-get as a user
# would, and runs the programs inside that root (chroot). Prints what failed;
# the exit status is 0 only when everything passed.
#
#   scripts/check_deb_clean_root.sh [BUILD_DIR]
#
# Needs root (runs itself through sudo otherwise) and the network (Debian's
# mirror). Takes a few minutes: not part of ./test.
# ZEL_JOBS sets the build's parallel jobs (2); ZEL_MIRROR chooses the
# mirror; ZEL_KEEP_ROOT=1 leaves the root in place for a look after the run
# (its path is printed).
# ZEL_RECOMMENDS=1 installs the package's recommendations too (as a plain
# `apt-get install` does); by default they are left out, so that the
# package's Depends alone must be enough.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=ZEL_JOBS,ZEL_MIRROR,ZEL_KEEP_ROOT,ZEL_RECOMMENDS "$0" "$@"
fi

source_dir=$(cd "$(dirname "$0")/.." && pwd)
mirror=${ZEL_MIRROR:-http://deb.debian.org/debian}
started=$(date +%s)
step() { echo "== $* ($(( $(date +%s) - started )) s)"; }

failures=()
fail() { echo "FAILED: $*"; failures+=("$*"); }

# --- The package --------------------------------------------------------
# What building needs, and debootstrap and cpack's tools for the package.
source "$source_dir/scripts/setup.sh"
zel_install_missing "${ZEL_PACKAGES[@]}" debootstrap dpkg-dev file

if [ $# -ge 1 ]; then
  build=$(cd "$1" && pwd)
else
  build=$source_dir/build/deb-check
  step "building the programs in Release in $build"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  fi
  cmake --build "$build" -j "${ZEL_JOBS:-2}" --target zelgraph zelgraph-calc zelgraph-render
fi

work=$(mktemp -d /var/tmp/zelgraph-deb-check.XXXXXX)
root=$work/root
mounted=()
cleanup() {
  local i
  for (( i=${#mounted[@]}-1; i>=0; i-- )); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  # Never remove a tree that still has something mounted in it (the bound
  # /dev would go with it).
  if grep -q " $root/" /proc/mounts; then
    echo "left $work in place: something is still mounted below it"
  elif [ "${ZEL_KEEP_ROOT:-0}" = 1 ]; then
    echo "the root stays in $root"
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step "making the package"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/zelgraph_*.deb)
echo "package: $(basename "$deb"), Depends: $(dpkg-deb -f "$deb" Depends)"
recommends=$(dpkg-deb -f "$deb" Recommends)
[ -n "$recommends" ] && echo "Recommends: $recommends"

# --- A clean root ---------------------------------------------------------
step "creating a bookworm root (minbase) from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" > "$work/debootstrap.log" 2>&1 || {
  tail -n 30 "$work/debootstrap.log"; exit 1; }

bind() {  # bind SOURCE TARGET-IN-ROOT [MOUNT OPTIONS...]
  local source=$1 target=$root$2
  shift 2
  mkdir -p "$target"
  mount "$@" "$source" "$target"
  mounted+=("$target")
}
bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
bind tmpfs /dev/shm -t tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root "$@"; }

in_root dpkg-query -W -f='${Package}\n' | sort > "$work/before.txt"
cp "$deb" "$root/tmp/"
step "apt-get install ./$(basename "$deb")"
apt_options=(-y)
[ "${ZEL_RECOMMENDS:-0}" = 1 ] || apt_options+=(--no-install-recommends)
if in_root sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install ${apt_options[*]} /tmp/$(basename "$deb")" \
    > "$work/apt.log" 2>&1; then
  in_root dpkg-query -W -f='${Package}\n' | sort > "$work/after.txt"
  added=$(comm -13 "$work/before.txt" "$work/after.txt")
  echo "apt installed $(wc -l <<< "$added") packages:"
  tr '\n' ' ' <<< "$added" | fold -s -w 100
  echo
else
  tail -n 40 "$work/apt.log"
  fail "apt-get install of the package"
fi

# --- The programs, inside the root ---------------------------------------
if [ ${#failures[@]} -eq 0 ]; then
  step "running the programs inside the root"
  for f in /usr/bin/zelgraph /usr/bin/zelgraph-calc /usr/bin/zelgraph-render \
           /usr/share/zelgraph/TIPOFDAY.TXT /usr/share/zelgraph/zelgraph-help.html \
           /usr/share/applications/zelgraph.desktop /usr/share/metainfo/org.zelgraph.Zelgraph.metainfo.xml \
           /usr/share/mime/packages/zelgraph.xml /usr/share/icons/hicolor/scalable/apps/zelgraph.svg \
           /usr/share/zelgraph/screenshots/main-window.png; do
    [ -f "$root$f" ] || fail "not installed: $f"
  done

  # The shared libraries of every program resolve.
  for p in zelgraph zelgraph-calc zelgraph-render; do
    missing=$(in_root ldd /usr/bin/$p | grep 'not found' || true)
    [ -z "$missing" ] || fail "$p: libraries not found: $missing"
  done

  for p in zelgraph-calc zelgraph-render; do
    in_root "$p" --help > "$work/$p-help.txt" 2>&1 && [ -s "$work/$p-help.txt" ] ||
      fail "$p --help: $(head -c 400 "$work/$p-help.txt")"
  done

  value=$(in_root zelgraph-calc 'x^2' 3 2>&1) || true
  [ "$value" = 9 ] || fail "zelgraph-calc 'x^2' 3 printed '$value'"

  mkdir -p "$root/tmp/zelrun"
  printf '0\n' > "$root/tmp/zelrun/empty.qv"
  if in_root zelgraph-render /tmp/zelrun/empty.qv /tmp/zelrun/empty.png > "$work/render.log" 2>&1; then
    [ "$(head -c 8 "$root/tmp/zelrun/empty.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
      fail "zelgraph-render wrote no PNG picture"
  else
    fail "zelgraph-render of an empty drawing: $(head -c 600 "$work/render.log")"
  fi

  # The Chinese texts of a worksheet find their font: the PDF embeds it.
  if in_root zelgraph-render --worksheet "二次函数" --item 'x^2-2x' /tmp/zelrun/sheet.pdf > "$work/sheet.log" 2>&1; then
    if command -v pdffonts > /dev/null; then
      fonts=$(pdffonts "$root/tmp/zelrun/sheet.pdf" 2>&1 || true)
      grep -qi 'wenquanyi\|wqy' <<< "$fonts" || fail "the worksheet embeds no WenQuanYi font: $fonts"
    fi
  else
    fail "zelgraph-render --worksheet: $(head -c 600 "$work/sheet.log")"
  fi
  cjk=$(in_root fc-match 'sans-serif:lang=zh-cn' 2>&1 || true)
  grep -qi 'wenquanyi\|wqy' <<< "$cjk" || fail "no Chinese font for sans-serif: $cjk"

  # The program starts offscreen and is still up a few seconds later.
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME=/tmp/zelrun \
    QT_QPA_PLATFORM=offscreen /bin/sh -c 'cd /tmp/zelrun && exec zelgraph' > "$work/program.log" 2>&1 &
  pid=$!
  sleep 5
  if kill -0 "$pid" 2> /dev/null; then
    kill "$pid"; wait "$pid" 2> /dev/null || true
  else
    fail "zelgraph ended at start: $(head -c 600 "$work/program.log")"
  fi

  # What the programs said on the way (Qt's complaints about plugins or
  # fonts show here).
  for log in render sheet program; do
    if [ -s "$work/$log.log" ]; then
      echo "-- output of $log:"; head -n 20 "$work/$log.log"
    fi
  done
fi

step "done"
if [ ${#failures[@]} -ne 0 ]; then
  echo "${#failures[@]} check(s) failed:"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo "the package installs and runs on a clean bookworm root"
