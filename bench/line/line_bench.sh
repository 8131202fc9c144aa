#!/usr/bin/env bash
# line_bench.sh [LABEL PROGRAM]...: korvath-angle --line --csv, as each PROGRAM builds it
# (default: "clang, native tree" and build/native/cli/korvath-angle), on POINTS points (default
# 1,000,000) of a line that turns at every point by a random angle (NPS 4 LR elbows, a 3 mm
# gap: most elbows trimmed, each with its marks), and on four times as many to show that
# memory stays flat. CPU time (user + system), the least of RUNS (default 5) runs taken in
# turn, points a second on that time, and the largest resident memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
points=${POINTS:-1000000}
runs=${RUNS:-5}
[ $# -gt 0 ] || set -- "clang, native tree" "$root/build/native/cli/korvath-angle"
[ $(($# % 2)) -eq 0 ] || { echo "usage: line_bench.sh [LABEL PROGRAM]..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same points every time: awk's generator with a fixed seed.
make_points() {
  awk -v n="$1" 'BEGIN { srand(20261217); x = y = z = 0
    for (i = 0; i < n; i++) { printf "%.2f;%.2f;%.2f\n", x, y, z
      x += 500 + 2500 * rand(); y += 2000 * rand() - 1000; z += 2000 * rand() - 1000 } }'
}
make_points "$points" > "$work/points"
make_points $((4 * points)) > "$work/points4"

# cpu_and_memory PROGRAM INPUT: "cpu maxKiB" of one run, CPU from the kernel's account of the
# child (wait4), memory from GNU time.
cpu_and_memory() {
  local cpu
  cpu=$(/usr/bin/python3 -c '
import os, subprocess, sys
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL)
_, _, usage = os.wait4(child.pid, 0)
print(f"{usage.ru_utime + usage.ru_stime:.4f}")
' "$1" --line --csv --elbow NPS4-LR --gap 3 "$2")
  /usr/bin/time -f '%M' -o "$work/time" "$1" --line --csv --elbow NPS4-LR --gap 3 "$2" > /dev/null
  echo "$cpu $(cat "$work/time")"
}

printf '%-40s %12s %14s %12s %16s\n' "program ($points points)" "CPU s" "points/s" "peak MiB" "peak MiB (x4)"
while [ $# -gt 0 ]; do
  label=$1 program=$2
  shift 2
  [ -x "$program" ] || { echo "no program at $program; build the korvath-angle target" >&2; exit 2; }
  : > "$work/figures"
  for ((i = 0; i < runs; i++)); do cpu_and_memory "$program" "$work/points" >> "$work/figures"; done
  read -r cpu memory < <(sort -n -k1 "$work/figures" | head -n 1)
  read -r _ memory4 < <(cpu_and_memory "$program" "$work/points4")
  awk -v l="$label" -v c="$cpu" -v n="$points" -v m="$memory" -v m4="$memory4" \
    'BEGIN { printf "%-40s %12.3f %14.0f %12.1f %16.1f\n", l, c, n / c, m / 1024, m4 / 1024 }'
done
