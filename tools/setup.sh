#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build (and, with --test, the tests; with
# --measure, also the measuring tool bench/measure.sh; with --package, tools/package.sh; with
# --dev, clang-format and clang-tidy for tools/tidy.sh) need and the machine lacks; several
# options may be given. Uses sudo when not run as root; without sudo it names the packages to
# install as root. Waits (up to APT_LOCK_WAIT seconds, 600 unless told) for another apt or dpkg
# that holds the package lists or the package database.
set -euo pipefail

packages=(build-essential cmake pkg-config python3
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libharfbuzz-dev libfreetype-dev libx11-dev libwayland-dev
          fonts-wine fonts-liberation2)
options=" $* "
for option in "$@"; do
  case $option in
  --test | --measure | --package | --dev) ;;
  *) echo "setup.sh: unknown option $option (--test, --measure, --package, --dev)" >&2; exit 2 ;;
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

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: these packages are missing, and there is no sudo to install them: ${missing[*]}" >&2
    echo "  install them as root (su -c '...'), then run this again:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi

# apt-get waits for the package database's lock by itself (DPkg::Lock::Timeout), but not for the
# package lists' lock, which "update" takes: that one is tried again until the same deadline.
lock_wait=${APT_LOCK_WAIT:-600}
deadline=$((SECONDS + lock_wait))
apt_get() { "${sudo[@]}" env LC_ALL="${LC_ALL:-}" DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@"; }
echo "Installing: ${missing[*]}"
until output=$(LC_ALL=C apt_get update -qq 2>&1); do
  if [[ $output != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
    echo "$output" >&2
    exit 1
  fi
  [[ -n ${told:-} ]] || echo "Waiting for the other apt to let go of the package lists..."
  told=1
  sleep 1
done
[[ -z $output ]] || echo "$output"
apt_get install -y -qq --no-install-recommends "${missing[@]}"
