#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan, UBSan, the race's invariants) in build-fuzz/ and
# runs each of them, in turn, for SECONDS (default 30), from the seed corpus in fuzz/corpus/.
#   tools/fuzz.sh [--workers N] [SECONDS] [TARGET...]
# New inputs go to build-fuzz/corpus/TARGET, never into the repository; a crash leaves its input
# in build-fuzz/findings/ and makes the script fail. Each run's last status line (inputs run,
# coverage) is printed at the end, and its whole log is kept in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

workers=1
if [[ "${1:-}" == "--workers" ]]; then
  workers="$2"
  shift 2
fi
seconds="${1:-30}"
shift || true
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(script_fuzzer game_fuzzer)

tools/setup.sh --test
build=build-fuzz # the fuzz preset's
cmake --preset fuzz >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$build/logs" "$build/findings"
status=0
for target in "${targets[@]}"; do
  seeds="fuzz/corpus/${target%_fuzzer}"
  corpus="$build/corpus/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="$build/findings/$target-")
  if [[ "$workers" -gt 1 ]]; then
    options+=(-fork="$workers")
  fi
  echo "== $target: $seconds s, $workers worker(s), log $log"
  if ! "$build/fuzz/$target" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
    echo "$target FAILED; the end of its log:"
    tail -n 40 "$log"
    status=1
  fi
  grep -E '^#[0-9]+' "$log" | tail -n 1 || true
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" || true
done
exit "$status"
