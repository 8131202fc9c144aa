# Build-tree helpers for the scripts. Trees under BUILD:
#   native/  clang, Linux: unit tests, fuzzing, benchmarks;
#   win32/   i686-w64-mingw32: the shipped Korvath.exe;
#   win64/   x86_64-w64-mingw32, only where the kernel runs no 32-bit code and so no
#            32-bit Wine: the same sources, for running the Windows programs.

# korvath_configure ROOT BUILD: configures and builds every tree this machine needs, and
# sets KORVATH_TEST_TREES to the trees whose tests it can run.
korvath_configure() {
  local root=$1 build=$2
  cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  local tree
  tree=$(korvath_runnable_tree "$root" "$build")
  cmake --build "$build/native"
  cmake --build "$build/win32"
  KORVATH_TEST_TREES=("$build/native" "$build/win32")
  if [ "$tree" = win64 ]; then
    cmake --build "$build/win64"
    KORVATH_TEST_TREES+=("$build/win64")
  fi
}

# korvath_runnable_tree ROOT BUILD: configures the Windows trees and prints the name of the
# one whose programs Wine runs here: win32 where the kernel runs 32-bit code, else win64
# (the win32 tree is then configured for building and native inspection only).
korvath_runnable_tree() {
  local root=$1 build=$2
  if korvath_wine32_runs; then
    korvath_configure_windows "$root" "$build" win32 mingw-i686.cmake ON
    echo win32
  else
    echo "note: this kernel runs no 32-bit programs; the 64-bit build of the same sources" \
      "runs under Wine in their place" >&2
    korvath_configure_windows "$root" "$build" win32 mingw-i686.cmake OFF
    korvath_configure_windows "$root" "$build" win64 mingw-x86_64.cmake ON
    echo win64
  fi
}

# korvath_configure_windows ROOT BUILD NAME TOOLCHAIN WINE_TESTS
korvath_configure_windows() {
  cmake -S "$1" -B "$2/$3" -G Ninja --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$1/cmake/$4" -DKORVATH_WINE_TESTS="$5" >/dev/null
}

# True when 32-bit Linux programs, and so the 32-bit Wine loader, can run here.
korvath_wine32_runs() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}
