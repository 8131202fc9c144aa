#!/usr/bin/env bash
# The web run command: installs what is missing, builds the page (the calculation core as
# WebAssembly and the page's files, into BUILD/native/web/site) and serves it with Python's
# http.server, on 127.0.0.1 unless --host names another address of this machine (0.0.0.0
# for all of them), printing the address. With an X display it serves until Ctrl+C. Without
# one it opens the page in headless Chromium, presses "Angle Calculation", prints the result
# box, saves screenshots at desktop and phone sizes, prints their paths and stops the server.
#
# bash scripts/web.sh [--host ADDRESS] [PORT]
#                                (build folder: ./build, or KORVATH_BUILD; port: any free one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVATH_BUILD:-$root/build}

usage() {
  echo "usage: bash scripts/web.sh [--host ADDRESS] [PORT]" >&2
  exit 2
}
host=127.0.0.1
port=0
while [ $# -gt 0 ]; do
  case $1 in
    --host) [ $# -ge 2 ] && [ -n "$2" ] || usage; host=$2; shift 2 ;;
    --host=?*) host=${1#--host=}; shift ;;
    [0-9]*) [[ $1 =~ ^[0-9]+$ ]] || usage; port=$1; shift ;;
    *) usage ;;
  esac
done

# url_of ADDRESS PORT: an http address, with IPv6 addresses in brackets.
url_of() {
  if [[ $1 == *:* ]]; then printf 'http://[%s]:%s/\n' "$1" "$2"; else printf 'http://%s:%s/\n' "$1" "$2"; fi
}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/web-deps.sh"
cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
echo "Building the web page..."
cmake --build "$build/native" --target korvath_web >/dev/null
site=$build/native/web/site

log=$(mktemp)
/usr/bin/python3 -u -m http.server --bind "$host" --directory "$site" "$port" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q 'port [0-9]' "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
port=$(grep -o 'port [0-9]*' "$log" | head -n1 | cut -d' ' -f2)
case $host in
  0.0.0.0 | ::)
    # Every address: the machine's own, as others on the network reach it.
    url=$(url_of 127.0.0.1 "$port")
    for address in $(hostname -I 2>/dev/null); do
      echo "Korvath is served at $(url_of "$address" "$port")"
    done ;;
  *) url=$(url_of "$host" "$port") ;;
esac
echo "Korvath is served at $url"
case $host in
  127.* | ::1 | localhost) ;;
  *)
    echo "Note: over plain http from another address the page calculates while this server runs,"
    echo "but it works offline and can be added to the home screen only when served over HTTPS"
    echo "(browsers run a page's service worker only on https:// or on this machine itself)."
    echo "For a phone at the job site, put the release's korvath-web-<version>.zip on an HTTPS host"
    echo "(README.md, \"On the phone\")." ;;
esac

if [ -n "${DISPLAY:-}" ]; then
  echo "Press Ctrl+C to stop."
  wait "$server"
else
  node "$root/web/tools/show.mjs" "$url" "$build/screenshots"
fi
