#!/usr/bin/env bash
# The web run command: installs what is missing, builds the page (the calculation core as
# WebAssembly and the page's files, into BUILD/native/web/site) and serves it with Python's
# http.server on 127.0.0.1 only, printing the address. With an X display it serves until
# Ctrl+C. Without one it opens the page in headless Chromium, presses "Angle Calculation",
# prints the result box, saves screenshots at desktop and phone sizes, prints their paths and
# stops the server.
#
# bash scripts/web.sh [PORT]     (build folder: ./build, or KORVATH_BUILD; port: any free one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVATH_BUILD:-$root/build}
port=${1:-0}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/web-deps.sh"
cmake -S "$root" -B "$build/native" -G Ninja --log-level=WARNING \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
echo "Building the web page..."
cmake --build "$build/native" --target korvath_web >/dev/null
site=$build/native/web/site

log=$(mktemp)
/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q 'port [0-9]' "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
url="http://127.0.0.1:$(grep -o 'port [0-9]*' "$log" | head -n1 | cut -d' ' -f2)/"
echo "Korvath is served at $url"

if [ -n "${DISPLAY:-}" ]; then
  echo "Press Ctrl+C to stop."
  wait "$server"
else
  node "$root/web/tools/show.mjs" "$url" "$build/screenshots"
fi
