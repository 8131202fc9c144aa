#!/usr/bin/env bash
# The benchmarks in one place: the core against the straightforward wcstod/swprintf version
# and the std::from_chars/std::to_chars version (native, Google Benchmark), korvath-angle --csv
# against a plain std::from_chars program and awk, then the start-up benchmark under Wine
# against two raw Win32 dialogs, with the size of the shipped Korvath.exe and its imports.
# The core and korvath-angle --csv are measured as built by clang (the native tree) and by
# GCC with Debian's flags, each against the from_chars programs built the same way, and the
# packaged korvath-angle as the release builds it.
# korvath-angle --pcf, built the same three ways, on the real PCF files of ../shared against a
# plain Python reader; korvath-angle --line on a million points, built the same three ways.
#
# bash scripts/bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build/native" --target bench_core korvath-angle plain_csv >/dev/null

# The package's trees, configured by debhelper as dpkg-buildpackage does for scripts/release.sh
# (Debian's default compiler, dpkg-buildflags with the options of debian/rules), in a copy of
# the sources with the changelog that release.sh writes: the release tree itself, and the same
# without KORVATH_RELEASE for the benchmarks' own programs.
package=$build/bench-package
rm -rf -- "$package/src"
mkdir -p -- "$package/src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -xf - -C "$package/src"
printf 'korvath (0) unstable; urgency=medium\n\n  * Benchmark.\n\n -- Korvath <dev@korvath.invalid>  %s\n' \
  "$(date -u -R)" >"$package/src/debian/changelog"
maint_options=$(sed -n 's/^export DEB_BUILD_MAINT_OPTIONS *= *//p' "$root/debian/rules")
dh_configure() {
  (cd "$package/src" && DEB_BUILD_MAINT_OPTIONS=$maint_options \
    dh_auto_configure --buildsystem=cmake+ninja --builddirectory="$1" -- "${@:2}") \
    >"$package/configure.log" 2>&1 || { cat "$package/configure.log" >&2; exit 1; }
}
dh_configure "$package/release" -DKORVATH_RELEASE=ON
dh_configure "$package/gcc"
cmake --build "$package/release" --target korvath-angle >/dev/null
cmake --build "$package/gcc" --target bench_core korvath-angle plain_csv >/dev/null
gcc_flags=$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$package/gcc/CMakeCache.txt" | sed 's/ -ffile-prefix-map=[^ ]*//')

# core_bench NAME TREE: CalculateAngle against the two other versions, built in TREE.
core_bench() {
  echo "== core, $1: CalculateAngle against wcstod/swprintf and std::from_chars/std::to_chars"
  echo "   (CPU time per call, median of 5; $(nproc) cores)"
  local json
  json=$(mktemp)
  "$2/bench/core/bench_core" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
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
}
core_bench "clang $(clang++ -dumpversion), native tree (Release)" "$build/native"
core_bench "GCC $(g++ -dumpversion), Debian's flags ($gcc_flags)" "$package/gcc"

echo "== korvath-angle --csv against a plain std::from_chars/std::to_chars program and awk"
bash "$root/bench/cli/csv_bench.sh" \
  "clang, native tree" "$build/native/cli/korvath-angle" "$build/native/bench/cli/plain_csv" \
  "GCC, Debian's flags" "$package/gcc/cli/korvath-angle" "$package/gcc/bench/cli/plain_csv" \
  "packaged (as the release builds it)" "$package/release/cli/korvath-angle" "$package/gcc/bench/cli/plain_csv"
echo
echo "== korvath-angle --line --csv: a line of a million points, and memory with four million"
bash "$root/bench/line/line_bench.sh" \
  "clang, native tree" "$build/native/cli/korvath-angle" \
  "GCC, Debian's flags" "$package/gcc/cli/korvath-angle" \
  "packaged (as the release builds it)" "$package/release/cli/korvath-angle"
echo
echo "== korvath-angle --pcf against a plain line-by-line PCF reader in Python"
bash "$root/bench/pcf/pcf_bench.sh" \
  "clang, native tree" "$build/native/cli/korvath-angle" \
  "GCC, Debian's flags" "$package/gcc/cli/korvath-angle" \
  "packaged (as the release builds it)" "$package/release/cli/korvath-angle"

echo
echo "== start-up under Wine"
bash "$root/bench/startup/run.sh" "$build"

echo
echo "== web page: load time in headless Chromium"
bash "$root/bench/web/run.sh" "$build"
