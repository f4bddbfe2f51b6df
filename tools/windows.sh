#!/usr/bin/env bash
# Builds Brivona for 64-bit Windows on Debian 12, from Debian's packages and source packages only:
#   build-windows/dist/brivona-VERSION-windows-x64.zip    brivona.exe, COPYING, README.txt
#   build-windows/dist/brivona-VERSION-setup-x64.exe      the installer (NSIS)
# SDL 2 is cross-compiled with MinGW-w64 from Debian's source package of the release Debian 12
# ships, once (kept in build-windows/sdl/), and linked statically: brivona.exe needs no DLL of its
# own. The pictures and glyphs are rasterised by a native build of the same tree
# (build-windows/host/), whose generated source the cross build (build-windows/cross/) compiles.
# Installs what it needs (tools/packages.sh). With --test-tools, only installs what
# tests/windows/wine_test.sh needs besides (Wine, Xvfb, the X tools) and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
sdl_release=2.26.5 # the release Debian 12 ships: the one this build is made and tested with
version=$(sed -n 's/^project(Brivona VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

source tools/packages.sh
if [[ "${1:-}" == "--test-tools" ]]; then
  install_packages wine wine64 xvfb xauth xdotool x11-utils imagemagick openbox python3
  exit 0
fi

# The native build's needs (tools/setup.sh), the cross compiler, the installer's maker.
tools/setup.sh mingw-w64 nsis zip dpkg-dev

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

# The zip and the installer, from the same three files.
stage=$out/stage
dist=$out/dist
rm -rf "$stage"
mkdir -p "$stage" "$dist"
cp "$exe" "$stage/brivona.exe"
cp COPYING "$stage/COPYING"
sed "s/@VERSION@/$version/; s/\$/\r/" data/windows/README.txt >"$stage/README.txt" # Notepad's line ends
zip_file=$dist/brivona-$version-windows-x64.zip
rm -f "$zip_file"
(cd "$stage" && zip -q -X "$zip_file" brivona.exe COPYING README.txt)
setup_file=$dist/brivona-$version-setup-x64.exe
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -DVERSION="$version" -DFILES="$stage" -DICON="$out/cross/icons/brivona.ico" -DSIZE_KB="$size_kb" \
  -DOUTFILE="$setup_file" data/windows/brivona.nsi
echo "Made $zip_file ($(stat -c %s "$zip_file") bytes)"
echo "Made $setup_file ($(stat -c %s "$setup_file") bytes)"
