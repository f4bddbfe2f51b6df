#!/usr/bin/env bash
# Sets up, builds and starts the game. Builds in build-run/, apart from the tests' build/.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVONA_WERROR=OFF -DBRIVONA_SANITIZE=OFF \
    -DBRIVONA_INVARIANTS=OFF -DBRIVONA_TESTS=OFF -DBRIVONA_BENCHMARKS=OFF >/dev/null
cmake --build build-run --target brivona -j "$(nproc)"
exec build-run/src/brivona
