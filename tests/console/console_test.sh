#!/usr/bin/env bash
# console_test.sh WINE_RUN PREFIX PROGRAM: runs korvath-angle.exe under Wine in a tmux
# terminal, types into it and compares the screen with what a user must see.
# console_test.sh - - PROGRAM: the same for the native korvath-angle in the terminal itself.
set -euo pipefail
wine_run=$1 prefix=$2 program=$3
export LC_ALL=C.UTF-8
socket_dir=$(mktemp -d)
# Each start gets a server of its own: a new session on the socket of a server that is still
# shutting down fails with "server exited unexpectedly".
server=0
terminal() { tmux -u -f /dev/null -S "$socket_dir/tmux-$server" "$@"; }
cleanup() { terminal kill-server 2>/dev/null || true; rm -rf "$socket_dir"; }
trap cleanup EXIT
failures=0
start_seconds=120 # Wine's first start in a prefix
answer_seconds=20

# The screen's lines, without trailing blanks and empty lines, and without the notice that
# Xvfb's clients print when xvfb-run stops the server after the program has ended.
screen() {
  terminal capture-pane -p -t korvath | sed -e 's/[[:space:]]*$//' -e '/^$/d' \
    -e '/^X connection to :[0-9]* broken (explicit kill or server shutdown)\.$/d'
}

# poll SECONDS COMMAND...: runs COMMAND five times a second until it succeeds, or the time
# is up.
poll() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 5; ++i)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

shows_line() { screen | grep -qxF -- "$1"; }
shows_exit_status() { screen | grep -q '^exit status'; }
terminal_is_raw() { stty -F "$1" -a | grep -q -- '-icanon'; }
program_runs() {
  pgrep -x -P "$(terminal display -p -t korvath '#{pane_pid}')" "$(basename "$program")" >/dev/null
}

# wait_for_line LINE SECONDS: waits until the screen shows the line, or the time is up.
wait_for_line() { poll "$2" shows_line "$1"; }

# Waits until the program has ended and its exit status shows.
wait_for_end() { poll "$answer_seconds" shows_exit_status; }

# Waits until the program takes typed keys. Under Wine: until Wine's console has the
# terminal in raw mode, from when on keys reach the program instead of the terminal's own
# line editing. Natively: until the program runs (the terminal itself echoes typed keys).
wait_for_console() {
  if [ "$wine_run" = - ]; then
    poll "$answer_seconds" program_runs
  else
    poll "$start_seconds" terminal_is_raw "$(terminal display -p -t korvath '#{pane_tty}')"
  fi
}

# start ARGS...: a new terminal of 100x30 running the program; its exit status is printed.
start() {
  terminal kill-server 2>/dev/null || true
  server=$((server + 1))
  local command
  if [ "$wine_run" = - ]; then
    command=$(printf '%q ' "$program" "$@")
  else
    command=$(printf '%q ' "$wine_run" "$prefix" "$program" "$@")
  fi
  terminal new-session -d -s korvath -x 100 -y 30 "$command; echo \"exit status \$?\"; sleep 600"
}

# check NAME EXPECTED: compares the screen with the expected lines.
check() {
  local actual
  actual=$(screen)
  if [ "$actual" != "$2" ]; then
    echo "FAIL: $1"
    echo "  expected screen:"; sed 's/^/    | /' <<<"$2"
    echo "  actual screen:"; sed 's/^/    | /' <<<"$actual"
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}

# One pair of vectors as arguments: the result or the refusal, in Korean, written to the
# console, and the exit status. Columns: name, arguments, expected screen.
argument_cases=(
  "refusal|0 0 0 200 500 -300|korvath-angle: vector shorter than 1: 벡터1/벡터2의 값이 입력되지 않았습니다.
exit status 1"
  "angle|0 0 -100 200 500 -300| 60.88 Degree
exit status 0"
)
for c in "${argument_cases[@]}"; do
  IFS='|' read -r name arguments expected <<<"$c"
  expected=${c#*|*|}
  read -r -a words <<<"$arguments"
  start "${words[@]}"
  wait_for_line "${expected##*$'\n'}" "$start_seconds" || true
  check "arguments: $name" "$expected"
done

# Started without arguments. Under Wine the program is alone on its console, as when Explorer
# starts it on a double click: the help in Korean and English stays until a key is pressed.
# Natively the same is a usage error that names the mistake.
if [ "$wine_run" = - ]; then
  start
  wait_for_end || true
  check "no arguments" "korvath-angle: no coordinates given
Usage: korvath-angle [--strict] [ELBOW] X1 Y1 Z1 X2 Y2 Z2
       korvath-angle --csv [--strict] [--warnings] [--fields LIST] [--jobs N]
                     [ELBOW] [FILE]
       korvath-angle ELBOW --angle DEG
       korvath-angle --line [--csv] [--strict] [--fields LIST] [--gap MM] [--stock MM]
                     [--min-piece MM] [ELBOW] [FILE]
       korvath-angle --pcf [--summary] [--pipe-od asme|en|ks] [FILE]...
       korvath-angle --pcf --cut-list [--gap MM] [--stock MM] [--kerf MM]
                     [--units in|mm] [--materials] [--pipe-od asme|en|ks] [FILE]...
       korvath-angle --help | --version
where ELBOW is --elbow NAME [--units in|mm] [--kerf MM] [--stations 8|16]
Try 'korvath-angle --help' for more information.
exit status 2"
else
  alone_help="korvath-angle: Korvath의 명령줄 도구입니다. 두 배관 벡터 사이의 각도,
곧 엘보를 자르는 각도를 계산합니다. 명령 프롬프트나 PowerShell에서 실행하십시오.
  korvath-angle 0 0 -100 200 500 -300     한 쌍의 벡터 (X1 Y1 Z1 X2 Y2 Z2)
  korvath-angle --csv 좌표.csv            한 줄에 벡터 한 쌍씩 (Excel의 CSV,
                                          유니코드 텍스트도 읽습니다)
  korvath-angle --elbow NPS4-LR --angle 60
                                          NPS 4 장반경 엘보를 60°로 자르는 표시
  korvath-angle --pcf 배관.pcf            PCF 파일의 모든 엘보와 각도
  korvath-angle --help                    모든 옵션 (영어)
창에서 계산하려면 Korvath.exe를 실행하십시오.
korvath-angle is Korvath's command-line tool: it computes the angle between two pipe
runs, the angle to which an elbow is trimmed. Run it from a Command Prompt or
PowerShell:
  korvath-angle 0 0 -100 200 500 -300     one pair of vectors (X1 Y1 Z1 X2 Y2 Z2)
  korvath-angle --csv coordinates.csv     a pair on each line (Excel's CSV and
                                          Unicode Text files)
  korvath-angle --elbow NPS4-LR --angle 60
                                          cut marks for an NPS 4 long-radius elbow
  korvath-angle --pcf piping.pcf          every elbow of a PCF file, with its angle
  korvath-angle --help                    every option
For the window, run Korvath.exe.
아무 키나 누르면 창이 닫힙니다. Press any key to close this window."
  start
  wait_for_line "${alone_help##*$'\n'}" "$start_seconds" || true
  # It waits: still no exit status a moment later.
  sleep 2
  check "no arguments, alone on the console: the help, waiting" "$alone_help"
  terminal send-keys -t korvath x
  wait_for_end || true
  check "no arguments, alone on the console: a key closes it" "$alone_help
exit status 0"
fi

# --csv with typed lines: each line as typed (the console's echo), then its answer.
# Columns: line typed, answer.
typed_lines=(
  "X1;Y1;Z1;X2;Y2;Z2|X1;Y1;Z1;X2;Y2;Z2;angle;reason"
  "200;0;0;200;0;-300|200;0;0;200;0;-300;56.31;"
  "200밀리;0;0;200;0;-300|200밀리;0;0;200;0;-300;56.31;"
  "0.5;0;0;1;0;0|0.5;0;0;1;0;0;;vector shorter than 1"
  "1;2|1;2;;not six fields"
)
start --csv
if wait_for_console; then
  expected=""
  for c in "${typed_lines[@]}"; do
    typed=${c%%|*} answer=${c#*|}
    terminal send-keys -t korvath -l "$typed"
    terminal send-keys -t korvath Enter
    wait_for_line "$answer" "$answer_seconds" || true
    expected+="$typed"$'\n'"$answer"$'\n'
    check "--csv, typed: $typed" "${expected%$'\n'}"
  done
else
  echo "FAIL: --csv: Wine's console never took the terminal"
  failures=$((failures + 1))
fi
# Natively Ctrl+D ends the input; under Wine, Ctrl+C ends the program: Wine's console passes
# no Ctrl+Z from a terminal.
if [ "$wine_run" = - ]; then
  terminal send-keys -t korvath C-d
else
  terminal send-keys -t korvath C-c
fi
wait_for_end || true

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
