#!/usr/bin/env bash
# Installs the Debian package on this machine, starts the installed game under Xvfb, removes the
# package and checks that nothing is left: meant for a clean Debian 12 machine (or chroot), as root.
#
#   tools/check_package.sh build-package/brivona_1.0_amd64.deb
#
# The package goes in first, alone, so that its Depends must bring everything the game needs;
# only then come the tools that look at the window (Xvfb, xdotool, x11-utils).
set -uo pipefail

deb=$(realpath "${1:?usage: tools/check_package.sh PACKAGE.deb}")
here=$(cd "$(dirname "$0")" && pwd)
export DEBIAN_FRONTEND=noninteractive

step() { echo "--- $*"; }
die()
{
    echo "FAILED: $*"
    exit 1
}

step "apt-get install $deb"
apt-get update -qq || die "apt-get update"
apt-get install -y -q --no-install-recommends "$deb" || die "the package does not install"
dpkg-query -W -f='${Package} ${Version} ${Status}\n' brivona
files=$(dpkg -L brivona | while read -r path; do [[ -f $path ]] && echo "$path"; done)
echo "$files"
# The PATH Debian's /etc/profile gives users has /usr/games (root's has not).
game=$(env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games sh -c 'command -v brivona') ||
    die "brivona is not on a user's PATH"
echo "the program: $game"

step "the installed game, without a display"
env -u DISPLAY -u WAYLAND_DISPLAY "$game"
echo "status $?"

step "the installed game under Xvfb"
apt-get install -y -q --no-install-recommends xvfb xdotool x11-utils python3 >/dev/null || die "the test tools"
source "$here/../tests/e2e/e2e_lib.sh"
e2e_start_xvfb 1024x768x24
e2e_start_game "$game"
echo "window $window: $(xprop -id "$window" -notype WM_NAME WM_CLASS | tr '\n' ' ')"
xwininfo -id "$window" | grep -E "Absolute|Width|Height|Map State"
kill "$pid"
wait "$pid"

step "apt-get remove brivona"
apt-get remove -y -q brivona || die "the package does not remove"
left=$(while read -r path; do [[ -e $path ]] && echo "$path"; done <<<"$files")
[[ -z $left ]] || die "left behind: $left"
for dir in /usr/share/doc/brivona /usr/share/icons/hicolor/scalable/apps/brivona.svg; do
    [[ ! -e $dir ]] || die "left behind: $dir"
done
dpkg-query -W -f='${Status}\n' brivona 2>&1
echo "nothing of the package is left"
