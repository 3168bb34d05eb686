#!/usr/bin/env bash
# ./run builds in the repository but starts Zelgraph in the folder the user
# ran it from. Checked on a copy of the script beside a stand-in set-up
# (nothing installed or built) and a stand-in program that notes its folder.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo="$work/repo"
mkdir -p "$repo/scripts" "$repo/build/release/bin" "$work/user folder"
cp "$script" "$repo/run"
cat > "$repo/scripts/setup.sh" <<'STUB'
zel_install_missing() { :; }
zel_build() { pwd > "$ZEL_TEST_OUT.build"; }
STUB
cat > "$repo/build/release/bin/zelgraph" <<'STUB'
#!/usr/bin/env bash
pwd > "$ZEL_TEST_OUT.program"
STUB
chmod +x "$repo/run" "$repo/build/release/bin/zelgraph"

export ZEL_TEST_OUT="$work/out"
(cd "$work/user folder" && DISPLAY=:99 "$repo/run")
built_in=$(cat "$ZEL_TEST_OUT.build")
started_in=$(cat "$ZEL_TEST_OUT.program")
status=0
[ "$built_in" = "$repo" ] || { echo "built in '$built_in', expected the repository '$repo'"; status=1; }
[ "$started_in" = "$work/user folder" ] || { echo "started in '$started_in', expected '$work/user folder'"; status=1; }
# A relative path to the script works the same.
rm -f "$ZEL_TEST_OUT.program"
(cd "$work/user folder" && DISPLAY=:99 ../repo/run)
[ "$(cat "$ZEL_TEST_OUT.program")" = "$work/user folder" ] || { echo "relative call started elsewhere"; status=1; }
exit $status
