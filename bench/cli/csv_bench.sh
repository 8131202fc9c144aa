#!/usr/bin/env bash
# csv_bench.sh [PROGRAM] [LINES]: times korvath-angle --csv on LINES generated lines (default
# one million) against the same calculation written in awk (mawk and gawk, whichever are
# installed), in the same run, and prints lines per second and the speed ratio. It also
# counts the bytes in which the two outputs differ, and the largest memory each one used.
# korvath-angle calculates large inputs on two threads: its elapsed time then falls below its
# cpu time, and both ratios are printed.
# PROGRAM defaults to the native build's korvath-angle.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/native/cli/korvath-angle}
lines=${2:-1000000}
[ -x "$program" ] || { echo "no program at $program; build the korvath-angle target" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/input.csv

# Coordinates with up to two decimals in -1000..1000, semicolon-separated; about one line in
# a hundred has a short vector 1 and is refused.
awk -v n="$lines" 'BEGIN {
  srand(20261215)
  for (i = 0; i < n; i++) {
    s = (i % 100 == 0) ? 0.001 : 1000
    printf "%.2f;%.2f;%.2f;%.2f;%.2f;%.2f\n",
      s * (2 * rand() - 1), s * (2 * rand() - 1), s * (2 * rand() - 1),
      2000 * rand() - 1000, 2000 * rand() - 1000, 2000 * rand() - 1000
  }
}' > "$input"

# The same steps in the same order; arc cosine from atan2, as awk has no acos.
awk_program='BEGIN { FS = ";" }
{
  x1 = $1 + 0; y1 = $2 + 0; z1 = $3 + 0; x2 = $4 + 0; y2 = $5 + 0; z2 = $6 + 0
  m1 = sqrt((y1 * y1 + x1 * x1) + z1 * z1)
  m2 = sqrt((y2 * y2 + x2 * x2) + z2 * z2)
  if (m1 < 1 || m2 < 1) { print $0 ";;vector shorter than 1"; next }
  r = ((y2 * y1 + x2 * x1) + z2 * z1) / (m1 * m2)
  printf "%s;%.2f;\n", $0, (atan2(sqrt(1 - r * r), r) / 3.14159265359) * 180
}'

# run_timed LABEL COMMAND...: runs COMMAND with the input on stdin and its output to
# $work/LABEL.out; leaves "elapsed user system maxKiB" in $work/LABEL.time.
run_timed() {
  local label=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/$label.time" "$@" < "$input" > "$work/$label.out" || true
  # time notes a non-zero exit status on a line of its own before the figures.
  tail -n 1 "$work/$label.time" > "$work/$label.figures"
}

# cpu_seconds LABEL: user plus system time, the measure that other load on the machine
# disturbs least.
cpu_seconds() {
  awk '{ printf "%.3f", $2 + $3 }' "$work/$1.figures"
}

elapsed_seconds() {
  awk '{ printf "%.3f", $1 }' "$work/$1.figures"
}

report() {
  local label=$1 cpu
  cpu=$(cpu_seconds "$label")
  awk -v label="$label" -v cpu="$cpu" -v lines="$lines" '{
    printf "%-14s %7.3f s elapsed %7.3f s cpu %11.0f lines/s (cpu) %7d KiB max resident\n",
      label, $1, cpu, lines / cpu, $4
  }' "$work/$label.figures"
}

echo "input: $lines lines, $(du -h "$input" | cut -f1); program: $program"
run_timed korvath-angle "$program" --csv
report korvath-angle
for awk in mawk gawk; do
  command -v "$awk" > /dev/null || continue
  run_timed "$awk" "$awk" "$awk_program"
  report "$awk"
  differing=$(cmp -l "$work/korvath-angle.out" "$work/$awk.out" 2>/dev/null | wc -l || true)
  awk -v ours="$(cpu_seconds korvath-angle)" -v theirs="$(cpu_seconds "$awk")" -v awk="$awk" \
      -v oursElapsed="$(elapsed_seconds korvath-angle)" -v theirsElapsed="$(elapsed_seconds "$awk")" \
      -v differing="$differing" 'BEGIN {
    printf "%-14s korvath-angle is %.1f times as fast as %s (cpu), %.1f times (elapsed); outputs differ in %d bytes\n",
      "", theirs / ours, awk, theirsElapsed / oursElapsed, differing
  }'
done
