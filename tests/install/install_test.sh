#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a packager get:
#
#   bash tests/install/install_test.sh BUILD_DIR
#
# ctest runs it (install.layout_and_metadata). Needs desktop-file-validate, appstreamcli, man,
# ImageMagick, Xvfb, xdotool and xprop. Checks:
#   - the files land where the freedesktop conventions put them under the prefix, nothing else,
#     and DESTDIR puts the same files under itself;
#   - the desktop entry, the AppStream metadata and the manual page pass their validators;
#   - the desktop entry, the metadata, the icons and the program name each other consistently,
#     and StartupWMClass is the class the installed game gives its window;
#   - the icons are the blue car (icons_match.py);
#   - the installed program runs on its own: without a display it says so and fails.

set -uo pipefail

build=$(realpath "${1:?usage: install_test.sh BUILD_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/e2e_lib.sh"
prefix=$E2E_WORK/prefix
source_dir=$(cd "$here/../.." && pwd)

desktop=share/applications/brivona.desktop
metainfo=share/metainfo/arpa.home.brivona.metainfo.xml
expected_files=(
    bin/brivona
    "$desktop"
    "$metainfo"
    share/icons/hicolor/16x16/apps/brivona.png
    share/icons/hicolor/32x32/apps/brivona.png
    share/icons/hicolor/48x48/apps/brivona.png
    share/icons/hicolor/64x64/apps/brivona.png
    share/icons/hicolor/128x128/apps/brivona.png
    share/icons/hicolor/256x256/apps/brivona.png
    share/icons/hicolor/scalable/apps/brivona.svg
    share/man/man6/brivona.6.gz
    share/doc/brivona/changelog.gz
    share/doc/brivona/copyright
)

# --- The layout -------------------------------------------------------------------------------

if ! cmake --install "$build" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1; then
    fail "cmake --install --prefix: $(cat "$E2E_WORK/install.log")"
    finish
fi
wanted=$(printf '%s\n' "${expected_files[@]}" | sort)
expect "the installed files" "$wanted" "$(cd "$prefix" && find . -type f -printf '%P\n' | sort)"
DESTDIR=$E2E_WORK/dest cmake --install "$build" --prefix /usr/local >/dev/null 2>&1
expect "DESTDIR: the same files under it" "$wanted" \
    "$(cd "$E2E_WORK/dest/usr/local" 2>/dev/null && find . -type f -printf '%P\n' | sort)"
if [[ -x $prefix/bin/brivona ]]; then pass "the program is executable"; else fail "bin/brivona is not executable"; fi

# --- The validators ---------------------------------------------------------------------------

# validate WHAT COMMAND...: passes when COMMAND succeeds and prints nothing but its success line.
validate()
{
    local what=$1 output status
    shift
    output=$("$@" 2>&1)
    status=$?
    output=$(grep -v "^✔ Validation was successful.$" <<<"$output")
    if ((status == 0)) && [[ -z $output ]]; then
        pass "$what"
    else
        fail "$what (status $status): $output"
    fi
}
validate "desktop-file-validate" desktop-file-validate "$prefix/$desktop"
# The metadata names no web site and no developer, on purpose (its id is under home.arpa):
# AppStream 1.0 (Debian 13) reports both, the first as a warning that fails the validation.
# Those two findings alone pass; any other fails, as does a failure with no finding.
validate_metadata()
{
    local output status findings unexpected
    output=$(appstreamcli validate --pedantic --no-net "$1" 2>&1)
    status=$?
    findings=$(grep -E "^[A-Z]: " <<<"$output")
    unexpected=$(grep -v -E "^[IWP]: arpa\.home\.brivona:~: (url-homepage-missing|developer-info-missing)$" <<<"$findings")
    if [[ -n $unexpected ]] || { ((status != 0)) && [[ -z $findings ]]; }; then
        printf '%s\n' "$output"
        return 1
    fi
}
validate "appstreamcli validate --pedantic" validate_metadata "$prefix/$metainfo"
# man's warnings only (on stderr), not the page.
man_warnings() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null; }
validate "man --warnings renders the page" man_warnings "$prefix/share/man/man6/brivona.6.gz"
if LC_ALL=C.UTF-8 man -l "$prefix/share/man/man6/brivona.6.gz" 2>/dev/null | grep -q "^EXIT STATUS"; then
    pass "the manual page is the game's (it has its exit status)"
else
    fail "the manual page has no EXIT STATUS section"
fi

# --- Names that must agree --------------------------------------------------------------------

entry() { sed -n "s/^$1=//p" "$prefix/$desktop"; }
icon=$(entry Icon)
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [[ -f $prefix/share/icons/hicolor/$size/apps/$icon.png ]] || fail "no $size icon named $icon (the entry's Icon)"
done
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon named $icon"
pass "every icon is named as the desktop entry's Icon ($icon)"
expect "the entry starts the installed program" "brivona" "$(entry Exec)"
expect "the metadata launches the desktop entry" "brivona.desktop" \
    "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$prefix/$metainfo")"
expect "the metadata provides the installed program" "brivona" \
    "$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$prefix/$metainfo")"
expect "the metadata's id names the file" "$(basename "$metainfo" .metainfo.xml)" \
    "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$prefix/$metainfo")"

# --- The icons --------------------------------------------------------------------------------

if icons=$(python3 "$here/icons_match.py" "$source_dir/assets/BomAzul.xpm" "$prefix/share/icons/hicolor" "$icon" 2>&1); then
    pass "the icons are the blue car: $(tr '\n' ';' <<<"$icons")"
else
    fail "the icons: $icons"
fi

# --- The installed program --------------------------------------------------------------------

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prefix/bin/brivona" >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr"
status=$?
expect "without a display: status" 1 "$status"
if grep -q "^brivona: cannot open a window" "$E2E_WORK/stderr"; then
    pass "without a display: says why"
else
    fail "without a display: stderr is '$(cat "$E2E_WORK/stderr")'"
fi

e2e_start_xvfb 1024x768x24
e2e_start_game "$prefix/bin/brivona"
class=$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = ".*", "\(.*\)"$/\1/p')
expect "StartupWMClass is the window's class" "$class" "$(entry StartupWMClass)"

finish
