#!/usr/bin/env bash
# The game configures with its own build dependencies only, and a plain configure does not make
# warnings errors:
#
#   bash tests/build/configure_test.sh SOURCE_DIR
#
# ctest runs it (build.configure_without_test_libraries). It configures a fresh folder with
# GoogleTest and Google Benchmark hidden (CMAKE_DISABLE_FIND_PACKAGE_...), as on a machine that
# has only the game's build dependencies.

set -uo pipefail

source_dir=$(realpath "${1:?usage: configure_test.sh SOURCE_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/e2e_lib.sh"

hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

folder=$E2E_WORK/plain
if cmake -S "$source_dir" -B "$folder" "${hidden[@]}" >"$folder.log" 2>&1; then
    pass "a plain configure succeeds"
else
    fail "a plain configure fails: $(tail -n 20 "$folder.log")"
fi
for line in "BRIVONA_TESTS: GTest not found, tests/ is not built (install libgtest-dev)" \
    "BRIVONA_BENCHMARKS: benchmark not found, bench/ is not built (install libbenchmark-dev)"; do
    if grep -qF -- "$line" "$folder.log"; then pass "it says '$line'"; else fail "no line '$line' in: $(cat "$folder.log")"; fi
done
expect "warnings are not errors" "BRIVONA_WERROR:BOOL=OFF" "$(grep '^BRIVONA_WERROR:' "$folder/CMakeCache.txt")"
expect "ctest lists no test folder" "" "$(grep -s 'subdirs("tests")' "$folder/CTestTestfile.cmake")"

finish
