#!/usr/bin/env bash
# Installs what is missing, builds the native and the Windows tree, and runs every test.
# KORVATH_BUILD names the build folder (default: build/ in the source tree).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVATH_BUILD:-$root/build}

bash "$root/scripts/install-deps.sh"
source "$root/scripts/configure.sh"
korvath_configure "$root" "$build"

source "$root/scripts/display.sh"
korvath_display_start
trap korvath_display_stop EXIT

status=0
for tree in "${KORVATH_TEST_TREES[@]}"; do
  echo "== ctest: $tree"
  ctest --test-dir "$tree" --output-on-failure -j "$(nproc)" || status=1
done
exit $status
