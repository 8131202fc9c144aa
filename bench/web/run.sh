#!/usr/bin/env bash
# Builds the web page and measures its load time in headless Chromium beside a plain HTML
# page with the same fields and no module; prints the module's size. Then the time until
# Korvath.html, opened from disk, can calculate, beside the hosted page's, in Chromium and
# Firefox ESR.
#
# bash bench/web/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KORVATH_BUILD:-$root/build}}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/web-deps.sh"
cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build/native" --target korvath_web >/dev/null
node "$root/bench/web/load_bench.mjs" "$build/native/web/site" "$root/bench/web/plain" ${2:+"$2"}
node "$root/bench/web/file_bench.mjs" "$build/native/web/site" "$build/native/web/Korvath.html" ${2:+"$2"}
