#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. With --sanitize, in a separate build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh --test
build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVONA_INVARIANTS=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DBRIVONA_SANITIZE=ON -DBRIVONA_BENCHMARKS=OFF -DBRIVONA_INVARIANTS=ON)
fi
cmake -S . -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
