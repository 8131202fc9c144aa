#!/usr/bin/env bash
# wine-prefix.sh PREFIX: makes the Wine prefix PREFIX ready for this project.
# A prefix of the kind KORVATH_WINEARCH names (wine-env.sh), with the settings of
# wine-settings.reg: the dialog fonts "돋움" and "MS 셸 대화 상자" mapped to NanumGothic and
# Korean linked into the caption font, so that Korean text shows; and windows that Wine draws
# itself, since an Xvfb screen has no window manager (Wine waits 2 s for one at every close).
# And Wine's Marlett, which draws the caption buttons: this Wine looks for it only in the
# prefix's Fonts folder, and without it the close box shows the letter "r".
# The prefix is made once; the set-up is applied again whenever the settings or this script
# change.
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
settings=$here/wine-settings.reg
marlett=/usr/share/wine/fonts/marlett.ttf # fonts-wine
ready=$prefix/.korvath-ready
wanted=$(cat "$settings" "$here/wine-prefix.sh" | sha256sum | cut -d' ' -f1)
[ "$(cat "$ready" 2>/dev/null)" = "$wanted" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ "$(cat "$ready" 2>/dev/null)" = "$wanted" ] && exit 0

export WINEPREFIX=$prefix
source "$here/wine-env.sh"
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi; }

[ -d "$prefix/drive_c" ] || run "$KORVATH_WINE" wineboot -i >/dev/null 2>&1
cp "$marlett" "$prefix/drive_c/windows/Fonts/marlett.ttf"
regfile=$(mktemp --suffix=.reg)
iconv -f UTF-8 -t UTF-16LE <(printf '\xef\xbb\xbf'; sed 's/$/\r/' "$settings") > "$regfile"
run "$KORVATH_WINE" regedit /S "$regfile" >/dev/null 2>&1
rm -f "$regfile"
wineserver -w
echo "$wanted" > "$ready"
