#!/usr/bin/env bash
# Builds the Debian package as a distribution would: CMAKE_BUILD_TYPE=None with dpkg-buildflags'
# flags (hardening included), the program in /usr/games, then CPack. Writes build-package/
# brivona_VERSION_ARCH.deb; with --lintian also checks it. The same source gives the same package,
# byte for byte: its files carry SOURCE_DATE_EPOCH's time (the last commit's when it is not set).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The files' times in the package, so that the same source gives the same package.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
# CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go in with CXXFLAGS.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
build="build-package" # the package preset's
rm -rf "$build"
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/brivona_*.deb)
echo "package: $package"
if [[ "${1:-}" == "--lintian" ]]; then
    lintian --fail-on error,warning "$package"
fi
