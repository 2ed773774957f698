#!/bin/bash
# `cmake --install` into a temporary prefix, then the installed program run from
# another folder: it loads the start-up scene and its art and texts from <prefix>/share/tabbychess
# (no line of missing content), and --scenes still points it at another scene folder.
set -u
cmake_command="$1"
build_dir="$2"
bin_dir="$3"
content_dir="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
prefix="$work/prefix"

"$cmake_command" --install "$build_dir" --prefix "$prefix" > "$work/install.log" 2>&1 ||
  { echo "install failed"; cat "$work/install.log"; exit 1; }
program="$prefix/$bin_dir/tabbychess"
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
[ -f "$prefix/$content_dir/scenes/AllScreens.json" ] || { echo "no scenes under $prefix/$content_dir"; exit 1; }
[ -f "$prefix/$content_dir/generated/catalog.json" ] || { echo "no generated art under $prefix/$content_dir"; exit 1; }

cd "$work"
"$program" --headless --frames 5 > "$work/run.log" 2>&1
rc=$?
cat "$work/run.log"
[ "$rc" = 0 ] || { echo "the installed program failed ($rc)"; exit 1; }
grep -q "scenes from $prefix/$content_dir/scenes" "$work/run.log" || { echo "not the installed content"; exit 1; }
grep -q "scene 'AllScreens' loaded" "$work/run.log" || { echo "the start-up scene did not load"; exit 1; }
# What a new player meets: the art and the texts found.
if grep -E "did not load|not be found|Localization File not found|NO LOC|Could not find font" "$work/run.log"; then
  echo "the installed copy misses some of its content"; exit 1
fi

mkdir -p "$work/custom/scenes"
echo '{"objects": [{"name": "OnlyHere"}]}' > "$work/custom/scenes/Custom.json"
"$program" --headless --frames 3 --scenes "$work/custom/scenes" --scene Custom > "$work/custom.log" 2>&1
rc=$?
cat "$work/custom.log"
[ "$rc" = 0 ] || { echo "the run with --scenes failed ($rc)"; exit 1; }
grep -q "scene 'Custom' loaded, 1 root objects" "$work/custom.log" || { echo "--scenes did not override"; exit 1; }
echo "installed copy ok"
