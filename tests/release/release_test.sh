#!/usr/bin/env bash
# The release, checked as a user gets it:
#  1. built twice, in two folders whose paths differ in length and under different umasks:
#     every release file must come out byte for byte the same (a difference names the files);
#  2. the archives' file lists and SHA256SUMS: the web archive holds exactly the files its
#     service worker caches, so that the page works offline from any host it is put on;
#  3. the package installed with apt-get, then korvath-angle from PATH, its manual pages,
#     the launcher's demonstration run; then purged, leaving nothing behind in /usr;
#  Korvath.html, the page as one file, from the Windows archive and from the installed
#  package: opened from disk in Chromium with the network cut, it calculates and gives the
#  cut marks (web/tools/open_file.mjs).
# Needs the browser tests' npm packages (scripts/web-deps.sh installs them).
# Needs root (or sudo) for the package steps, and a machine without the package installed.
#
# release_test.sh BUILD     (the two releases are built under BUILD/release-test/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
base=$(realpath -m -- "$1")/release-test
version=$(sed -n 's/^project(Korvath VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
zip=Korvath-$version-win32.zip
deb=korvath_${version}_amd64.deb
web=korvath-web-$version.zip
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

fail() {
  echo "release test: $*" >&2
  exit 1
}

rm -rf -- "$base"
mkdir -p -- "$base"
bash "$root/scripts/web-deps.sh"

# --- 1. Reproducibility --------------------------------------------------------------------
# build_release FOLDER UMASK
build_release() {
  echo "== release in $1 (umask $2)"
  (umask "$2" && KORVATH_BUILD=$1 KORVATH_DIST=$1/dist bash "$root/scripts/release.sh") \
    >"$1.log" 2>&1 || { tail -n 40 "$1.log" >&2; fail "the release build in $1 failed (log: $1.log)"; }
}
first=$base/a
second=$base/second-build-folder-with-a-longer-path
build_release "$first" 022
build_release "$second" 077
# The full log of one build shows the checks: hardening flags, versions, lintian.
sed -n '/^== checks/,$p' "$first.log"

# unpacked ARCHIVE FOLDER: the archive's files, for naming the ones that differ.
unpacked() {
  mkdir -p -- "$2"
  case $1 in
    *.zip) unzip -q "$1" -d "$2" ;;
    *.deb) dpkg-deb -R "$1" "$2" ;;
  esac
}
differing=()
for file in "$zip" "$deb" "$web" SHA256SUMS; do
  cmp -s "$first/dist/$file" "$second/dist/$file" && continue
  differing+=("$file")
  if [ "$file" != SHA256SUMS ]; then
    unpacked "$first/dist/$file" "$base/diff/a/$file"
    unpacked "$second/dist/$file" "$base/diff/b/$file"
    diff -rq "$base/diff/a/$file" "$base/diff/b/$file" | sed 's/^/  /' >&2 ||
      echo "  (the same files inside: the archive's own metadata differs)" >&2
  fi
done
[ ${#differing[@]} -eq 0 ] || fail "two builds of the same sources differ: ${differing[*]}"
echo "reproducible: $first and $second give the same $zip, $deb, $web and SHA256SUMS"
(cd "$first/dist" && cat SHA256SUMS)
dist=$first/dist

# --- 2. The archive and the checksums ------------------------------------------------------
expected_files="Korvath-$version-win32/Korvath.exe
Korvath-$version-win32/Korvath.html
Korvath-$version-win32/LICENSE.txt
Korvath-$version-win32/README.txt
Korvath-$version-win32/korvath-angle.exe
Korvath-$version-win32/licences/GPL-3.txt
Korvath-$version-win32/licences/gcc-runtime-libraries.txt
Korvath-$version-win32/licences/mingw-w64-runtime.txt"
actual_files=$(unzip -Z1 "$dist/$zip")
[ "$actual_files" = "$expected_files" ] ||
  fail "$zip holds"$'\n'"$actual_files"$'\n'"instead of"$'\n'"$expected_files"
readme=$(unzip -p "$dist/$zip" "Korvath-$version-win32/README.txt")
[[ $readme == *"Korvath $version"* && $readme != *@VERSION@* ]] ||
  fail "$zip: README.txt does not name the version $version throughout"
[[ $readme == *Korvath.html* ]] || fail "$zip: README.txt says nothing of Korvath.html"
# The page as one file, opened from the unpacked archive.
unzip -q "$dist/$zip" "Korvath-$version-win32/Korvath.html" -d "$base/unpacked"
node "$root/web/tools/open_file.mjs" "$base/unpacked/Korvath-$version-win32/Korvath.html" ||
  fail "$zip: Korvath.html opened from disk does not calculate, or asks for more than itself"
# The web archive: one folder holding the page and, file for file, what sw.js caches ("./"
# is index.html by its folder's address).
web_folder=korvath-web-$version
web_files=$(unzip -Z1 "$dist/$web" | sort)
# (sw.js may be minified: its list is the JSON array after "FILES =".)
cached_files=$( (echo sw.js; unzip -p "$dist/$web" "$web_folder/sw.js" | /usr/bin/python3 -c \
  'import json, re, sys; files = json.loads(re.search(r"FILES\s*=\s*(\[[^\]]*\])", sys.stdin.read())[1]); print("\n".join(sorted({"index.html" if f == "./" else f for f in files})))') |
  sed "s|^|$web_folder/|" | sort)
[ -n "$(echo "$cached_files" | grep -v '/sw.js$')" ] || fail "$web: sw.js names no files to cache"
[ "$web_files" = "$cached_files" ] ||
  fail "$web holds"$'\n'"$web_files"$'\n'"while sw.js caches (besides itself)"$'\n'"$cached_files"
for page_file in index.html korvath.wasm.gz manifest.webmanifest; do
  grep -qx "$web_folder/$page_file" <<<"$web_files" || fail "$web holds no $page_file"
done
[ "$(unzip -p "$dist/$web" "$web_folder/korvath.wasm.gz" | gunzip | head -c 4 | od -An -tx1 | tr -d ' ')" = 0061736d ] ||
  fail "$web: korvath.wasm.gz is no gzipped WebAssembly module"
echo "$web: $(wc -l <<<"$web_files") files, the service worker's list"
[ "$(cut -d' ' -f3 "$dist/SHA256SUMS" | sort)" = "$(printf '%s\n' "$deb" "$zip" "$web" | sort)" ] ||
  fail "SHA256SUMS names $(cut -d' ' -f3 "$dist/SHA256SUMS" | tr '\n' ' ')instead of $zip, $deb and $web"
(cd "$dist" && sha256sum --check --strict SHA256SUMS) || fail "SHA256SUMS does not match"

# --- 3. The package, installed and purged --------------------------------------------------
if dpkg-query -W -f='${Status}' korvath 2>/dev/null | grep -q installed; then
  fail "korvath is installed on this machine already; remove it first: apt-get purge korvath"
fi
usr_files() { find /usr -xdev | LC_ALL=C sort; }
usr_files >"$base/usr-before"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$dist/$deb" >"$base/apt-install.log" 2>&1 ||
  { cat "$base/apt-install.log" >&2; fail "apt-get install ./$deb failed"; }
purge() {
  $sudo apt-get -o DPkg::Lock::Timeout=900 purge -y -qq korvath >"$base/apt-purge.log" 2>&1 ||
    { cat "$base/apt-purge.log" >&2; echo "release test: apt-get purge korvath failed" >&2; }
}
trap purge EXIT

[ "$(command -v korvath-angle)" = /usr/bin/korvath-angle ] || fail "korvath-angle is not /usr/bin/korvath-angle on PATH"
angle=$(korvath-angle 0 0 -100 200 500 -300)
[ "$angle" = " 60.88 Degree" ] || fail "korvath-angle 0 0 -100 200 500 -300 printed \"$angle\", expected \" 60.88 Degree\""
for page in korvath-angle korvath; do
  if ! man -w "$page" >/dev/null; then
    grep -rqs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/ &&
      echo "release test: dpkg on this machine leaves manual pages out (/etc/dpkg/dpkg.cfg.d/)" >&2
    fail "man -w $page finds no manual page"
  fi
done
echo "installed: korvath-angle prints \"$angle\"; man -w finds $(man -w korvath-angle) and $(man -w korvath)"

# The page as one file, and the menu entry that opens it.
page_file=/usr/share/korvath/Korvath.html
cmp -s "$page_file" "$base/unpacked/Korvath-$version-win32/Korvath.html" ||
  fail "the package's $page_file is not the Windows archive's Korvath.html"
node "$root/web/tools/open_file.mjs" "$page_file" ||
  fail "$page_file opened from disk does not calculate, or asks for more than itself"
entry=/usr/share/applications/korvath-cut-marks.desktop
desktop-file-validate "$entry" || fail "$entry is no valid desktop entry"
grep -qx "Exec=xdg-open $page_file" "$entry" || fail "$entry does not open $page_file with xdg-open"
man korvath 2>/dev/null | grep -q "$page_file" || fail "man korvath does not name $page_file"

# The launcher refuses a prefix folder that belongs to someone else.
home=$base/home
mkdir -p -- "$home/data/korvath"
$sudo chown nobody: "$home/data/korvath"
if refusal=$(XDG_DATA_HOME=$home/data korvath --demo "$home" 2>&1); then
  fail "korvath used a prefix folder owned by nobody"
fi
[[ $refusal == *"not owned by you"* ]] || fail "korvath refused a foreign prefix folder with \"$refusal\""
$sudo rm -rf -- "$home/data/korvath"

# The demonstration from the installed package, on a screen of its own, in a fresh prefix.
shots=$home/"screenshots with space"
mkdir -p -- "$shots"
demo=$(env -u DISPLAY XDG_DATA_HOME="$home/data" korvath --demo "$shots" 2>&1) ||
  { echo "$demo" >&2; fail "korvath --demo failed"; }
echo "$demo"
[[ $demo == *'Calc Angle = " 60.88 Degree"'* ]] || fail "korvath --demo printed no \" 60.88 Degree\""
[[ $demo == *"Preparing Wine for Korvath's first start"* ]] ||
  fail "korvath --demo in a fresh prefix did not say that it prepares Wine"
for name in korvath-main korvath-about; do
  [ "$(head -c 4 "$shots/$name.png" 2>/dev/null | tail -c 3)" = PNG ] || fail "korvath --demo saved no $name.png"
done

trap - EXIT
purge
usr_files >"$base/usr-after"
# What differs and belongs to no package is what the package left behind. (Files that other
# packages brought meanwhile, such as the package's dependencies, belong to those.)
left=()
while IFS= read -r path; do
  dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
done < <(comm -3 "$base/usr-before" "$base/usr-after" | sed 's/^\t//')
[ ${#left[@]} -eq 0 ] || fail "after apt-get purge korvath, /usr differs: ${left[*]}"
echo "purged: /usr holds what it held before"
