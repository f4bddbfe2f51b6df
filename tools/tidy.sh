#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of src/, with the compile commands of a
# build folder (default build/, as ./test.sh makes it). Prints what it finds; fails when it finds
# anything.
#   tools/tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [[ ! -f $build/compile_commands.json ]]; then
  echo "tidy.sh: $build/compile_commands.json is missing: build first (./test.sh)" >&2
  exit 1
fi
# A GCC build's commands carry GCC-only warning options, which clang would take for errors.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
find src -name '*.cpp' -print0 | sort -z |
  xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option >"$log" 2>/dev/null || true
if grep -E 'warning:|error:' "$log"; then
  exit 1
fi
echo "clang-tidy: nothing found"
