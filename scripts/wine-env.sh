# Wine settings shared by the scripts: a quiet prefix of the chosen kind that asks for no
# Mono or Gecko add-ons. Sets KORVATH_WINE to the loader for KORVATH_WINEARCH.
export WINEARCH=${KORVATH_WINEARCH:-win32}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$WINEARCH" = win64 ]; then
  KORVATH_WINE=/usr/lib/wine/wine64
else
  KORVATH_WINE=wine
fi
# Wine reads the Unix side (arguments, file names) in the locale's character set: use UTF-8.
export LC_ALL=C.UTF-8
