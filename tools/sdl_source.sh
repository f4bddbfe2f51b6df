#!/usr/bin/env bash
# Unpacks Debian's source package of SDL 2 into DIR and prints the folder it made
# (DIR/libsdl2-VERSION): the one way the ports that build SDL themselves get it.
#   tools/sdl_source.sh [--release RELEASE] DIR
# With --release (tools/windows.sh: 2.26.5, Debian 12's), Debian must offer the source of that
# release, and another is refused; without it, the newest Debian offers (tools/web.sh: the release
# the system's libsdl2-dev is built from). A source already unpacked in DIR is used as it is. A
# deb-src entry of our own is added when the system has none (tools/deb_src.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
release=""
if [[ "${1:-}" == "--release" ]]; then
  release=${2:?usage: sdl_source.sh [--release RELEASE] DIR}
  shift 2
fi
dir=${1:?usage: sdl_source.sh [--release RELEASE] DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

unpacked() {
  local found
  found=$(find "$dir" -maxdepth 1 -type d -name "libsdl2-${release:-2}*" | head -n 1)
  [[ -n "$found" && -f "$found/CMakeLists.txt" && -f "$found/include/SDL_config_emscripten.h" ]] && echo "$found"
}
if existing=$(unpacked); then
  echo "$existing"
  exit 0
fi

source "$here/packages.sh"
install_packages dpkg-dev >&2 # dpkg-source, which unpacks it
"$here/deb_src.sh"
available=$(apt-cache showsrc libsdl2 | sed -n 's/^Version: //p' | sort -V | tail -1)
if [[ -n "$release" && "${available%%+*}" != "$release" ]]; then
  echo "sdl_source.sh: Debian offers the source of SDL ${available:-(none)}, not $release, the release asked for" >&2
  exit 1
fi
echo "Fetching SDL ${available:-2} from Debian's source package" >&2
(cd "$dir" && apt-get source -qq "libsdl2${available:+=$available}" 2>&1 | grep -v '^W: Download is performed unsandboxed' >&2 || true)
if ! found=$(unpacked); then
  echo "sdl_source.sh: apt-get source libsdl2${available:+=$available} left no SDL source in $dir" >&2
  exit 1
fi
echo "$found"
