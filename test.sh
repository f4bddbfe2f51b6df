#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite in build/, warnings as errors. With --sanitize, in
# build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer; with --clang, in
# build-clang/ with clang++. Every option the build relies on is set here, whatever an earlier
# configure left in the cache. Fails when ctest finds no test.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh --test
build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVONA_SANITIZE=OFF -DBRIVONA_BENCHMARKS=ON -DBRIVONA_INVARIANTS=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DBRIVONA_SANITIZE=ON -DBRIVONA_BENCHMARKS=OFF -DBRIVONA_INVARIANTS=ON)
elif [[ "${1:-}" == "--clang" ]]; then
  build=build-clang
  options=(-DCMAKE_CXX_COMPILER=clang++ "${options[@]}")
fi
cmake -S . -B "$build" "${options[@]}" -DBRIVONA_TESTS=ON -DBRIVONA_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
