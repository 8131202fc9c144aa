#!/usr/bin/env bash
# The benchmarks in one place: the core against the straightforward wcstod/swprintf version
# and the std::from_chars/std::to_chars version (native, Google Benchmark), korvath-angle --csv
# against a plain std::from_chars program and awk, then the start-up benchmark under Wine
# against two raw Win32 dialogs, with the size of the shipped Korvath.exe and its imports;
# korvath-angle --pcf on the real PCF files of ../shared against a plain Python reader.
#
# bash scripts/bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build/native" --target bench_core korvath-angle plain_csv >/dev/null

echo "== core: CalculateAngle against wcstod/swprintf and std::from_chars/std::to_chars"
echo "   (CPU time per call, median of 5; $(nproc) cores)"
json=$(mktemp)
"$build/native/bench/core/bench_core" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$json" 2>/dev/null
/usr/bin/python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r["cpu_time"] for r in runs if r.get("aggregate_name") == "median"}
print(f"{'inputs':<20}{'Korvath ns':>12}{'wcstod ns':>12}{'ratio':>8}{'from_chars ns':>15}{'ratio':>8}")
for case in ("DefaultInputs", "TypicalCoordinates", "LongNumbers", "TrailingJunk"):
    ours = median[f"Korvath/{case}"]
    wcstod, from_chars = median[f"Straightforward/{case}"], median[f"FromChars/{case}"]
    print(f"{case:<20}{ours:>12.1f}{wcstod:>12.1f}{ours / wcstod:>8.2f}{from_chars:>15.1f}{ours / from_chars:>8.2f}")
PY
rm -f "$json"

echo
echo "== korvath-angle --csv against a plain std::from_chars/std::to_chars program and awk"
bash "$root/bench/cli/csv_bench.sh" "$build/native/cli/korvath-angle" "$build/native/bench/cli/plain_csv"

echo
echo "== korvath-angle --pcf against a plain line-by-line PCF reader in Python"
bash "$root/bench/pcf/pcf_bench.sh" "$build/native/cli/korvath-angle"

echo
echo "== start-up under Wine"
bash "$root/bench/startup/run.sh" "$build"

echo
echo "== web page: load time in headless Chromium"
bash "$root/bench/web/run.sh" "$build"
