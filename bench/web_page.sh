#!/usr/bin/env bash
# The game's page in a browser (bench/web_page.mjs): the first load's transferred size, the time to the first
# frame and to the menu taking a tap, and a frame's time while walking, each beside its goal. Builds the web
# site first when it is missing; the server comes from build-bench/bin, else build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/index.html ] || scripts/web-build >/dev/null
[ -d tests/web/node_modules/puppeteer-core ] || npm ci --prefix tests/web --no-audit --no-fund >/dev/null
for candidate in build-bench/bin build/bin; do
  [ -z "${TIERLANDS_SERVER_BIN:-}" ] && [ -x "$candidate/tierlands-server" ] && export TIERLANDS_SERVER_BIN=$PWD/$candidate/tierlands-server
done
exec node bench/web_page.mjs
