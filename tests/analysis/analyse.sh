#!/usr/bin/env bash
# analyse.sh TOOL SOURCE_DIR NATIVE_TREE: clang-tidy or cppcheck over core/, fittings/, pcf/, line/, cli/, framework/ and app/.
# core/, fittings/, pcf/, line/ and cli/ are checked with the native tree's compile commands; framework/ and app/ need the Win32
# headers and are checked with those of the 32-bit Windows tree beside it (KORVATH_WIN_TREE).
set -euo pipefail
tool=$1 src=$2 native=$3
win=${KORVATH_WIN_TREE:-$native/../win32}
shopt -s nullglob

case $tool in
  clang-tidy)
    native_sources=()
    for file in "$src"/core/*.cpp "$src"/fittings/*.cpp "$src"/pcf/*.cpp "$src"/line/*.cpp "$src"/cli/*.cpp; do
      [[ $file == */main_windows.cpp ]] || native_sources+=("$file")
    done
    clang-tidy --quiet -p "$native" "${native_sources[@]}" 2>/dev/null
    # clang takes the MinGW target and its C++ headers from the cross compiler.
    local_gcc=$(dirname "$(i686-w64-mingw32-g++-posix -print-libgcc-file-name)")
    windows_sources=("$src"/framework/*.cpp "$src"/app/*.cpp "$src"/cli/main_windows.cpp)
    clang-tidy --quiet -p "$win" --extra-arg=--target=i686-w64-mingw32 \
      --extra-arg=-isystem"$local_gcc/include/c++" \
      --extra-arg=-isystem"$local_gcc/include/c++/i686-w64-mingw32" \
      "${windows_sources[@]}" 2>/dev/null
    ;;
  cppcheck)
    cppcheck --quiet --error-exitcode=1 --std=c++17 --inline-suppr \
      --enable=warning,style,performance,portability \
      --suppress=missingIncludeSystem -D_WIN32 -DUNICODE -D_UNICODE \
      -I "$src/core" -I "$src/fittings" -I "$src/pcf" -I "$src/line" -I "$src/framework" -I "$src/app" -I "$src/res" \
      "$src/core" "$src/fittings" "$src/pcf" "$src/line" "$src/cli" "$src/framework" "$src/app"
    ;;
  *)
    echo "usage: analyse.sh clang-tidy|cppcheck SOURCE_DIR NATIVE_TREE" >&2
    exit 2
    ;;
esac
