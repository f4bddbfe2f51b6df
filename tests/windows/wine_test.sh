#!/usr/bin/env bash
# The Windows build under Wine, in a private Xvfb with a window manager, driven as a player would.
#
#   bash tests/windows/wine_test.sh BUILD_WINDOWS_DIR PATH_TO_BRIVONA_REPLAY
#
# BUILD_WINDOWS_DIR is what tools/windows.sh made (build-windows/); brivona-replay comes from the
# native build (./test.sh, or cmake --build build --target brivona-replay). Wine runs in a fresh
# prefix of its own (a temporary WINEPREFIX), whose first start makes it and may take a while: every
# wait is a deadline poll (E2E_PATIENCE, e2e_lib.sh).
# brivona-wine-probe (tests/windows/wine_probe.cpp) asks Windows what the X server cannot tell.
# WINE_TEST_SHOTS=DIR keeps the screenshots of the 200 % window and box, the taskbar and the
# system menu there. Checks:
#   - the files: brivona.exe has no link time in its header, asks for Windows Vista (6.0) at
#     least, names its publisher (CompanyName); the zip unpacks into one folder Brivona/;
#   - a start that fails (SDL_VIDEODRIVER names no driver, or one that shows nothing) says why in
#     one line, status 1, with the variable's value escaped and cut;
#   - brivona.exe: its window shows the game's caption, 290 x 449, a fixed frame with no minimise or
#     maximise button, the blue car as icon, and its client area is, pixel for pixel, the replay
#     tool's shot of the start scene;
#   - keys reach it as on X11: a first key starts the race (the cars move), "6" and the keypad's 6
#     (Num Lock on) steer one lane each, "n" and a click on "Novo (n)" bring the cars back, Space
#     toggles "Dificuldade";
#   - the window manager's close message (WM_DELETE_WINDOW) ends it with status 0, before and
#     during a race;
#   - Alt+Space opens the system menu (the window manager's own binding of it left out), Escape
#     closes it and the keys reach the game again; Alt with a letter types nothing;
#   - the error box (the game with a refused timer, built for the test): the classic look, over
#     the race, modal (the main window disabled while it is up), closed by Enter, after which the
#     main window takes input again;
#   - at 200 % (LogPixels 192): the window 580 x 898, every pixel the 100 % picture's doubled,
#     clicks at the doubled places; the error box doubled too; a move to a monitor of 96 DPI and
#     back (WM_DPICHANGED) draws it at 100 % and at 200 % again; closing the main window while the
#     box is up (WM_CLOSE) ends the game with status 0;
#   - in Wine's desktop with its taskbar: the taskbar's one button says "Brivona v1.0", its
#     activation goes to the game's window; the system menu's Close (Alt+Space, c) ends the game
#     with status 0;
#   - the installer's pages are in Brazilian Portuguese or English, as the locale says; it installs
#     silently into Program Files, the files the zip has, with a Start menu entry and an entry in
#     Add/Remove Programs that names the publisher; the installed game starts and closes; the
#     uninstaller removes every file it installed, the entries and the folder; installed through
#     its pages with Enter alone, the finish page starts no game (its "Run" is not ticked).
set -uo pipefail

: "${2:?usage: wine_test.sh BUILD_WINDOWS_DIR PATH_TO_BRIVONA_REPLAY}"
if [[ ! -x $2 ]]; then
    echo "wine_test.sh: no replay tool at $2: build the native one first (./test.sh, or" \
        "cmake -S . -B build && cmake --build build --target brivona-replay)" >&2
    exit 1
fi
if [[ ! -f $1/cross/src/brivona.exe ]]; then
    echo "wine_test.sh: no $1/cross/src/brivona.exe: run tools/windows.sh first" >&2
    exit 1
fi
dist=$(realpath "$1")/dist
exe=$(realpath "$1")/cross/src/brivona.exe
refused_timer_exe=$(realpath "$1")/cross/brivona-refused-timer.exe
probe_exe=$(realpath "$1")/cross/brivona-wine-probe.exe
replay=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
e2e=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$e2e/e2e_lib.sh"
work=$E2E_WORK
caption="                   Brivona" # 19 spaces
start_line="1 1 1 1 1 1 1"          # every car's body begins in row 1: all seven at Top 0

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
# No downloads of Wine's Mono and Gecko, no menu entries on the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# Wine's server of each prefix ends before the prefixes are removed (e2e_lib.sh's trap).
stop_wine()
{
    local prefix
    for prefix in "$work"/prefix*; do
        if [[ -d $prefix ]]; then
            WINEPREFIX=$prefix wineserver --kill 2>/dev/null
            WINEPREFIX=$prefix wineserver --wait 2>/dev/null
        fi
    done
}
trap 'stop_wine; e2e_cleanup' EXIT

scene() { python3 "$e2e/scene.py" "$window" "$@"; }
check_box() { python3 "$e2e/check_box.py" "$window" "$1"; }
probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }
keep_shot() { if [[ -n ${WINE_TEST_SHOTS:-} ]]; then mkdir -p "$WINE_TEST_SHOTS" && cp "$1" "$WINE_TEST_SHOTS/$2"; fi; }
game_size=290x449 # the client area at 100 %

# wine_start_game EXE [ARGS...]: the game under Wine, until its window shows at $game_size.
wine_start_game() { e2e_start_wine_game "$caption" "$game_size" "$@"; }

# The client area against the replay tool's picture of the same scene.
same_pixels()
{
    e2e_import -window "$window" "$work/client.png" 2>/dev/null &&
        compare -metric AE "$work/client.png" "$1" null: 2>&1
}

e2e_start_xvfb 1024x1024x24
# Openbox's own Alt+Space (its window menu) left out: the key goes to the program, as on Windows.
sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$work/openbox.xml"
e2e_start_wm openbox --config-file "$work/openbox.xml"
under_wm=1

# --- The prefix -------------------------------------------------------------------------------

# make_prefix: wineboot makes $WINEPREFIX, and every process it started has ended.
make_prefix()
{
    timeout $((E2E_PATIENCE * 5)) wineboot --init >"$work/wineboot.log" 2>&1 &&
        timeout $((E2E_PATIENCE * 5)) wineserver --wait
}
# Wine's own start-up, before any game runs, once failed here on a starved machine (one run in
# seven at a load average of 150): wineboot lost its X connection halfway and left a prefix
# without kernel32. Such a prefix is told and left for a new one; a second failure fails the test.
started=$SECONDS
if make_prefix; then
    pass "a fresh Wine prefix in $((SECONDS - started)) s"
else
    echo "wineboot did not make the prefix (X server $(xdpyinfo >/dev/null 2>&1 && echo "still up" || echo gone)):"
    sed 's/^/  | /' "$work/wineboot.log"
    WINEPREFIX=$work/prefix-again
    if make_prefix; then
        pass "a fresh Wine prefix at the second try"
    else
        fail "wineboot did not make the prefix at the second try either"
        sed 's/^/  | /' "$work/wineboot.log"
        finish
    fi
fi

# --- The files --------------------------------------------------------------------------------

pe_fact() { python3 "$here/pe_facts.py" "$exe" "$1"; }
expect "brivona.exe: no link time in its header (the same source links to the same bytes)" 0 "$(pe_fact timestamp)"
expect "brivona.exe: Windows Vista at least, as its waitable timers need" 6.0 "$(pe_fact subsystem)"
expect "brivona.exe: its publisher" Brivona "$(pe_fact CompanyName)"
zip_file=$(ls "$dist"/brivona-*-windows-x64.zip)
expect "the zip unpacks into one folder" "Brivona/ Brivona/COPYING Brivona/README.txt Brivona/brivona.exe " \
    "$(unzip -Z1 "$zip_file" | LC_ALL=C sort | tr '\n' ' ')"
packed=$work/packed
unzip -q -d "$packed" "$zip_file"
if ! cmp -s "$exe" "$packed/Brivona/brivona.exe"; then
    echo "note: the build's brivona.exe is not the one packed in $dist: tools/windows.sh packs it again"
fi

# --- The game ---------------------------------------------------------------------------------

# A start that fails says why in one line on standard error (here the file Wine writes it to),
# with what the environment said escaped and cut: SDL_VIDEODRIVER VALUE LINE.
long=$(printf 'b%.0s' {1..5000})
cut=$(printf 'b%.0s' {1..80})
sdl_cut=$(printf 'b%.0s' {1..160})
while IFS='|' read -r what value line; do
    SDL_VIDEODRIVER=$value timeout $((E2E_PATIENCE * 2)) wine "$exe" >"$work/stdout" 2>"$work/stderr"
    expect "a failed start, $what: status 1" 1 "$?"
    expect "a failed start, $what: says why in one line" "$line" "$(tr -d '\r' <"$work/stderr")"
done <<EOF_ROWS
no such driver|none|brivona: cannot open a window with SDL_VIDEODRIVER=none: none not available
a title sequence|$(printf 'x\033]0;owned\007')|brivona: cannot open a window with SDL_VIDEODRIVER=x\\x1B]0;owned\\x07: x\\x1B]0;owned\\x07 not available
5,000 characters|$long|brivona: cannot open a window with SDL_VIDEODRIVER=$cut...: $sdl_cut...
SDL's dummy driver|dummy|brivona: cannot open a window with SDL_VIDEODRIVER=dummy: SDL's "dummy" driver shows nothing
SDL's offscreen driver|offscreen|brivona: cannot open a window with SDL_VIDEODRIVER=offscreen: SDL's "offscreen" driver shows nothing
EOF_ROWS

wine_start_game "$exe"
expect "caption" "WM_NAME = \"$caption\"" "$(xprop -id "$window" -notype WM_NAME)"
expect "client area" "290x449" "$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
# Wine tells the window manager what the window's styles allow: move and close, no minimise or
# maximise button, no resizing; border, title and system menu.
expect "frame hints" "_MOTIF_WM_HINTS = 0x3, 0x24, 0x1a, 0x0, 0x0" "$(xprop -id "$window" -notype _MOTIF_WM_HINTS)"
size_hints=$(xprop -id "$window" WM_NORMAL_HINTS)
if grep -q "minimum size: 290 by 449" <<<"$size_hints" && grep -q "maximum size: 290 by 449" <<<"$size_hints"; then
    pass "not resizable"
else
    fail "size hints: $size_hints"
fi
expect "icon" "car" "$(scene icon)"

printf 'shot %s\n' "$work/start.png" >"$work/start.replay"
if "$replay" "$work/start.replay" >/dev/null; then
    expect "the start scene, pixel for pixel as the replay tool paints it (pixels differing)" 0 \
        "$(poll "$E2E_PATIENCE" 0 same_pixels "$work/start.png")"
else
    fail "brivona-replay could not take the start scene's shot"
fi
cp "$work/client.png" "${WINE_TEST_SHOT:-/dev/null}" 2>/dev/null

expect "start scene: the cars on the start line" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
expect "start scene: the player in lane 4" 4 "$(poll "$E2E_PATIENCE" 4 scene player)"

activate "$window"
expect "the active game shows the focus mark" yes "$(poll "$E2E_PATIENCE" yes check_box mark)"
# The first key only starts the race, the second steers: both long before a car can come down.
xdotool key s 6
expect "\"6\" steers one lane" 5 "$(poll_change "$E2E_PATIENCE" 4 scene player)"
moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
if [[ $moved != "$start_line" ]]; then pass "the race runs: $moved"; else fail "the cars never moved"; fi

xdotool mousemove --window "$window" 240 391 click 1
expect "a click on \"Novo (n)\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
expect "the new race keeps the player's lane" 5 "$(scene player)"

xdotool key Num_Lock
xdotool key s KP_6
expect "keypad 6 with Num Lock on steers one lane" 6 "$(poll_change "$E2E_PATIENCE" 5 scene player)"
xdotool key Num_Lock
moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
if [[ $moved != "$start_line" ]]; then pass "the race runs again"; else fail "the cars never moved"; fi
xdotool key n
expect "\"n\" brings the cars back" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
expect "\"Dificuldade\" unchecked" no "$(check_box checked)"
xdotool key space
expect "Space toggles \"Dificuldade\"" yes "$(poll "$E2E_PATIENCE" yes check_box checked)"
moved=$(poll_change "$E2E_PATIENCE" "$start_line" scene cars)
if [[ $moved != "$start_line" ]]; then pass "Space starts the race"; else fail "Space did not start the race"; fi

# Alt+n is the system's ("n" alone starts a new race): once Space after it has cleared
# "Dificuldade", the race still runs. Neither check depends on the race's phase (a crash may come).
xdotool key alt+n space
expect "Alt+n types nothing, Space after it clears \"Dificuldade\"" no "$(poll "$E2E_PATIENCE" no check_box checked)"
if [[ $(scene cars) != "$start_line" ]]; then pass "the race goes on after Alt+n"; else fail "Alt+n began a new race"; fi
xdotool key alt+space
expect "Alt+Space opens the system menu" open "$(poll "$E2E_PATIENCE" open probe menu)"
e2e_import -window root "$work/menu.png" && keep_shot "$work/menu.png" system-menu-openbox.png
# The first Escape closes the menu, the second leaves the menu mode it leaves behind (the window's
# menu button still selected), as on Windows.
xdotool key Escape Escape
expect "Escape closes it" closed "$(poll "$E2E_PATIENCE" closed probe menu)"
xdotool key n
expect "then the keys reach the game again (no Alt held): \"n\" brings the cars back" "$start_line" \
    "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
python3 "$e2e/close_window.py" "$window"
expect_exit "closed by the window manager's close message"

wine_start_game "$exe"
activate "$window"
xdotool key s
poll_change "$E2E_PATIENCE" "$start_line" scene cars >/dev/null
python3 "$e2e/close_window.py" "$window"
expect_exit "closed by the close message during a race"

# --- The error box ----------------------------------------------------------------------------

# The game with one refused timer on demand ("8" during a race), built for the test alone, with a
# seed whose race never crashes the player left in the start lane while lanes 1 to 3 keep moving.
# The box is named with the title, as the taskbar's entry is, which is 1 x 1 pixel under an X
# window manager.
boxes()
{
    local found
    for found in $(xdotool search --all --onlyvisible --name '^Brivona v1\.0$' 2>/dev/null); do
        if [[ $(xwininfo -id "$found" 2>/dev/null | awk '/Width:/{print $2}') -gt 1 ]]; then echo "$found"; fi
    done
}
box_count() { boxes | wc -l; }
# How many pixels of the box are the stop sign's red, whether or not it is active.
box_red_pixels()
{
    e2e_import -window "$box" "$work/box.png" &&
        convert "$work/box.png" -alpha off -fill black +opaque red -fill white -opaque red -format '%[fx:round(mean*w*h)]' info:
}
wine_start_game "$refused_timer_exe" "$E2E_SEED_RIGHT_LANES_STILL"
# open_box: a race, then the refused shift up ("8": one of the two is refused); sets $box.
open_box()
{
    activate "$window"
    if [[ $(scene cars) != "$start_line" ]]; then
        xdotool key n
        poll "$E2E_PATIENCE" "$start_line" scene cars >/dev/null
    fi
    xdotool key s 8 8
    expect "a refused timer brings up one box" 1 "$(poll "$E2E_PATIENCE" 1 box_count)"
    box=$(boxes | head -n 1)
}
open_box
expect "the box's classic look" classic "$(poll "$E2E_PATIENCE" classic python3 "$e2e/error_box.py" "$box" look)"
before=$(scene cars)
moved=$(poll_change "$E2E_PATIENCE" "$before" scene cars)
if [[ $moved != "$before" ]]; then pass "the cars move beneath the box: $before -> $moved"; else
    fail "nothing moves beneath the box (cars: $before; crashed: $(scene crashed))"; fi
expect "the box is modal: the main window is disabled" 0 "$(probe enabled "$caption")"
box_size=$(xwininfo -id "$box" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
box_red=$(box_red_pixels)
activate "$box"
xdotool key Return
expect "Enter closes the box" 0 "$(poll "$E2E_PATIENCE" 0 box_count)"
expect "the main window is enabled again" 1 "$(probe enabled "$caption")"
activate "$window"
xdotool key n
expect "then the main window takes input again" "$start_line" "$(poll "$E2E_PATIENCE" "$start_line" scene cars)"
python3 "$e2e/close_window.py" "$window"
expect_exit "closed after the box"

# --- 200 % ------------------------------------------------------------------------------------

# Windows' DPI for new programs. A per-monitor aware program (its manifest) draws itself: at the
# whole factor, 2, each pixel a 2 x 2 block.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
game_size=580x898
doubled() { e2e_import -window "$window" "$work/doubled.png" && python3 "$e2e/pictures.py" scaled "$work/doubled.png" "$@"; }
halved_scene()
{
    e2e_import -window "$window" "$work/window.png" && convert "$work/window.png" -sample 50% "$work/half.png" &&
        python3 "$e2e/scene.py" "$work/half.png" "$@"
}
wine_start_game "$exe"
pass "LogPixels 192: the window is 580 x 898"
# Wine draws the same for a program without it; Windows stretches such a program as a bitmap.
expect "its manifest declares it per-monitor DPI aware" "PerMonitorV2, PerMonitor" \
    "$(probe manifest "$(winepath -w "$exe" 2>/dev/null)")"
expect "every pixel is the start scene's pixel doubled" same "$(poll "$E2E_PATIENCE" same doubled "$work/start.png" 2)"
keep_shot "$work/doubled.png" window-192dpi.png
# What Windows sends when the window moves to a monitor of another DPI.
probe dpi "$caption" 96 >/dev/null
expect "moved to a 96 DPI monitor: 290 x 449" 290x449 "$(poll "$E2E_PATIENCE" 290x449 probe size "$caption")"
expect "there every pixel is the start scene's" same "$(poll "$E2E_PATIENCE" same doubled "$work/start.png" 1)"
probe dpi "$caption" 192 >/dev/null
expect "back at 192 DPI: 580 x 898" 580x898 "$(poll "$E2E_PATIENCE" 580x898 probe size "$caption")"
expect "and doubled again" same "$(poll "$E2E_PATIENCE" same doubled "$work/start.png" 2)"
activate "$window"
xdotool key s
moved=$(poll_change "$E2E_PATIENCE" "$start_line" halved_scene cars)
if [[ $moved != "$start_line" ]]; then pass "the race runs at 200 %"; else fail "the cars never moved at 200 %"; fi
xdotool mousemove --window "$window" 480 782 click 1
expect "a click on \"Novo (n)\" at its doubled place brings the cars back" "$start_line" \
    "$(poll "$E2E_PATIENCE" "$start_line" halved_scene cars)"
python3 "$e2e/close_window.py" "$window"
expect_exit "closed at 200 %"

# blocks FILE: "same" when every 2 x 2 block of the picture is of one colour.
blocks() { convert "$1" -sample 50% "$work/blocks.png" && python3 "$e2e/pictures.py" scaled "$1" "$work/blocks.png" 2; }
wine_start_game "$refused_timer_exe" "$E2E_SEED_RIGHT_LANES_STILL"
activate "$window"
xdotool key s 8 8
expect "at 200 % a refused timer brings up one box" 1 "$(poll "$E2E_PATIENCE" 1 box_count)"
box=$(boxes | head -n 1)
expect "the box at 200 %: twice its size at 100 % ($box_size)" "$(awk -Fx '{print $1 * 2 "x" $2 * 2}' <<<"$box_size")" \
    "$(xwininfo -id "$box" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
e2e_import -window "$box" "$work/box-doubled.png"
expect "each of its pixels a 2 x 2 block" same "$(blocks "$work/box-doubled.png")"
expect "its classic look" classic "$(python3 "$e2e/error_box.py" "$work/blocks.png" look)"
e2e_import -window root "$work/screen.png" && keep_shot "$work/screen.png" window-and-box-192dpi.png
keep_shot "$work/box-doubled.png" box-192dpi.png
# The box moved on its own to a monitor of 96 DPI: at 100 % there.
probe dpi "Brivona v1.0" 96 >/dev/null
expect "the box moved to a 96 DPI monitor: $box_size" "$box_size" "$(poll "$E2E_PATIENCE" "$box_size" probe size "Brivona v1.0")"
expect "its red stop sign there as big as at 100 % ($box_red pixels)" "$box_red" "$(poll "$E2E_PATIENCE" "$box_red" box_red_pixels)"
read -r ok_x ok_y <<<"$(python3 "$e2e/error_box.py" "$box" ok)"
xdotool mousemove --window "$box" "$ok_x" "$ok_y" click 1
expect "a click on OK at its place there closes it" 0 "$(poll "$E2E_PATIENCE" 0 box_count)"
# The main window cannot be closed from its frame while it is disabled (Windows' own message boxes
# are so); WM_CLOSE, which the taskbar's Close and taskkill send, reaches it as ever.
activate "$window"
xdotool key n s 8 8
expect "a second box" 1 "$(poll "$E2E_PATIENCE" 1 box_count)"
probe close "$caption" >/dev/null
expect_exit "the main window's close message (WM_CLOSE) while the box is up"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
game_size=290x449

# --- Wine's desktop, with its taskbar -----------------------------------------------------------

# Every program of the prefix in one desktop window, named "shell": Wine's taskbar shows there.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d 1024x768 /f >/dev/null 2>&1
wineserver --kill
wineserver --wait
LC_ALL=C.UTF-8 wine "$exe" >"$work/stdout" 2>"$work/stderr" &
pid=$!
e2e_track "$pid"
expect "the taskbar's one button names the program" "Brivona v1.0" \
    "$(poll $((E2E_PATIENCE * 2)) "Brivona v1.0" probe taskbar)"
desktop=$(xdotool search --onlyvisible --name '^shell - Wine desktop$' | head -n 1)
e2e_import -window "$desktop" "$work/desktop.png" && keep_shot "$work/desktop.png" taskbar-wine-desktop.png
probe activate "Brivona v1.0" >/dev/null
expect "activating the taskbar's entry activates the game's window" "$caption" \
    "$(poll "$E2E_PATIENCE" "$caption" probe foreground)"
activate "$desktop"
xdotool key alt+space
expect "in Wine's desktop too Alt+Space opens the system menu" open "$(poll "$E2E_PATIENCE" open probe menu)"
e2e_import -window "$desktop" "$work/desktop-menu.png" && keep_shot "$work/desktop-menu.png" system-menu-wine-desktop.png
# The menu's own keys: "c" is its Close (English: LC_ALL).
xdotool key c
game_stderr=$work/stderr
expect_exit "closed by the system menu's Close (Alt+Space, c)"

# --- The installer ----------------------------------------------------------------------------

# A prefix of its own, as fresh as a new machine.
export WINEPREFIX=$work/prefix-setup
setup=$(ls "$dist"/brivona-*-setup-x64.exe)
program_dir="$WINEPREFIX/drive_c/Program Files/Brivona"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Brivona.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brivona'
installed() { (cd "$program_dir" 2>/dev/null && ls -A | LC_ALL=C sort | tr '\n' ' '); }
uninstall_entry() { wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }
gone() { [[ ! -e $program_dir && ! -e $menu_entry ]] && echo gone; }

# Its pages speak as Windows does: Brazilian Portuguese, or English. Wine takes the language from
# the locale (C.UTF-8 has no language: English).
for pair in "pt_BR.UTF-8|Instalação do Brivona 1.0" "C.UTF-8|Brivona 1.0 Setup"; do
    language=${pair%%|*} title=${pair#*|}
    LC_ALL=$language wine "$setup" >"$work/setup-pages.log" 2>&1 &
    e2e_track $!
    # The first start makes the prefix as well.
    expect "the installer's first page with LC_ALL=$language" "$title" \
        "$(poll $((E2E_PATIENCE * 3)) "$title" xdotool search --onlyvisible --name "Brivona 1.0" getwindowname)"
    wineserver --kill
    wineserver --wait
done

if timeout $((E2E_PATIENCE * 5)) wine "$setup" /S >"$work/setup.log" 2>&1; then
    pass "the installer ran silently (/S)"
else
    fail "the silent install failed"
    sed 's/^/  | /' "$work/setup.log"
fi
expect "installed into Program Files" "COPYING README.txt brivona.exe uninstall.exe " "$(installed)"
# The installer and the zip are made from one install of the files.
for file in brivona.exe COPYING README.txt; do
    if cmp -s "$packed/Brivona/$file" "$program_dir/$file"; then pass "installed: the zip's $file"; else
        fail "the installed $file differs from the zip's"; fi
done
if [[ -s $menu_entry ]]; then pass "a Start menu entry"; else fail "no Start menu entry at $menu_entry"; fi
expect "Add/Remove Programs: its name" "Brivona" "$(uninstall_entry DisplayName)"
expect "Add/Remove Programs: the uninstaller" '"C:\Program Files\Brivona\uninstall.exe"' "$(uninstall_entry UninstallString)"
expect "Add/Remove Programs: the publisher" "Brivona" "$(uninstall_entry Publisher)"
# Its size in KB, as makensis counts the files (each rounded up to a whole KB).
estimated=$(( $(uninstall_entry EstimatedSize) ))
files_kb=$(( ($(cat "$program_dir/brivona.exe" "$program_dir/COPYING" "$program_dir/README.txt" | wc -c) + 1023) / 1024 ))
if ((estimated >= files_kb && estimated <= files_kb + 3)); then pass "Add/Remove Programs: its size, $estimated KB"; else
    fail "Add/Remove Programs: its size is $estimated KB, the files take $files_kb KB"; fi

wine_start_game "$program_dir/brivona.exe"
pass "the installed game shows its window"
python3 "$e2e/close_window.py" "$window"
expect_exit "the installed game closed"

# The uninstaller copies itself to the temporary folder, runs from there and returns at once.
wine "$program_dir/uninstall.exe" /S >"$work/uninstall.log" 2>&1
expect "the uninstaller removed every file it installed, the folder and the menu entry" gone \
    "$(poll "$E2E_PATIENCE" gone gone)"
if [[ -e $program_dir ]]; then echo "  left: $(installed)"; fi
expect "Add/Remove Programs: the entry is gone" "" "$(uninstall_entry DisplayName)"

# Through its pages, as a player goes through them by Enter alone: Next, Install, and Finish once
# the files are in (the finish page follows the installation by itself). Enter comes once a second
# until the installer has ended, so that a page slow to show loses none. The finish page offers to
# start the game unticked: the game would run with the installer's administrator rights.
LC_ALL=C.UTF-8 wine "$setup" >"$work/setup-pages.log" 2>&1 &
setup_pid=$!
e2e_track "$setup_pid"
setup_window_id() { xdotool search --onlyvisible --name "^Brivona 1.0 Setup\$" 2>/dev/null | head -n 1; }
setup_window=$(poll_change $((E2E_PATIENCE * 3)) "" setup_window_id)
if [[ -z $setup_window ]]; then
    fail "the installer shows no window"
else
    deadline=$((SECONDS + E2E_PATIENCE * 2))
    while kill -0 "$setup_pid" 2>/dev/null && ((SECONDS < deadline)); do
        activate "$setup_window" 2>/dev/null
        xdotool key Return
        sleep 1
    done
    if kill -0 "$setup_pid" 2>/dev/null; then fail "the installer did not end at Enter on its pages"; else
        pass "the installer's pages went by at Enter"; fi
    expect "installed through its pages" "COPYING README.txt brivona.exe uninstall.exe " "$(installed)"
    # The game, had it been started, would be a process of the prefix by the time the installer ends.
    expect "the finish page started no game" "" \
        "$(pgrep -f 'Program Files.Brivona.brivona\.exe' | tr '\n' ' ')$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null)"
fi

finish
