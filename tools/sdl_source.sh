#!/usr/bin/env bash
# Unpacks Debian's source of SDL 2 (the release the system's libsdl2-dev is built from) into
# DIR/SDL2-VERSION and prints that path. A port that builds SDL itself (the web build) uses it;
# a deb-src entry of our own is added when the system has none. Uses sudo when not run as root.
set -euo pipefail
dir=${1:?usage: sdl_source.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
existing=$(find "$dir" -maxdepth 1 -type d -name 'libsdl2-2*' | head -n 1)
if [[ -n "$existing" && -f "$existing/include/SDL_config_emscripten.h" ]]; then
  echo "$existing"
  exit 0
fi

"$(dirname "$0")/deb_src.sh"
if ! command -v dpkg-source >/dev/null; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends dpkg-dev >&2
fi
(cd "$dir" && apt-get source -qq libsdl2 2>&1 | grep -v '^W: Download is performed unsandboxed' >&2 || true)
found=$(find "$dir" -maxdepth 1 -type d -name 'libsdl2-2*' | head -n 1)
if [[ -z "$found" ]]; then
  echo "sdl_source.sh: apt-get source libsdl2 unpacked nothing in $dir" >&2
  exit 1
fi
echo "$found"
