#!/usr/bin/env bash
# Builds LOGIKON in Release, as users and packagers build it, with the tests
# and the benchmarks, and runs the whole suite; then builds and runs the
# whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# Between the two, the web edition is built and its tests run.
# Warnings are errors in both builds here. (The other combinations of the
# build options are configured and checked by the suite, build.*.)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
logikon_install_deps

jobs=$(nproc)
# The presets are CMakePresets.json's; warnings are errors here.
cmake --preset dev -DLOGIKON_WERROR=ON
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

# The web edition: the engine compiled to WebAssembly from the same CMake
# lists, the page, and their tests in node and in headless Chromium.
bash tools/web.sh --test

# The whole suite once more under the sanitizers: the drawing code writes
# pixels straight into image memory. The soak runs every seed with fewer
# events (the sanitizers slow it about fourfold); the packaging checks of
# the installed tree and the build's own checks are not run again.
cmake --preset asan -DLOGIKON_WERROR=ON
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
