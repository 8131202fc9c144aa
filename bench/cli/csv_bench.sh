#!/usr/bin/env bash
# csv_bench.sh NAME PROGRAM PLAIN [NAME PROGRAM PLAIN ...]: korvath-angle --csv against the
# plain std::from_chars/std::to_chars program of this folder (plain_csv.cpp), each pair built
# by the same compiler with the same flags, on LINES generated lines (default one million):
#   - CPU time (user + system, which other load on the machine disturbs least) of
#     korvath-angle --csv --jobs 1 and of PLAIN, RUNS times each in turn (default 5): the least
#     of each, since what else the machine runs only ever adds to a run's time (here a
#     program's CPU time swings by a third from run to run); their outputs must be the same
#     byte for byte;
#   - instructions per line under callgrind (100,000 lines, start-up included), which the
#     machine's load does not change at all.
# Then for the last PROGRAM given (the packaged one, in scripts/bench.sh):
#   - the same calculation in awk (mawk and gawk, whichever are installed), RUNS times in turn
#     with korvath-angle, and instructions per line under callgrind as above;
#   - the elapsed time of --jobs 1 and of --jobs N (N: the cores) on JOBS_LINES lines
#     (default three million) read from a file, RUNS times each in turn: the least;
#   - its largest resident memory on all cores for LINES and, through a pipe, ten times LINES.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lines=${LINES:-1000000}
jobs_lines=${JOBS_LINES:-3000000}
runs=${RUNS:-5}
(($# >= 3 && $# % 3 == 0)) || { echo "usage: csv_bench.sh NAME PROGRAM PLAIN [NAME PROGRAM PLAIN ...]" >&2; exit 2; }
for ((i = 2; i <= $#; i += 3)); do
  for p in "${@:i:2}"; do
    [ -x "$p" ] || { echo "no program at $p; build the korvath-angle and plain_csv targets" >&2; exit 2; }
  done
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Coordinates with up to two decimals in -1000..1000, semicolon-separated; about one line in
# a hundred has a short vector 1 and is refused. The shorter inputs are the longest's start.
awk -v n="$((jobs_lines > lines ? jobs_lines : lines))" 'BEGIN {
  srand(20261215)
  for (i = 0; i < n; i++) {
    s = (i % 100 == 0) ? 0.001 : 1000
    printf "%.2f;%.2f;%.2f;%.2f;%.2f;%.2f\n",
      s * (2 * rand() - 1), s * (2 * rand() - 1), s * (2 * rand() - 1),
      2000 * rand() - 1000, 2000 * rand() - 1000, 2000 * rand() - 1000
  }
}' > "$work/longest.csv"
head -n "$lines" "$work/longest.csv" > "$work/input.csv"
head -n "$jobs_lines" "$work/longest.csv" > "$work/jobs.csv"
head -n 100000 "$work/longest.csv" > "$work/callgrind.csv"
input=$work/input.csv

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

# run_timed LABEL INPUT COMMAND...: runs COMMAND with INPUT on stdin and its output to
# $work/LABEL.out; appends "elapsed cpu maxKiB" to $work/LABEL.figures.
run_timed() {
  local label=$1 source=$2
  shift 2
  /usr/bin/python3 "$here/timed.py" "$source" "$work/$label.out" "$@" >> "$work/$label.figures"
}

# least LABEL COLUMN: the least of a column of LABEL's figures (1 elapsed, 2 cpu, 3 KiB).
least() {
  sort -g -k"$2" "$work/$1.figures" | awk -v c="$2" 'NR == 1 { print $c }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# instructions COMMAND...: instructions per line of the callgrind input. korvath-angle's exit
# status is 1 here (some lines are refused), which valgrind passes on.
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" < "$work/callgrind.csv" 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | awk -v n="$(wc -l < "$work/callgrind.csv")" '{ printf "%.0f", $1 / n }'
}

echo "input: $lines lines, $(du -h "$input" | cut -f1); $(nproc) cores; the least CPU time of $runs runs in turn"
printf '%-40s %10s %10s %6s  %12s %12s %6s  %s\n' "build" "Korvath s" "plain s" "ratio" \
  "Korvath i/l" "plain i/l" "ratio" "outputs"
while (($# > 0)); do
  name=$1 program=$2 plain=$3
  shift 3
  rm -f "$work"/{jobs1,plain}.figures
  for ((i = 0; i < runs; i++)); do
    run_timed jobs1 "$input" "$program" --csv --jobs 1
    run_timed plain "$input" "$plain"
  done
  if cmp -s "$work/jobs1.out" "$work/plain.out"; then same="the same"; else same="DIFFERENT"; fi
  ours=$(instructions "$program" --csv --jobs 1)
  theirs=$(instructions "$plain")
  printf '%-40s %10.3f %10.3f %6s  %12s %12s %6s  %s\n' "$name" "$(least jobs1 2)" "$(least plain 2)" \
    "$(ratio "$(least jobs1 2)" "$(least plain 2)")" "$ours" "$theirs" "$(ratio "$ours" "$theirs")" "$same"
done
echo "(goal: ratio <= 1.0 on every row)"

echo
echo "$name: $program"
awks=()
for awk in mawk gawk; do command -v "$awk" > /dev/null && awks+=("$awk"); done
rm -f "$work/korvath.figures"
for ((i = 0; i < runs; i++)); do
  run_timed korvath "$input" "$program" --csv --jobs 1
  for awk in "${awks[@]}"; do run_timed "$awk" "$input" "$awk" "$awk_program"; done
done
ours=$(instructions "$program" --csv --jobs 1)
for awk in "${awks[@]}"; do
  differing=$(cmp -l "$work/korvath.out" "$work/$awk.out" 2>/dev/null | wc -l || true)
  theirs=$(instructions "$awk" "$awk_program")
  echo "$awk: $(least "$awk" 2) s cpu against $(least korvath 2) s; korvath-angle --jobs 1 is" \
    "$(ratio "$(least "$awk" 2)" "$(least korvath 2)") times as fast (goal >= 10 for gawk);" \
    "instructions per line $theirs against $ours: $(ratio "$theirs" "$ours") times; outputs differ in $differing bytes"
done

# Elapsed time on all cores against one, the input read from a file as users give it.
rm -f "$work"/{one,all}.figures
for ((i = 0; i < runs; i++)); do
  run_timed one /dev/null "$program" --csv --jobs 1 "$work/jobs.csv"
  run_timed all /dev/null "$program" --csv --jobs "$(nproc)" "$work/jobs.csv"
done
cmp -s "$work/one.out" "$work/all.out" || echo "--jobs $(nproc): output DIFFERENT from --jobs 1"
echo "--jobs $(nproc) on $jobs_lines lines from a file: elapsed $(least all 1) s against $(least one 1) s with --jobs 1:" \
  "$(ratio "$(least one 1)" "$(least all 1)") times as fast (goal >= 1.6 on 2 cores); cpu $(least all 2) s against $(least one 2) s"

# Peak memory on all cores, and for ten times the input through a pipe.
rm -f "$work/memory.figures"
run_timed memory "$input" "$program" --csv
/usr/bin/time -f '%M' -o "$work/ten.time" "$program" --csv \
  < <(for ((i = 0; i < 10; i++)); do cat "$input"; done) > /dev/null || true
echo "peak memory (all cores): $(least memory 3) KiB for $lines lines, $(tail -n 1 "$work/ten.time") KiB for $((lines * 10)) lines through a pipe (goal < 8192 KiB)"
