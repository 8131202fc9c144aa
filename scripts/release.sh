#!/usr/bin/env bash
# The release command: installs what is missing, builds the release from a clean folder and
# writes into dist/:
#   Korvath-<version>-win32.zip   Korvath.exe and korvath-angle.exe (32-bit), Korvath.html
#                                 (the web page as one file), README.txt, LICENSE.txt and
#                                 the licences of the runtime parts linked into them;
#   korvath_<version>_amd64.deb   the Debian package, built by dpkg-buildpackage (debian/);
#   korvath-web-<version>.zip     the web page as built in the package build's native tree,
#                                 ready for any static HTTPS host;
#   SHA256SUMS                    of the three.
# The version is the project's (CMakeLists.txt). The same commit gives the same bytes, in any
# folder, at any time, under any umask: SOURCE_DATE_EPOCH is the last commit's time.
# Before writing, it checks the hardening flags of every Windows program, that the version is
# the same everywhere, lintian on the package and desktop-file-validate on its menu entries.
#
# bash scripts/release.sh      (build folder: KORVATH_BUILD or ./build, release in its
#                               release/; output folder: KORVATH_DIST or ./dist)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Absolute paths: the archives are written from inside their staging folders.
build=$(realpath -m -- "${KORVATH_BUILD:-$root/build}")
work=$build/release
dist=$(realpath -m -- "${KORVATH_DIST:-$root/dist}")

bash "$root/scripts/install-deps.sh"

version=$(sed -n 's/^project(Korvath VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "release: no project version in CMakeLists.txt" >&2; exit 1; }
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
export TZ=UTC LC_ALL=C.UTF-8
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "release: note: the working tree has uncommitted changes; the release holds them" >&2
fi

# The sources: the files git knows, as they are in the working tree (no build output).
echo "== Korvath $version, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH, in $work"
rm -rf -- "$work"
src=$work/korvath-$version
mkdir -p -- "$src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -xf - -C "$src"
# The web page's minifier, as web/package-lock.json pins it, for the package build's web page.
bash "$src/scripts/web-deps.sh" >/dev/null

# debian/changelog carries the package's version and date: both from the sources.
{
  printf 'korvath (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Korvath %s.\n\n' "$version"
  printf ' -- Korvath <dev@korvath.invalid>  %s\n' "$(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} >"$src/debian/changelog"

echo "== dpkg-buildpackage"
(cd "$src" && dpkg-buildpackage -b --no-sign -Jauto) >"$work/dpkg-buildpackage.log" 2>&1 || {
  tail -n 60 "$work/dpkg-buildpackage.log" >&2
  echo "release: dpkg-buildpackage failed; the whole log: $work/dpkg-buildpackage.log" >&2
  exit 1
}
deb=korvath_${version}_amd64.deb
native=$src/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)

# zip_folder STAGE_PARENT NAME: writes $work/NAME.zip of the folder STAGE_PARENT/NAME, files
# in a fixed order with fixed dates and modes.
zip_folder() {
  find "$1/$2" -type d -exec chmod 0755 {} +
  find "$1/$2" -type f -exec chmod 0644 {} +
  find "$1/$2" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$1" && find "$2" -type f | sort | zip -q -X -D "$work/$2.zip" -@)
  strip-nondeterminism -t zip -T "$SOURCE_DATE_EPOCH" "$work/$2.zip" >/dev/null
}

# The Windows archive: one folder.
echo "== Windows archive"
zip_name=Korvath-$version-win32
stage=$work/zip/$zip_name
mkdir -p -- "$stage/licences"
install -m 0644 "$src/obj-win32/app/Korvath.exe" "$src/obj-win32/cli/korvath-angle.exe" "$native/web/Korvath.html" \
  "$stage/"
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
# README.txt with the version, and a byte-order mark: older Notepads otherwise read the
# Korean as ANSI.
{ printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$version/g" -e 's/\r*$/\r/' "$src/docs/windows/README.txt"; } \
  >"$stage/README.txt"
crlf "$src/LICENSE" "$stage/LICENSE.txt"
crlf /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime.txt"
crlf /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime-libraries.txt"
crlf /usr/share/common-licenses/GPL-3 "$stage/licences/GPL-3.txt"
zip_folder "$work/zip" "$zip_name"

# The web page's archive: the site folder as the native tree built it (web/build_site.py),
# to be served as it stands.
echo "== web archive"
web_name=korvath-web-$version
site=$native/web/site
[ -f "$site/sw.js" ] || {
  echo "release: the package build made no web page in $site (wasi-libc, libc++-14-dev-wasm32 and lld-14 missing?)" >&2
  exit 1
}
mkdir -p -- "$work/web"
cp -R -- "$site" "$work/web/$web_name"
zip_folder "$work/web" "$web_name"

echo "== checks"
/usr/bin/python3 "$root/scripts/release_check.py" --version "$version" \
  --korvath-angle "$native/cli/korvath-angle" \
  --deb "$work/$deb" --zip "$work/$zip_name.zip"
lintian --fail-on error,warning "$work/$deb"
echo "lintian: no errors, no warnings"
desktop-file-validate "$src/linux/korvath.desktop" "$src/linux/korvath-cut-marks.desktop"
echo "desktop-file-validate: korvath.desktop and korvath-cut-marks.desktop are valid"

mkdir -p -- "$dist"
rm -f -- "$dist"/Korvath-*-win32.zip "$dist"/korvath_*_amd64.deb "$dist"/korvath-web-*.zip \
  "$dist/SHA256SUMS"
cp -- "$work/$zip_name.zip" "$work/$deb" "$work/$web_name.zip" "$dist/"
(cd "$dist" && sha256sum "$zip_name.zip" "$deb" "$web_name.zip" >SHA256SUMS)
echo "== written to $dist"
(cd "$dist" && ls -l "$zip_name.zip" "$deb" "$web_name.zip" SHA256SUMS && cat SHA256SUMS)
