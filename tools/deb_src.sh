#!/usr/bin/env bash
# Makes apt list Debian's source packages, from which the ports that build SDL 2 themselves fetch
# it (tools/windows.sh, and tools/web.sh through tools/sdl_source.sh): Debian's archive lists only
# binary packages here, so a list of our own is added when the system has no source list at all.
# Uses sudo when not run as root.
set -euo pipefail
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx 'Sources'; then
  exit 0
fi
echo "Adding Debian's source packages to apt's lists (/etc/apt/sources.list.d/brivona-deb-src.sources)" >&2
$sudo tee /etc/apt/sources.list.d/brivona-deb-src.sources >/dev/null <<'SOURCES'
# Debian's source packages, for the ports that build SDL 2 themselves (tools/web.sh, tools/windows.sh).
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
