#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build (and, with --test, the tests; with
# --measure, also the measuring tool bench/measure.sh; with --package, tools/package.sh) need and
# the machine lacks. Uses sudo when not run as root.
set -euo pipefail

packages=(build-essential cmake pkg-config python3
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libharfbuzz-dev libfreetype-dev libx11-dev libwayland-dev
          fonts-wine fonts-liberation2)
if [[ "${1:-}" == "--package" ]]; then
  packages+=(dpkg-dev file lintian)
fi
if [[ "${1:-}" == "--test" || "${1:-}" == "--measure" ]]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick openbox clang
             desktop-file-utils appstream man-db)
  # setxkbmap, for a change of layout.
  packages+=(x11-xkb-utils)
  # Xft.dpi for the scaled window (xrdb); Weston, libdecor's frame and Mesa's EGL for Wayland.
  packages+=(x11-xserver-utils weston libdecor-0-plugin-1-cairo libegl-mesa0 libgl1-mesa-dri)
  # dbus-launch, which a program without a session bus would start one through.
  packages+=(dbus-x11)
  # The fuzz targets: the release's clang and its runtimes (libFuzzer, ASan, UBSan).
  packages+=(libclang-rt-dev)
fi
if [[ "${1:-}" == "--measure" ]]; then
  packages+=(libxtst-dev linux-perf)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
