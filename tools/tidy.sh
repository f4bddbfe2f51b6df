#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over every source file of src/, with the compile commands of a
# build folder (default build/, as ./test.sh makes it). Prints what it finds; fails when it finds
# anything, or when clang-tidy is missing or fails to run (tools/setup.sh --dev installs it).
#   tools/tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if ! command -v clang-tidy >/dev/null; then
  echo "tidy.sh: clang-tidy is not installed: tools/setup.sh --dev installs it" >&2
  exit 1
fi
if [[ ! -f $build/compile_commands.json ]]; then
  echo "tidy.sh: $build/compile_commands.json is missing: build first (./test.sh)" >&2
  exit 1
fi
# A GCC build's commands carry GCC-only warning options, which clang would take for errors.
log=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$log" "$errors"' EXIT
status=0
# The files of src/ that this build compiles (the browser's room is not in a desktop build).
python3 -c 'import json, os, sys
files = {os.path.relpath(entry["file"]) for entry in json.load(open(sys.argv[1]))}
sys.stdout.write("".join(f + "\0" for f in sorted(files) if f.startswith("src/")))' "$build/compile_commands.json" |
  xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option >"$log" 2>"$errors" ||
  status=$?
if grep -E 'warning:|error:' "$log"; then
  exit 1
fi
# Without a finding, a failed run (a crash, a file it could not read) is said, not taken for a pass.
if ((status != 0)); then
  echo "tidy.sh: clang-tidy failed (status $status):" >&2
  grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$errors" >&2 || true
  exit 1
fi
echo "clang-tidy: nothing found"
