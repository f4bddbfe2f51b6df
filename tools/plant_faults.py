#!/usr/bin/env python3
# Plants one-token faults in the component layer, one at a time: rebuilds the tests and the replay
# tool, runs the replay scenarios and the test binary (once without the tests of the controls'
# looks, lifetimes and other windows, once with everything), puts the file back, and prints one
# line per fault and the totals. A fault whose text is no longer in its file is skipped.
#   tools/plant_faults.py [BUILD_DIR] [ID ...]     (BUILD_DIR: an existing build, default build/)
import pathlib
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
args = sys.argv[1:]
build = pathlib.Path(args.pop(0)).resolve() if args and not args[0][:1].isupper() else root / 'build'
# Five of them change no pixel, so no test can catch them: the gauge's face is painted on an
# offscreen buffer that starts black, so a border line drawn a pixel in (G1, G2) or short (G5)
# leaves the same black there and the fill covers the stray line; the check box's bottom highlight
# (CB7) and the panel's bottom frame (GB1) end on a corner that the right-hand line paints too.
M = [
 ("CB1 box smaller", "src/platform/controls/check_box.cpp", "constexpr int kBoxSize = 13;", "constexpr int kBoxSize = 12;"),
 ("CB2 inner shadow a row low", "src/platform/controls/check_box.cpp", "canvas.hline(x + 1, x + last - 2, y + 1, kBlack);", "canvas.hline(x + 1, x + last - 2, y + 2, kBlack);"),
 ("CB3 light face white", "src/platform/controls/check_box.cpp", "canvas.vline(x + last - 1, y + 1, y + last - 1, kLight);", "canvas.vline(x + last - 1, y + 1, y + last - 1, kWhite);"),
 ("CB4 tick's last column", "src/platform/controls/check_box.cpp", "{2, 3, 4, 3, 2, 1, 0}", "{2, 3, 4, 3, 2, 1, 1}"),
 ("CB5 face a column narrow", "src/platform/controls/check_box.cpp", "canvas.fillRect({x + 2, y + 2, kBoxSize - 4, kBoxSize - 4}, kWhite);", "canvas.fillRect({x + 2, y + 2, kBoxSize - 5, kBoxSize - 4}, kWhite);"),
 ("CB6 box not centred", "src/platform/controls/check_box.cpp", "const int boxTop = b.Top + (b.Height - kBoxSize) / 2;", "const int boxTop = b.Top + (b.Height - kBoxSize) / 3;"),
 ("CB7 bottom highlight short", "src/platform/controls/check_box.cpp", "canvas.hline(x, x + last, y + last, kWhite);", "canvas.hline(x, x + last - 1, y + last, kWhite);"),
 ("CB8 look cache inverted", "src/platform/controls/check_box.cpp", "appearanceChecked_ != checked_", "appearanceChecked_ == checked_"),
 ("G1 right border", "src/platform/controls/gauge.cpp", "canvas.vline(b.Right() - 1, b.Top, b.Bottom() - 1, colors::clBlack);", "canvas.vline(b.Right() - 2, b.Top, b.Bottom() - 1, colors::clBlack);"),
 ("G2 bottom border", "src/platform/controls/gauge.cpp", "canvas.hline(b.Left, b.Right() - 1, b.Bottom() - 1, colors::clBlack);", "canvas.hline(b.Left, b.Right() - 1, b.Bottom() - 2, colors::clBlack);"),
 ("G3 bar share", "src/platform/controls/gauge.cpp", "const int barWidth = inner.Width * percent / 100;", "const int barWidth = inner.Width * percent / 101;"),
 ("G4 background short", "src/platform/controls/gauge.cpp", "inner.Width - barWidth, inner.Height}, backgroundColor_);", "inner.Width - barWidth - 1, inner.Height}, backgroundColor_);"),
 ("G5 left border short", "src/platform/controls/gauge.cpp", "canvas.vline(b.Left, b.Top, b.Bottom() - 1, colors::clBlack);", "canvas.vline(b.Left, b.Top, b.Bottom() - 2, colors::clBlack);"),
 ("GB1 bottom frame short", "src/platform/controls/group_box.cpp", "canvas.hline(left, right, bottom, kHighlight);", "canvas.hline(left, right - 1, bottom, kHighlight);"),
 ("GB2 frame a row low", "src/platform/controls/group_box.cpp", "constexpr int kFrameTop = 5;", "constexpr int kFrameTop = 6;"),
 ("GB3 right frame short", "src/platform/controls/group_box.cpp", "canvas.vline(right, top, bottom, kHighlight);", "canvas.vline(right, top + 1, bottom, kHighlight);"),
 ("GB4 inner top short", "src/platform/controls/group_box.cpp", "canvas.hline(left + 1, right - 2, top + 1, kHighlight);", "canvas.hline(left + 1, right - 3, top + 1, kHighlight);"),
 ("GB5 inner left short", "src/platform/controls/group_box.cpp", "canvas.vline(left + 1, top + 1, bottom - 2, kHighlight);", "canvas.vline(left + 1, top + 1, bottom - 3, kHighlight);"),
 ("P1 natural sprite cache inverted", "src/platform/paint/picture.cpp", "    if (!data_->natural) {", "    if (data_->natural) {"),
 ("P2 size cache inverted", "src/platform/paint/picture.cpp", "if (found == data_->sized.end()) {", "if (found != data_->sized.end()) {"),
 ("P3 trophy never drawn", "src/platform/paint/picture.cpp", "        return naturalSprite();\n    }\n    const auto key", "        return emptySprite();\n    }\n    const auto key"),
 ("P4 trophy never sized", "src/platform/controls/image_control.cpp", "picture_.kind() == PictureKind::Drawing || (", "picture_.kind() == PictureKind::Icon || ("),
 ("L1 label text a row low", "src/platform/controls/label.cpp", "text.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(text.width);", "text.coverage.data() + static_cast<std::size_t>(y > 0 ? y - 1 : 0) * static_cast<std::size_t>(text.width);"),
 ("F1 Tab to any control", "src/platform/controls/form.cpp", "if (!tabStopsOnly || next->TabStop) {", "if (tabStopsOnly || next->TabStop) {"),
 ("F2 first focus not a tab stop", "src/platform/controls/form.cpp", "        if (control->TabStop) {\n            focus(control);", "        if (control->CanFocus) {\n            focus(control);"),
 ("F3 clicked control not focused", "src/platform/controls/form.cpp", "            if (released->CanFocus) {", "            if (!released->CanFocus) {"),
 ("C2 focus never shown", "src/platform/controls/control.cpp", "    if (focused == focused_) {", "    if (focused != focused_) {"),
 ("C3 child stays with its dead parent", "src/platform/controls/control.cpp", "        std::erase(parent_->children_, this);", "        (void)parent_->children_;"),
 ("C1 child origin", "src/platform/controls/control.cpp", "return bounds_.offset(origin.Left, origin.Top);", "return bounds_.offset(origin.Left, origin.Left);"),
]
# The tests added with the looks; without them the suite is as it was before.
NEW_TESTS = 'StandardControls.*:TrophyAtTheFinish.*:AnyWindow.*:ParentAndChild.*:FormAndApplication.*'


def run(cmd):
    return subprocess.run(cmd, cwd=build, capture_output=True, text=True)
only = args
totals = {'before': 0, 'after': 0, 'n': 0}
for name, rel, old, new in M:
    if only and name.split()[0] not in only:
        continue
    path = root / rel; text = path.read_text()
    if text.count(old) != 1:
        print(f"{name}: SKIP (token not found once)"); continue
    path.write_text(text.replace(old, new))
    try:
        b = run(['cmake', '--build', '.', '-j8', '--target', 'brivona_tests', 'brivona-replay'])
        if b.returncode != 0:
            print(f"{name}: does not compile"); continue
        replay = run(['ctest', '-R', '^replay', '-j4']).returncode != 0
        before = replay or run(['tests/brivona_tests', f'--gtest_filter=-{NEW_TESTS}']).returncode != 0
        after = replay or run(['tests/brivona_tests']).returncode != 0
        totals['n'] += 1; totals['before'] += before; totals['after'] += after
        print(f"{name}: before {'caught' if before else 'MISSED'}, after {'caught' if after else 'MISSED'}", flush=True)
    finally:
        path.write_text(text)
print(f"planted {totals['n']}: caught before {totals['before']}, after {totals['after']}")
run(['cmake', '--build', '.', '-j8'])
