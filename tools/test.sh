#!/usr/bin/env bash
# Builds LOGIKON and runs every test: the full suite, then the engine's
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer;
# last a Release build with the benchmarks and without the tests. Warnings
# are errors in every build here.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
logikon_install_deps

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOGIKON_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLOGIKON_SANITIZE=ON \
  -DLOGIKON_WERROR=ON -DLOGIKON_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs" --target model_tests files_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -R '^(model_tests|files_tests)\.'

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOGIKON_WERROR=ON \
  -DLOGIKON_BUILD_TESTS=OFF -DLOGIKON_BUILD_BENCHMARKS=ON
cmake --build build-release -j "$jobs"
