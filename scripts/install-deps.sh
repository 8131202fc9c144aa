#!/usr/bin/env bash
# Installs what the build, the tests and the run command need on Debian 12.
# Idempotent: when everything is there it prints nothing and touches nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-tidy cppcheck
  googletest libbenchmark-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 fonts-wine xvfb xauth fonts-nanum tmux
  python3-pil python3-pefile
  gawk
  chromium wasi-libc libc++-14-dev-wasm32 libclang-rt-14-dev-wasm32 lld-14
  # Korvath.html opened from disk in the two other engines: Firefox over WebDriver BiDi,
  # WebKitGTK through WebKitWebDriver.
  firefox-esr webkit2gtk-driver
  # clang runs wasm-opt on the web module whenever it finds it: installed everywhere, so that
  # every machine builds the same, smaller module.
  binaryen
  # The web page's printed cut sheet: its pages counted, its text read.
  poppler-utils
  # The release: the Debian package's tools and checks, the Windows archive, manual pages.
  build-essential debhelper lintian desktop-file-utils strip-nondeterminism zip unzip man-db
  # The benchmarks: instruction counts (scripts/bench.sh).
  valgrind
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
