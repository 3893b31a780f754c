#!/usr/bin/env bash
# Builds LOGIKON in Release, as users and packagers build it, with the tests
# and the benchmarks, and runs the whole suite; then builds and runs the
# whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# Warnings are errors in both builds here. (The other combinations of the
# build options are configured and checked by the suite, build.*.)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
logikon_install_deps

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOGIKON_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The whole suite once more under the sanitizers: the drawing code writes
# pixels straight into image memory. The soak runs every seed with fewer
# events (the sanitizers slow it about fourfold); the packaging checks of
# the installed tree and the build's own checks are not run again.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLOGIKON_SANITIZE=ON \
  -DLOGIKON_WERROR=ON -DLOGIKON_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LOGIKON_SOAK_EVENTS=5000 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^(packaging|build)\.'
