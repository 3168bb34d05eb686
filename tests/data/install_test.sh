#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# tips and manual, the desktop entry, the icons and the document type lie
# where the desktop looks for them, as built.
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > "$prefix/install.log"

status=0
expect_same() {  # installed file, source file
  if [ ! -f "$prefix/$1" ]; then
    echo "missing: $1"; status=1
  elif ! cmp -s "$prefix/$1" "$2"; then
    echo "differs from $2: $1"; status=1
  fi
}
for program in zelgraph zelgraph-calc zelgraph-render; do
  [ -x "$prefix/bin/$program" ] || { echo "missing or not executable: bin/$program"; status=1; }
done
expect_same share/metainfo/org.zelgraph.Zelgraph.metainfo.xml "$source/data/org.zelgraph.Zelgraph.metainfo.xml"
expect_same share/zelgraph/TIPOFDAY.TXT "$source/data/TIPOFDAY.TXT"
expect_same share/zelgraph/zelgraph-help.html "$source/data/zelgraph-help.html"
expect_same share/applications/zelgraph.desktop "$source/data/zelgraph.desktop"
expect_same share/icons/hicolor/scalable/apps/zelgraph.svg "$source/data/zelgraph.svg"
expect_same share/icons/hicolor/scalable/mimetypes/application-x-zelgraph-document.svg "$source/data/zelgraph.svg"
expect_same share/mime/packages/zelgraph.xml "$source/data/zelgraph-mime.xml"
expect_same share/zelgraph/screenshots/main-window.png "$source/data/screenshots/main-window.png"

# The tips keep their CR LF line ends.
if ! grep -q $'\r$' "$prefix/share/zelgraph/TIPOFDAY.TXT"; then
  echo "TIPOFDAY.TXT lost its CR LF line ends"; status=1
fi
# The desktop entry starts the installed program by its name with the file.
grep -qx 'Exec=zelgraph %f' "$prefix/share/applications/zelgraph.desktop" || { echo "Exec line"; status=1; }
exit $status
