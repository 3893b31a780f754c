#!/usr/bin/env bash
# Lays out every C++ file of the repository as .clang-format says; the test
# suite checks it (format.clang_format).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' |
  xargs -0 clang-format -i
