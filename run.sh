#!/usr/bin/env bash
# Sets up, builds and starts the game. Builds in build-run/, apart from the tests' build/.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake --preset run >/dev/null
cmake --build --preset run -j "$(nproc)"
exec build-run/src/brivona
