#!/usr/bin/env bash
# The launcher korvath (linux/korvath.in, as configured in a native tree) against a stand-in
# Wine that records what it is asked and draws the demonstration's pictures as told:
#  - no display, or a display nobody listens at: a message pointing to --demo, exit 1, and
#    Wine not started;
#  - the first start says that Wine is being prepared, on the terminal and through
#    notify-send; later starts say nothing;
#  - --demo fails with a message when a picture is blank, and succeeds when both are drawn.
#
# launcher_test.sh CONFIGURED_LAUNCHER
set -euo pipefail
launcher=$1
tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf -- "$tmp"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- The stand-ins -------------------------------------------------------------------------
mkdir -p "$tmp/wine" "$tmp/lib/win32" "$tmp/bin" "$tmp/data"
touch "$tmp/lib/win32/Korvath.exe" "$tmp/lib/win32/korvath_demo.exe" "$tmp/marlett.ttf"
printf 'Windows Registry Editor Version 5.00\n' >"$tmp/settings.reg"
cat >"$tmp/wine/wine" <<'EOF'
#!/bin/bash
# Wine's stand-in: logs its arguments; wineboot makes a prefix; the demonstration helper
# writes its two pictures as FAKE_PICTURES says ("drawn" or "blank" for each).
echo "$*" >>"$FAKE_WINE_LOG"
case $1 in
  --version) echo wine-stand-in ;;
  wineboot) mkdir -p "$WINEPREFIX/drive_c/windows/Fonts" ;;
  explorer)
    case $3 in
      *korvath_demo.exe)
        unix_path() { local path=${1#Z:}; printf '%s\n' "${path//\\//}"; }
        read -r main about <<<"$FAKE_PICTURES"
        /usr/bin/python3 - "$(unix_path "$4")" "$main" "$(unix_path "$5")" "$about" <<'PY'
import sys
from PIL import Image, ImageDraw
for path, kind in zip(sys.argv[1::2], sys.argv[2::2]):
    picture = Image.new("RGB", (64, 48), (0, 0, 0))
    if kind == "drawn":
        ImageDraw.Draw(picture).rectangle((8, 8, 40, 30), fill=(240, 240, 240))
    picture.save(path, "BMP")
PY
        echo 'Calc Angle = " 60.88 Degree"' ;;
    esac ;;
esac
exit 0
EOF
printf '#!/bin/sh\nexit 0\n' >"$tmp/wine/wineserver"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$tmp/notify.log" >"$tmp/bin/notify-send"
chmod +x "$tmp/wine/wine" "$tmp/wine/wineserver" "$tmp/bin/notify-send"

# The launcher with its fixed paths pointed at the stand-ins.
korvath=$tmp/korvath
sed -e "s|^readonly libdir=.*|readonly libdir=$tmp/lib|" \
    -e "s|^readonly settings=.*|readonly settings=$tmp/settings.reg|" \
    -e "s|^readonly wine_dir=.*|readonly wine_dir=$tmp/wine|" \
    -e "s|^readonly marlett=.*|readonly marlett=$tmp/marlett.ttf|" "$launcher" >"$korvath"
for variable in libdir settings wine_dir marlett; do
  grep -q "^readonly $variable=$tmp/" "$korvath" ||
    { echo "launcher test: $launcher sets no \"readonly $variable=\" to point elsewhere" >&2; exit 1; }
done
export FAKE_WINE_LOG=$tmp/wine.log XDG_DATA_HOME=$tmp/data PATH=$tmp/bin:$PATH
unset DISPLAY

# run NAME ARGS...: runs the launcher, leaving its exit status, stdout and stderr in
# status, out and err.
run() {
  local name=$1
  shift
  : >"$FAKE_WINE_LOG"
  status=0
  "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" || status=$?
  out=$(cat "$tmp/$name.out")
  err=$(cat "$tmp/$name.err")
}
# expect NAME STATUS TEXT: the last run ended with STATUS and TEXT in its stderr.
expect() {
  [ "$status" -eq "$2" ] || fail "$1: exit status $status, expected $2 (stderr: $err)"
  [[ $err == *"$3"* ]] || fail "$1: stderr \"$err\", expected it to contain \"$3\""
}

# --- No display ----------------------------------------------------------------------------
free_display=$(for n in $(seq 4000 4100); do
  [ -e "/tmp/.X11-unix/X$n" ] || grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix || { echo "$n"; break; }
done)
for case in "no DISPLAY||no display (DISPLAY is not set)" \
            "unreachable|:$free_display|cannot reach the display :$free_display"; do
  IFS='|' read -r name display message <<<"$case"
  run "$name" env ${display:+DISPLAY=$display} bash "$korvath"
  expect "$name" 1 "$message"
  expect "$name" 1 "korvath --demo"
  started=$(grep -v '^--version$' "$FAKE_WINE_LOG" || true)
  [ -z "$started" ] || fail "$name: Wine was started: $started"
done
[ ! -e "$XDG_DATA_HOME/korvath" ] || fail "no display: a prefix folder was made"

# --- First start and later ones, on a display of the test's own ----------------------------
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || { echo "launcher test: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display")

preparing="Preparing Wine for Korvath's first start"
run first bash "$korvath"
expect "first start" 0 "$preparing"
grep -q '^wineboot -i$' "$FAKE_WINE_LOG" || fail "first start: no wineboot -i in $(cat "$FAKE_WINE_LOG")"
grep -q 'win32/Korvath.exe$' "$FAKE_WINE_LOG" || fail "first start: Korvath.exe not started"
# notify-send runs beside the launcher: wait for it.
for _ in $(seq 100); do [ -s "$tmp/notify.log" ] && break; sleep 0.1; done
notified=$(cat "$tmp/notify.log" 2>/dev/null || true)
[[ $notified == *"$preparing"* ]] || fail "first start: notify-send was given \"$notified\", expected \"$preparing\""

run second bash "$korvath"
expect "second start" 0 ""
[[ $err != *"$preparing"* ]] || fail "second start: says \"$err\", expected nothing about preparing"
[ "$(cat "$tmp/notify.log" 2>/dev/null)" = "$notified" ] || fail "second start: notify-send called again"

# --- The demonstration's pictures ----------------------------------------------------------
# Columns: main picture, About box picture, exit status, text in stderr.
demo_cases=(
  "drawn drawn|0|"
  "blank drawn|1|korvath-main.png is blank (all one colour)"
  "drawn blank|1|korvath-about.png is blank (all one colour)"
)
for case in "${demo_cases[@]}"; do
  IFS='|' read -r pictures expected message <<<"$case"
  shots=$tmp/shots-${pictures// /-}
  mkdir -p "$shots"
  FAKE_PICTURES=$pictures run "demo-${pictures// /-}" bash "$korvath" --demo "$shots"
  expect "--demo, pictures $pictures" "$expected" "$message"
  [ "$expected" -eq 1 ] || [[ $err != *blank* ]] || fail "--demo, pictures $pictures: stderr \"$err\""
  for name in korvath-main korvath-about; do
    [ -s "$shots/$name.png" ] || fail "--demo, pictures $pictures: no $name.png saved"
  done
done

# Without a display the demonstration makes its own screen, and prepares a fresh prefix
# there without a desktop notification.
: >"$tmp/notify.log"
FAKE_PICTURES="drawn drawn" XDG_DATA_HOME=$tmp/fresh run demo-own-screen env -u DISPLAY bash "$korvath" --demo "$tmp"
expect "--demo without a display" 0 "$preparing"
[[ $out == *"Screenshot: $tmp/korvath-main.png"* ]] || fail "--demo without a display: stdout \"$out\""
[ ! -s "$tmp/notify.log" ] || fail "--demo without a display: notify-send called: $(cat "$tmp/notify.log")"

[ "$failures" -eq 0 ] || { echo "launcher test: $failures failures" >&2; exit 1; }
echo "launcher test: all cases passed"
