#!/usr/bin/env bash
# The benchmarks in one place: the core against the straightforward wcstod/swprintf version
# (native, Google Benchmark), then the start-up benchmark under Wine against two raw Win32
# dialogs, with the size of the shipped Korvath.exe and its imports.
#
# bash scripts/bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build/native" --target bench_core >/dev/null

echo "== core: CalculateAngle against wcstod/swprintf (median of 5)"
json=$(mktemp)
"$build/native/bench/core/bench_core" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$json" 2>/dev/null
/usr/bin/python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}
print(f"{'inputs':<16}{'Korvath ns':>12}{'wcstod ns':>12}{'ratio':>8}")
for case in ("DefaultInputs", "LongNumbers", "TrailingJunk"):
    ours, theirs = median[f"Korvath/{case}"], median[f"Straightforward/{case}"]
    print(f"{case:<16}{ours:>12.1f}{theirs:>12.1f}{ours / theirs:>8.2f}")
PY
rm -f "$json"

echo
echo "== start-up under Wine"
bash "$root/bench/startup/run.sh" "$build"

echo
echo "== web page: load time in headless Chromium"
bash "$root/bench/web/run.sh" "$build"
