#!/usr/bin/env bash
# Builds Brivona for the browser into build-web/dist/ (index.html, page.js, brivona.js,
# brivona.wasm, the manifest with its icons, the service worker sw.js), to be served by any static
# web server:
#   python3 -m http.server --bind 127.0.0.1 -d build-web/dist
# Installs what it needs from Debian's packages (tools/packages.sh): Debian's Emscripten,
# the desktop build's packages for the native tools, and SDL 2's source (tools/sdl_source.sh).
# The rasteriser runs natively (build-web/native/), and the Emscripten build (build-web/wasm/)
# compiles its generated source with the game and SDL.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

bash tools/setup.sh emscripten dpkg-dev
sdl_source=$(bash tools/sdl_source.sh "$out/sdl-source")

# The native rasteriser, whose source the web build compiles.
cmake --preset web-rasteriser >/dev/null
cmake --build --preset web-rasteriser -j "$jobs"

# Debian's emcc runs its tools with the system's Node; their modules are where Debian puts them,
# which another Node (nodesource's) does not look in.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake --preset web -DBRIVONA_SDL_SOURCE="$sdl_source" >/dev/null # in $out/wasm, the page in $out/dist
cmake --build --preset web -j "$jobs"
ls -l "$out/dist"
