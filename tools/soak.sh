#!/usr/bin/env bash
# The long soak run: builds the game (build/, as test.sh does) and storms it under Xvfb for
# MINUTES (default 30), closing and restarting it every 5 minutes. See tests/e2e/soak.sh.
#   tools/soak.sh [MINUTES]
# One line per round (seconds, game, keys so far, RSS in kB) goes to build/soak-rounds.log.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
tools/setup.sh --test
cmake --preset test >/dev/null
cmake --build build -j "$(nproc)" --target brivona
: >build/soak-rounds.log
exec bash tests/e2e/soak.sh --restart-every 300 --log build/soak-rounds.log build/src/brivona $((minutes * 60))
