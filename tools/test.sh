#!/usr/bin/env bash
# Builds LOGIKON and runs every test: the full suite, then the engine's
# tests once more under AddressSanitizer and UndefinedBehaviorSanitizer;
# last a Release build with the benchmarks and without the tests. Warnings
# are errors in every build here; the suite checks the layout of every file
# against .clang-format too.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
logikon_install_deps

jobs=$(nproc)
# The presets are CMakePresets.json's; warnings are errors here.
cmake --preset dev -DLOGIKON_WERROR=ON
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

cmake --preset asan -DLOGIKON_WERROR=ON
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset release -DLOGIKON_WERROR=ON
cmake --build --preset release -j "$jobs"
