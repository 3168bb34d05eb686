#!/usr/bin/env bash
# Under a file-size limit (ulimit -f) a write fails with its message and the
# program runs on. Started off screen in a scratch folder where no file may
# hold a single byte, the program writes at start (its recovery lock, its
# per-user settings); it must still be running when stopped a few seconds
# later. A SIGXFSZ would have ended it with status 153.
set -uo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
(
  cd "$work" || exit 2
  ulimit -f 0
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
    exec timeout 5 "$program"
) </dev/null >/dev/null 2>&1
status=$?
if [ "$status" -ne 124 ]; then
  echo "the program ended with status $status under ulimit -f 0; expected it still running (124 from timeout)"
  exit 1
fi
