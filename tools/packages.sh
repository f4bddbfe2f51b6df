# shellcheck shell=bash
# Installing Debian's packages, for every script that needs some: sourced, never run.
#   source tools/packages.sh
#   install_packages PACKAGE...   installs those of them the machine lacks
#   as_root COMMAND...            runs COMMAND as root
#   apt_update                    refreshes apt's package lists
# Root runs the commands itself, anyone else through sudo; without sudo they fail after naming
# what to run as root. Another apt or dpkg that holds the package lists or the package database
# is waited for, up to APT_LOCK_WAIT seconds (600 unless told). Messages are prefixed with the
# name of the script that sourced this one.

packages_program=${0##*/}
packages_lock_wait=${APT_LOCK_WAIT:-600}

# Runs "$@" as root; without root or sudo, names the command and fails.
as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$packages_program: this needs root, and there is no sudo: run it as root (su -c '...'), then this again:" >&2
    echo "  $*" >&2
    return 1
  fi
}

# apt-get waits for the package database's lock by itself (DPkg::Lock::Timeout).
apt_get() {
  as_root env LC_ALL="${LC_ALL:-}" DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$packages_lock_wait" "$@"
}

# apt-get does not wait for the package lists' lock, which "update" takes: it is tried again
# until the same deadline.
apt_update() {
  local deadline=$((SECONDS + packages_lock_wait)) output told=""
  until output=$(LC_ALL=C apt_get update -qq 2>&1); do
    if [[ $output != *"Could not get lock"* ]] || ((SECONDS >= deadline)); then
      echo "$output" >&2
      return 1
    fi
    [[ -n $told ]] || echo "Waiting for the other apt to let go of the package lists..." >&2
    told=1
    sleep 1
  done
  [[ -z $output ]] || echo "$output" >&2
}

# Installs the packages named that are not installed: one update, one install.
install_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  if [[ $(id -u) -ne 0 ]] && ! command -v sudo >/dev/null; then
    echo "$packages_program: these packages are missing, and there is no sudo to install them: ${missing[*]}" >&2
    echo "  install them as root (su -c '...'), then run this again:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  apt_update
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}
