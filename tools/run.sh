#!/usr/bin/env bash
# Builds LOGIKON if needed and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
logikon_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target logikon
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "logikon: no display found; run it on a desktop, or under Xvfb: xvfb-run -a bash tools/run.sh" >&2
  exit 1
fi
exec build/src/app/logikon "$@"
