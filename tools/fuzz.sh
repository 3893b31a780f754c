#!/usr/bin/env bash
# Fuzzes the circuit-file reader and the solver: builds the libFuzzer target
# with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) in
# build-fuzz and runs it for the given number of seconds, 60 by default.
# Crashing inputs land in build-fuzz/ as crash-*; the corpus grows in
# build-fuzz/corpus and is reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
source tools/deps.sh
logikon_install_deps

fuzz_packages=(clang libclang-rt-14-dev)
missing=()
for pkg in "${fuzz_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build-fuzz/corpus
build-fuzz/fuzz/kyk_fuzz_seeds build-fuzz/corpus
cd build-fuzz
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ./fuzz/kyk_fuzzer -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 corpus
