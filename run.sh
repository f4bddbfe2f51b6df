#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVONA_TESTS=OFF -DBRIVONA_BENCHMARKS=OFF >/dev/null
cmake --build build --target brivona -j "$(nproc)"
exec build/src/brivona
