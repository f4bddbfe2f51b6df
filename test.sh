#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite in build/, warnings as errors. With --sanitize, in
# build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer; with --clang, in
# build-clang/ with clang++. Every option the build relies on is set by the preset of the same
# name (CMakePresets.json), whatever an earlier configure left in the cache. Fails when ctest finds no test.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh --test
# The configurations are CMakePresets.json's: test, sanitize, clang.
preset="test"
if [[ "${1:-}" == "--sanitize" ]]; then
  preset=sanitize
elif [[ "${1:-}" == "--clang" ]]; then
  preset=clang
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
