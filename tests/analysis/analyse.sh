#!/usr/bin/env bash
# analyse.sh TOOL SOURCE_DIR NATIVE_TREE: clang-tidy or cppcheck over core/, framework/ and app/.
# core/ is checked with the native tree's compile commands; framework/ and app/ need the Win32
# headers and are checked with those of the 32-bit Windows tree beside it (KORVATH_WIN_TREE).
set -euo pipefail
tool=$1 src=$2 native=$3
win=${KORVATH_WIN_TREE:-$native/../win32}
shopt -s nullglob

case $tool in
  clang-tidy)
    clang-tidy --quiet -p "$native" "$src"/core/*.cpp 2>/dev/null
    windows_sources=("$src"/framework/*.cpp "$src"/app/*.cpp)
    if [ ${#windows_sources[@]} -gt 0 ]; then
      clang-tidy --quiet -p "$win" "${windows_sources[@]}" 2>/dev/null
    fi
    ;;
  cppcheck)
    cppcheck --quiet --error-exitcode=1 --std=c++17 --inline-suppr \
      --enable=warning,style,performance,portability \
      --suppress=missingIncludeSystem -D_WIN32 -DUNICODE -D_UNICODE \
      -I "$src/core" -I "$src/framework" -I "$src/app" -I "$src/res" \
      "$src/core" "$src/framework" "$src/app"
    ;;
  *)
    echo "usage: analyse.sh clang-tidy|cppcheck SOURCE_DIR NATIVE_TREE" >&2
    exit 2
    ;;
esac
