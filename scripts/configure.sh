# korvath_configure ROOT BUILD: configures and builds the build trees under BUILD:
#   native/  clang, Linux: unit tests, fuzzing, benchmarks;
#   win32/   i686-w64-mingw32: the shipped Korvath.exe;
#   win64/   x86_64-w64-mingw32, only where the kernel runs no 32-bit code and so no
#            32-bit Wine: the same sources, for running the Windows tests.
korvath_configure() {
  local root=$1 build=$2
  cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  local wine32_tests=ON
  korvath_wine32_runs || wine32_tests=OFF
  cmake -S "$root" -B "$build/win32" -G Ninja --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DKORVATH_WINE_TESTS=$wine32_tests >/dev/null
  cmake --build "$build/native"
  cmake --build "$build/win32"
  KORVATH_TEST_TREES=("$build/native" "$build/win32")
  if [ $wine32_tests = OFF ]; then
    echo "note: this kernel runs no 32-bit programs; the Windows tests run on a 64-bit build" >&2
    cmake -S "$root" -B "$build/win64" -G Ninja --log-level=WARNING \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
    cmake --build "$build/win64"
    KORVATH_TEST_TREES+=("$build/win64")
  fi
}

# True when 32-bit Linux programs, and so the 32-bit Wine loader, can run here.
korvath_wine32_runs() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}
