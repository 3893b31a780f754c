#!/usr/bin/env bash
# A long soak of the main window under random use, offscreen.
#   bash tools/soak.sh [EVENTS [SEED...]]
# EVENTS per seed (default 200000); without seeds, four fresh random ones.
# A failure prints the seed and the event; rerun that seed to reproduce it,
# with LOGIKON_SOAK_TRACE_FROM=<event> to see each event and the record.
# LOGIKON_BUILD_DIR chooses the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
logikon_install_deps

events="${1:-200000}"
shift || true
seeds=("$@")
if [ "${#seeds[@]}" -eq 0 ]; then
  for _ in 1 2 3 4; do seeds+=("$(( (RANDOM << 15) | RANDOM ))"); done
fi

build="${LOGIKON_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target soak_tests

export QT_QPA_PLATFORM=offscreen
status=0
for seed in "${seeds[@]}"; do
  echo "== seed $seed, $events events"
  if ! LOGIKON_SOAK_SEED="$seed" LOGIKON_SOAK_EVENTS="$events" \
      "$build/tests/soak/soak_tests" --gtest_filter='Soak.*' 2>&1 | grep -v 'propagateSizeHints'; then
    status=1
  fi
done
exit "$status"
