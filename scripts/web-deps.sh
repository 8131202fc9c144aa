#!/usr/bin/env bash
# Installs the browser tests' npm packages into web/node_modules with `npm ci`, exactly as
# web/package-lock.json pins them; does nothing when they are already there. No browser is
# downloaded: puppeteer-core drives Debian's /usr/bin/chromium.
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)
stamp=$web/node_modules/.installed-lock.json
if [ -f "$stamp" ] && cmp -s "$stamp" "$web/package-lock.json"; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends nodejs npm >/dev/null
fi
echo "Installing the web page's npm packages (npm ci)..."
(cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
cp "$web/package-lock.json" "$stamp"
