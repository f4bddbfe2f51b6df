#!/usr/bin/env bash
# Measures the game's pacing and cost beside its floor programs: starts a private Xvfb, runs
# brivona-measure in it (three races of about 40 s each, and the floor programs beside them, then
# 15 start-ups of the game and of the bare window in turn) and prints the table of medians. Not a
# test; run it by hand on a quiet machine.
#   bench/measure.sh [BUILD_DIR] [brivona-measure options: --runs N --first-gear S --top-gear S --starts N --work DIR]
# Needs XTest and XDamage (libxtst-dev, libxdamage-dev) for the build and perf (linux-perf) for the system calls:
# tools/setup.sh --measure installs them. XVFB_DISPLAY=:N picks the display number (else a free one).
set -euo pipefail
build=${1:-build}
shift || true
tool="$build/bench/measure/brivona-measure"
if [[ ! -x $tool ]]; then
  echo "measure.sh: $tool is missing: configure with XTest installed (tools/setup.sh --measure) and build" >&2
  exit 1
fi
command -v perf >/dev/null || echo "measure.sh: perf is missing: no system-call counts" >&2

# -noreset: an X server whose last client leaves resets, and a program starting then waits for it
# (tens of milliseconds), which would land in whichever start-up came after.
displayfile=$(mktemp)
xvfblog=$(mktemp)
if [[ -n ${XVFB_DISPLAY:-} ]]; then
  Xvfb "$XVFB_DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$xvfblog" &
  echo "${XVFB_DISPLAY#:}" >"$displayfile"
  sleep 1
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$displayfile" 2>"$xvfblog" &
fi
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$displayfile" "$xvfblog"' EXIT
for _ in $(seq 100); do
  [[ -s $displayfile ]] && break
  sleep 0.1
done
if [[ ! -s $displayfile ]] || ! kill -0 $xvfb 2>/dev/null; then
  echo "measure.sh: Xvfb did not start:" >&2
  cat "$xvfblog" >&2
  exit 1
fi
status=0
DISPLAY=":$(head -n1 "$displayfile")" "$tool" "$@" || status=$?
if ! kill -0 $xvfb 2>/dev/null; then
  echo "measure.sh: Xvfb ended during the measurement:" >&2
  cat "$xvfblog" >&2
fi
exit $status
