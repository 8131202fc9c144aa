#!/usr/bin/env bash
# Start-up benchmark: builds Korvath.exe, the two baseline dialog programs and the measuring
# program, starts Korvath.exe and the baselines in turn under Wine (RUNS_EACH times each,
# 20 by default) and prints the medians and ratios of start-up time and peak memory; then
# prints the size of the shipped 32-bit Korvath.exe, its size outside the resources and the
# DLLs it imports.
#
# bash bench/startup/run.sh [BUILD_DIR [RUNS_EACH]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-20}
source "$root/scripts/configure.sh"
source "$root/scripts/display.sh"

tree=$(korvath_runnable_tree "$root" "$build")
cmake --build "$build/win32" --target Korvath >/dev/null
cmake --build "$build/$tree" --target Korvath startup_baseline startup_same_window startup_bench >/dev/null

korvath_display_start
trap korvath_display_stop EXIT
exe_dir=$build/$tree
KORVATH_WINEARCH=$tree "$root/scripts/wine-run" "$exe_dir/wineprefix" \
  "$exe_dir/bench/startup/startup_bench.exe" "$exe_dir/app/Korvath.exe" \
  "$exe_dir/bench/startup/startup_baseline.exe" \
  "$exe_dir/bench/startup/startup_same_window.exe" "$runs"

shipped=$build/win32/app/Korvath.exe
size=$(stat -c %s "$shipped")
rsrc_hex=$(i686-w64-mingw32-objdump -h "$shipped" | awk '$2 == ".rsrc" { print $3 }')
rsrc=$((16#${rsrc_hex:-0}))
echo
echo "shipped Korvath.exe (i686): $size bytes; outside .rsrc: $((size - rsrc)) bytes (.rsrc $rsrc bytes)"
echo "imports: $(i686-w64-mingw32-objdump -p "$shipped" | awk '/DLL Name:/ { print $3 }' | paste -sd ' ')"
