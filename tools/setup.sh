#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build (and, with --test, the tests; with
# --measure, also the measuring tool bench/measure.sh; with --package, tools/package.sh; with
# --dev, clang-format and clang-tidy for tools/tidy.sh) need and the machine lacks; several
# options may be given, and the names of other packages to install with them. Installs through tools/packages.sh: sudo when not run as root, without
# sudo the packages named to install as root, another apt waited for (APT_LOCK_WAIT).
set -euo pipefail

packages=(build-essential cmake pkg-config python3
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libharfbuzz-dev libfreetype-dev libx11-dev libwayland-dev
          fonts-wine fonts-liberation2)
options=" $* "
for option in "$@"; do
  case $option in
  --test | --measure | --package | --dev) ;;
  --*) echo "setup.sh: unknown option $option (--test, --measure, --package, --dev)" >&2; exit 2 ;;
  *) packages+=("$option") ;; # a port's own, in the same update and install (tools/windows.sh, tools/web.sh)
  esac
done
want() { [[ $options == *" $1 "* ]]; }

if want --package; then
  packages+=(dpkg-dev file lintian)
fi
if want --dev; then
  packages+=(clang-format clang-tidy)
fi
if want --test || want --measure; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick openbox clang
             desktop-file-utils appstream man-db lintian)
  # setxkbmap, for a change of layout; a second window manager, for the click that activates.
  packages+=(x11-xkb-utils metacity)
  # Xft.dpi for the scaled window (xrdb); Weston, libdecor's frame and Mesa's EGL for Wayland.
  packages+=(x11-xserver-utils weston libdecor-0-plugin-1-cairo libegl-mesa0 libgl1-mesa-dri)
  # A panel with a taskbar, which takes its strip off the work area.
  packages+=(tint2)
  # dbus-launch, which a program without a session bus would start one through.
  packages+=(dbus-x11)
  # The fuzz targets: the release's clang and its runtimes (libFuzzer, ASan, UBSan).
  packages+=(libclang-rt-dev)
fi
if want --measure; then
  packages+=(libxtst-dev libxdamage-dev linux-perf)
fi

source "$(dirname "$0")/packages.sh"
install_packages "${packages[@]}"
