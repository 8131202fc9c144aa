#!/usr/bin/env bash
# csv_bench.sh [PROGRAM] [PLAIN] [LINES]: times korvath-angle --csv on LINES generated lines
# (default one million) in the same run against
#   - PLAIN, the plain std::from_chars/std::to_chars program of this folder (plain_csv.cpp),
#     whose output must be the same byte for byte;
#   - the same calculation written in awk (mawk and gawk, whichever are installed).
# CPU time (user + system) is the measure: other load on the machine disturbs it least. Each
# of korvath-angle --jobs 1 and the plain program runs RUNS times (default 5) in turn, and the
# median counts; the awk programs run once. Then the elapsed time of korvath-angle on all
# cores, and its largest resident memory for LINES and for ten times LINES lines.
# PROGRAM and PLAIN default to the native build's korvath-angle and plain_csv.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/native/cli/korvath-angle}
plain=${2:-$root/build/native/bench/cli/plain_csv}
lines=${3:-1000000}
runs=${RUNS:-5}
for p in "$program" "$plain"; do
  [ -x "$p" ] || { echo "no program at $p; build the korvath-angle and plain_csv targets" >&2; exit 2; }
done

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
# $work/LABEL.out; appends "elapsed cpu maxKiB" to $work/LABEL.figures.
run_timed() {
  local label=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/$label.time" "$@" < "$input" > "$work/$label.out" || true
  # time notes a non-zero exit status on a line of its own before the figures.
  tail -n 1 "$work/$label.time" | awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' >> "$work/$label.figures"
}

# median LABEL COLUMN: the median of a column of LABEL's figures (1 elapsed, 2 cpu, 3 KiB).
median() {
  sort -n -k"$2" "$work/$1.figures" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

report() {
  local label=$1
  printf '%-22s %7.3f s cpu (median of %d) %7.3f s elapsed %11.0f lines/s (cpu) %7d KiB max resident\n' \
    "$label" "$(median "$label" 2)" "$(wc -l < "$work/$label.figures")" "$(median "$label" 1)" \
    "$(awk -v c="$(median "$label" 2)" -v n="$lines" 'BEGIN { print n / c }')" "$(median "$label" 3)"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "input: $lines lines, $(du -h "$input" | cut -f1); $(nproc) cores; program: $program"
for ((i = 0; i < runs; i++)); do
  run_timed jobs1 "$program" --csv --jobs 1
  run_timed plain "$plain"
done
report jobs1
report plain
if cmp -s "$work/jobs1.out" "$work/plain.out"; then same="the same"; else same="DIFFERENT"; fi
echo "korvath-angle --jobs 1 / plain from_chars program, cpu: $(ratio "$(median jobs1 2)" "$(median plain 2)") (goal <= 1.0); outputs $same"

for awk in mawk gawk; do
  command -v "$awk" > /dev/null || continue
  run_timed "$awk" "$awk" "$awk_program"
  report "$awk"
  differing=$(cmp -l "$work/jobs1.out" "$work/$awk.out" 2>/dev/null | wc -l || true)
  echo "$awk / korvath-angle --jobs 1, cpu: $(ratio "$(median "$awk" 2)" "$(median jobs1 2)") times as fast (goal >= 10 for gawk); outputs differ in $differing bytes"
done

for ((i = 0; i < runs; i++)); do run_timed all "$program" --csv; done
report all
echo "all $(nproc) cores: elapsed $(median all 1) s against $(median jobs1 1) s on one: $(ratio "$(median jobs1 1)" "$(median all 1)") times as fast"

# Peak memory for ten times the input, fed through a pipe.
/usr/bin/time -f '%M' -o "$work/ten.time" "$program" --csv \
  < <(for ((i = 0; i < 10; i++)); do cat "$input"; done) > /dev/null || true
echo "peak memory (all cores): $(median all 3) KiB for $lines lines, $(tail -n 1 "$work/ten.time") KiB for $((lines * 10)) lines (goal < 8192 KiB)"
