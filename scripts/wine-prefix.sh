#!/usr/bin/env bash
# wine-prefix.sh PREFIX: makes the Wine prefix PREFIX ready for this project, once.
# A prefix of the kind KORVATH_WINEARCH names (wine-env.sh), with the dialog fonts "돋움" and
# "MS 셸 대화 상자" mapped to NanumGothic so that Korean text shows.
set -euo pipefail
prefix=$1
ready=$prefix/.korvath-ready
[ -f "$ready" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$ready" ] && exit 0

here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$prefix
source "$here/wine-env.sh"
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi; }

run "$KORVATH_WINE" wineboot -i >/dev/null 2>&1
regfile=$(mktemp --suffix=.reg)
iconv -f UTF-8 -t UTF-16LE <(printf '\xef\xbb\xbf'; sed 's/$/\r/' "$here/wine-fonts.reg") > "$regfile"
run "$KORVATH_WINE" regedit /S "$regfile" >/dev/null 2>&1
rm -f "$regfile"
wineserver -w
touch "$ready"
