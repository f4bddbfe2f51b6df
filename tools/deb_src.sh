#!/usr/bin/env bash
# Makes apt list Debian's source packages, from which the ports that build SDL 2 themselves fetch
# it (tools/sdl_source.sh, for tools/windows.sh and tools/web.sh): Debian's archive lists only
# binary packages here, so a list of our own is added when the system has no source list at all.
# Root's commands run as tools/packages.sh says (sudo when not root).
set -euo pipefail
source "$(dirname "$0")/packages.sh"
if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx 'Sources'; then
  exit 0
fi
echo "Adding Debian's source packages to apt's lists (/etc/apt/sources.list.d/brivona-deb-src.sources)" >&2
as_root tee /etc/apt/sources.list.d/brivona-deb-src.sources >/dev/null <<'SOURCES'
# Debian's source packages, for the ports that build SDL 2 themselves (tools/web.sh, tools/windows.sh).
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_update >&2
