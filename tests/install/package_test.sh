#!/usr/bin/env bash
# Makes the Debian package from this build as it is configured (the tests' build: the program in
# bin/, no distribution flags) and checks that it is the package tools/package.sh makes, as a
# packager would see it:
#
#   bash tests/install/package_test.sh BUILD_DIR
#
# ctest runs it (install.package_from_any_build). Checks that the package's section is games and
# its program is in /usr/games and nowhere else, that the files are those of the install, and
# that lintian (--fail-on error,warning) finds nothing; lintian comes with tools/setup.sh --test.

set -uo pipefail

build=$(realpath "${1:?usage: package_test.sh BUILD_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/e2e_lib.sh"

if ! (cd "$E2E_WORK" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_WORK/out") >"$E2E_WORK/cpack.log" 2>&1; then
    fail "cpack -G DEB: $(cat "$E2E_WORK/cpack.log")"
    finish
fi
package=$(ls "$E2E_WORK"/out/brivona_*.deb 2>/dev/null | head -n 1)
if [[ -z $package ]]; then
    fail "cpack made no package: $(cat "$E2E_WORK/cpack.log")"
    finish
fi
expect "the package's section" games "$(dpkg-deb -f "$package" Section)"
files=$(dpkg-deb -c "$package" | awk '{print $6}' | sed 's|^\./|/|')
expect "the program, once, in /usr/games" "/usr/games/brivona" "$(grep -E '/brivona$' <<<"$files" | grep -v share/)"
expect "nothing in /usr/bin" "" "$(grep '^/usr/bin' <<<"$files")"
expect "the desktop entry" /usr/share/applications/brivona.desktop "$(grep '\.desktop$' <<<"$files")"

if lintian --fail-on error,warning "$package" >"$E2E_WORK/lintian.log" 2>&1; then
    pass "lintian finds nothing"
else
    fail "lintian: $(grep -v 'running with root privileges' "$E2E_WORK/lintian.log")"
fi
finish
