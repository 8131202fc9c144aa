#!/usr/bin/env bash
# pcf_bench.sh [LABEL PROGRAM]...: times korvath-angle --pcf, as each PROGRAM builds it
# (default: "clang, native tree" and build/native/cli/korvath-angle), against a plain
# line-by-line PCF reader in Python (plain_pcf.py, /usr/bin/python3) on the 24 real files of
# PCF_FOLDER (default ../shared/testdata/pcf beside the sources) concatenated COPIES times
# (default 40, about 50 MB), written into the build folder beside the first PROGRAM. The
# Python reader leaves out the columns that need the elbow tables (class, the marks, and the
# reason of an ELBOW that fits no elbow); the other columns must be the same, row for row. CPU time (user + system): the least of RUNS
# (default 5) runs of each, in turn, since what else the machine runs only ever adds to a
# run's time (here a program's CPU time swings by a third from run to run); MB/s on that CPU
# time; the largest resident memory. Then instructions under callgrind on a tenth of the input.
# The same for korvath-angle --pcf --cut-list (the pipes too, nested into 6 m stock), against
# --pcf alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=${PCF_FOLDER:-$root/../shared/testdata/pcf}
copies=${COPIES:-40}
runs=${RUNS:-5}
[ $# -gt 0 ] || set -- "clang, native tree" "$root/build/native/cli/korvath-angle"
[ $(($# % 2)) -eq 0 ] || { echo "usage: pcf_bench.sh [LABEL PROGRAM]..." >&2; exit 2; }
labels=()
programs=()
while [ $# -gt 0 ]; do
  [ -x "$2" ] || { echo "no program at $2; build the korvath-angle target" >&2; exit 2; }
  labels+=("$1")
  programs+=("$2")
  shift 2
done
compgen -G "$folder/*.pcf" > /dev/null || { echo "no PCF files in $folder" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$(dirname "${programs[0]}")/pcf-bench-input.pcf
for ((i = 0; i < copies; i++)); do
  for file in "$folder"/*.pcf; do cat "$file"; printf '\n'; done
done > "$input"
bytes=$(stat -c %s "$input")

# run_timed NAME COMMAND...: output to $work/NAME.out; appends "elapsed cpu maxKiB": CPU
# time to the microsecond from the kernel's account of the child (wait4), and, from a run
# under GNU time (whose own small image is all that stands before the program), the largest
# resident memory. (wait4's figure for memory would hold the Python that started the child.)
run_timed() {
  local name=$1 figures
  shift
  figures=$(/usr/bin/python3 -c '
import os, subprocess, sys, time
start = time.monotonic()
with open(sys.argv[1], "wb") as out:
    child = subprocess.Popen(sys.argv[2:], stdout=out)
    _, _, usage = os.wait4(child.pid, 0)
print(f"{time.monotonic() - start:.4f} {usage.ru_utime + usage.ru_stime:.4f}")
' "$work/$name.out" "$@")
  /usr/bin/time -f '%M' -o "$work/$name.time" "$@" > /dev/null || true
  echo "$figures $(tail -n 1 "$work/$name.time")" >> "$work/$name.figures"
}

least() {
  sort -n -k"$2" "$work/$1.figures" | awk -v c="$2" 'NR == 1 { print $c }'
}

report() {
  local name=$1 label=$2 cpu
  cpu=$(least "$name" 2)
  printf '%-40s %7.4f s cpu (least of %d) %8.1f MB/s (cpu) %7d KiB max resident\n' \
    "$label" "$cpu" "$(wc -l < "$work/$name.figures")" \
    "$(awk -v b="$bytes" -v c="$cpu" 'BEGIN { print b / 1e6 / c }')" "$(least "$name" 3)"
}

for ((i = 0; i < runs; i++)); do
  for p in "${!programs[@]}"; do
    run_timed "korvath$p" "${programs[$p]}" --pcf "$input"
    run_timed "cutlist$p" "${programs[$p]}" --pcf --cut-list --gap 3 --stock 6000 --kerf 3 "$input"
  done
  run_timed python /usr/bin/python3 "$root/bench/pcf/plain_pcf.py" "$input"
done

echo "input: the $(ls "$folder"/*.pcf | wc -l) files of $folder, $copies times: $bytes bytes"
for p in "${!programs[@]}"; do
  report "korvath$p" "korvath-angle --pcf, ${labels[$p]}"
  report "cutlist$p" "korvath-angle --pcf --cut-list, ${labels[$p]}"
done
report python "python3 plain_pcf.py"
for p in "${!programs[@]}"; do
  same=$(/usr/bin/python3 - "$work/korvath$p.out" "$work/python.out" <<'PY'
import csv, sys
def rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        # The reason only of a row without an angle: an ELBOW's reason for having no elbows
        # needs the tables.
        return [[r[i] for i in range(10)] + [r[16] if r[6] == "" else ""] for r in csv.reader(f)]
ours, plain = rows(sys.argv[1]), rows(sys.argv[2])
print(f"the same ({len(ours) - 1} rows)" if ours == plain else "DIFFERENT")
PY
)
  echo "${labels[$p]}: python / korvath-angle --pcf, cpu:" \
    "$(awk -v a="$(least python 2)" -v b="$(least "korvath$p" 2)" 'BEGIN { printf "%.1f", a / b }')" \
    "times as fast (goal >= 30); peak memory $(least "korvath$p" 3) KiB (goal < 16384); rows $same"
  echo "${labels[$p]}: --cut-list / --pcf, cpu:" \
    "$(awk -v a="$(least "cutlist$p" 2)" -v b="$(least "korvath$p" 2)" 'BEGIN { printf "%.2f", a / b }') (goal <= 1.5)"
done

# Instructions, which the machine's load does not change: callgrind on a tenth of the copies.
tenth=$work/tenth.pcf
for ((i = 0; i < (copies + 9) / 10; i++)); do
  for file in "$folder"/*.pcf; do cat "$file"; printf '\n'; done
done > "$tenth"
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
theirs=$(instructions /usr/bin/python3 "$root/bench/pcf/plain_pcf.py" "$tenth")
for p in "${!programs[@]}"; do
  ours=$(instructions "${programs[$p]}" --pcf "$tenth")
  cut=$(instructions "${programs[$p]}" --pcf --cut-list --gap 3 --stock 6000 --kerf 3 "$tenth")
  echo "instructions on $(stat -c %s "$tenth") bytes, ${labels[$p]}: korvath-angle --pcf $ours," \
    "python $theirs: $(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.1f", a / b }') times as few;" \
    "--cut-list $cut, $(awk -v a="$cut" -v b="$ours" 'BEGIN { printf "%.2f", a / b }') times --pcf's"
done
