#!/usr/bin/env bash
# Builds the web edition into build-web/site/ (static files only) and serves
# it on http://127.0.0.1:8080/ until stopped.
#   bash tools/web.sh               build, then serve
#   bash tools/web.sh --build-only  build only
#   bash tools/web.sh --test        build, then run the web tests (node and
#                                   headless Chromium); needs the dev build
#                                   of logikon-cli (tools/test.sh makes it)
# The engine is the Qt-free layers compiled by emscripten from the same
# CMake lists as the desktop; the page is TypeScript bundled by esbuild,
# with the npm packages of web/package-lock.json (npm ci).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
logikon_install_deps

mode=serve
case "${1:-}" in
  "") ;;
  --build-only) mode=build ;;
  --test) mode=test ;;
  *) echo "usage: bash tools/web.sh [--build-only | --test]" >&2; exit 2 ;;
esac

site=build-web/site
jobs=$(nproc)
# Debian's emscripten finds its node modules (acorn) in Debian's folder,
# also when another node is first on the PATH. Its cache is the package's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export PUPPETEER_SKIP_DOWNLOAD=1

# The engine: logikon_engine.js and .wasm.
emcmake cmake -S . -B build-web/engine -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOGIKON_WERROR=ON >/dev/null
cmake --build build-web/engine -j "$jobs" --target logikon_engine

# The page's tools, as the lock file pins them; again only when it changed.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
node web/tools/build_site.mjs build-web/engine/src/web "$site"

case "$mode" in
  build) ;;
  test)
    cmake --build --preset dev -j "$jobs" --target logikon-cli web_fixtures >/dev/null
    fixtures=build-web/fixtures
    rm -rf "$fixtures" && mkdir -p "$fixtures"
    build/tests/web/web_fixtures "$fixtures"
    LOGIKON_SITE="$site" LOGIKON_CLI=build/src/cli/logikon-cli LOGIKON_FIXTURES="$fixtures" \
      node --test web/tests/
    ;;
  serve)
    exec node web/tools/serve.mjs "$site" 8080
    ;;
esac
