#!/usr/bin/env bash
# Installs what is missing, builds the native and the Windows tree, and runs every test.
# KORVATH_BUILD names the build folder (default: build/ in the source tree).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVATH_BUILD:-$root/build}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/web-deps.sh"
source "$root/scripts/configure.sh"
korvath_configure "$root" "$build"

source "$root/scripts/display.sh"
korvath_display_start
trap korvath_display_stop EXIT

status=0
# The Windows trees run one test at a time: their programs share one Wine prefix and one
# screen, and the UI tests need the foreground and the focus to themselves.
for tree in "${KORVATH_TEST_TREES[@]}"; do
  echo "== ctest: $tree"
  jobs=1
  [ "$tree" = "$build/native" ] && jobs=$(nproc)
  ctest --test-dir "$tree" --output-on-failure -j "$jobs" || status=1
done

# The release: built twice and compared, its archive checked, its package installed, tried
# and purged again (tests/release/release_test.sh).
echo "== release"
bash "$root/tests/release/release_test.sh" "$build" || status=1
exit $status
