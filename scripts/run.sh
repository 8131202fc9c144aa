#!/usr/bin/env bash
# The run command: installs what is missing, builds Korvath.exe and opens it under Wine in
# the build tree's own prefix. With an X display it simply runs the program. Without one it
# opens the program in a Wine virtual desktop on an Xvfb screen, presses "Angle Calculation"
# on the default inputs, prints the result box's text, saves screenshots of the dialog and
# of its About box as PNG files, prints their paths and closes the program.
#
# bash scripts/run.sh          (build folder: ./build, or KORVATH_BUILD)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVATH_BUILD:-$root/build}

bash "$root/scripts/install-deps.sh"
source "$root/scripts/configure.sh"
source "$root/scripts/display.sh"

# The shipped program is the 32-bit one; a kernel without 32-bit support cannot run it, and
# then the 64-bit build of the same sources stands in for it.
tree=$(korvath_runnable_tree "$root" "$build")
echo "Building Korvath.exe ($build/$tree)..."
cmake --build "$build/win32" --target Korvath >/dev/null
cmake --build "$build/$tree" --target Korvath korvath_demo >/dev/null

export KORVATH_WINEARCH=$tree
export WINEPREFIX=$build/$tree/wineprefix
source "$root/scripts/wine-env.sh"
korvath=$build/$tree/app/Korvath.exe

if [ -n "${DISPLAY:-}" ]; then
  "$root/scripts/wine-prefix.sh" "$WINEPREFIX"
  exec "$KORVATH_WINE" "$korvath"
fi

korvath_display_start
trap korvath_display_stop EXIT
"$root/scripts/wine-prefix.sh" "$WINEPREFIX"
shots=$build/screenshots
mkdir -p "$shots"
rm -f "$shots"/korvath-main.* "$shots"/korvath-about.*
desktop=Korvath,1024x768
"$KORVATH_WINE" explorer /desktop=$desktop "$korvath" &
program=$!
"$KORVATH_WINE" explorer /desktop=$desktop "$build/$tree/tests/ui/korvath_demo.exe" \
  "$shots/korvath-main.bmp" "$shots/korvath-about.bmp"
wait "$program"
wineserver -w
for name in korvath-main korvath-about; do
  /usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' \
    "$shots/$name.bmp" "$shots/$name.png"
  rm -f "$shots/$name.bmp"
  echo "Screenshot: $shots/$name.png"
done
