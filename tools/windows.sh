#!/usr/bin/env bash
# Builds Brivona for 64-bit Windows on Debian 12, from Debian's packages and source packages only:
#   build-windows/dist/brivona-VERSION-windows-x64.zip    brivona.exe, COPYING, README.txt
#   build-windows/dist/brivona-VERSION-setup-x64.exe      the installer (NSIS)
# SDL 2 is cross-compiled with MinGW-w64 from Debian's source package of the release Debian 12
# ships, once (kept in build-windows/sdl/), and linked statically: brivona.exe needs no DLL of its
# own. The pictures and glyphs are rasterised by a native build of the same tree
# (build-windows/host/), whose generated source the cross build (build-windows/cross/) compiles.
# The zip and the installer are CPack's (cmake/WindowsPackage.cmake), with the project's version.
# The same source gives the same bytes: brivona.exe carries no link time, and the files in the zip
# and the installer carry SOURCE_DATE_EPOCH's time (the last commit's when it is not set).
# Installs what it needs (tools/packages.sh). With --test-tools, only installs what
# tests/windows/wine_test.sh needs besides (Wine, Xvfb, the X tools) and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
sdl_release=2.26.5 # the release Debian 12 ships: the one this build is made and tested with
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

source tools/packages.sh
if [[ "${1:-}" == "--test-tools" ]]; then
  install_packages wine wine64 xvfb xauth xdotool x11-utils imagemagick openbox python3 unzip
  exit 0
fi

# The native build's needs (tools/setup.sh), the 64-bit half of the cross compiler (mingw-w64
# would bring the 32-bit one too), the installer's maker.
tools/setup.sh g++-mingw-w64-x86-64-win32 nsis dpkg-dev

# SDL 2 for Windows, from Debian's source package: made once, kept while its release, its options
# and the toolchain file are the same.
sdl_dir=$out/sdl
sdl_prefix=$sdl_dir/prefix
sdl_stamp=$sdl_prefix/built-from
sdl_options=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
sdl_recipe="SDL $sdl_release ${sdl_options[*]} $(sha256sum cmake/toolchains/x86_64-w64-mingw32.cmake | cut -c1-16)"
if [[ ! -f $sdl_stamp || "$(cat "$sdl_stamp")" != "$sdl_recipe" ]]; then
  rm -rf "$sdl_dir"
  sdl_source=$(tools/sdl_source.sh --release "$sdl_release" "$sdl_dir")
  echo "Cross-compiling SDL $sdl_release for Windows (static)"
  cmake -S "$sdl_source" -B "$sdl_dir/build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_INSTALL_PREFIX="$sdl_prefix" "${sdl_options[@]}" >"$sdl_dir/configure.log" 2>&1 || { tail -30 "$sdl_dir/configure.log" >&2; exit 1; }
  cmake --build "$sdl_dir/build" -j "$jobs" >"$sdl_dir/build.log" 2>&1 || { tail -30 "$sdl_dir/build.log" >&2; exit 1; }
  cmake --install "$sdl_dir/build" >/dev/null
  echo "$sdl_recipe" >"$sdl_stamp"
fi

# The rasterised pictures and glyphs, made by the native build's rasteriser.
echo "Rasterising the pictures and the glyphs (native build)"
cmake --preset windows-rasteriser >/dev/null
cmake --build --preset windows-rasteriser -j "$jobs" >/dev/null

echo "Cross-compiling brivona.exe"
cmake --preset windows >/dev/null # in $out/cross, over $sdl_prefix
cmake --build --preset windows -j "$jobs"
exe=$out/cross/src/brivona.exe
echo "brivona.exe: $(stat -c %s "$exe") bytes"

# The zip and the installer, from one install of the same three files.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
dist=$out/dist
rm -rf "$dist"
# TZ: the zip's entries keep their time in local time.
(cd "$out/cross" && TZ=UTC cpack -B "$out/package" -D CPACK_OUTPUT_FILE_PREFIX="$dist" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log" >&2; exit 1; }
for made in "$dist"/*; do
  echo "Made $made ($(stat -c %s "$made") bytes)"
done
