#!/usr/bin/env bash
# The page in headless Chromium (web_test.mjs): installs Debian's chromium and Node when missing
# (tools/packages.sh) and the pinned puppeteer-core (package-lock.json) into
# tests/web/node_modules, then plays build-web/dist (tools/web.sh) against the replay tool's
# shots of the same moves.
#   tests/web/run.sh [REPLAY_TOOL]     (default: build/src/replay/brivona-replay)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
replay=${1:-$root/build/src/replay/brivona-replay}
if [[ ! -x "$replay" ]]; then
  echo "web test: no replay tool at $replay (cmake --build build --target brivona-replay)" >&2
  exit 1
fi
if [[ ! -f "$root/build-web/dist/brivona.wasm" ]]; then
  echo "web test: no page in build-web/dist (bash tools/web.sh)" >&2
  exit 1
fi

missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
source "$root/tools/packages.sh"
install_packages "${missing[@]}"
# The pinned release, unless it is there already.
pinned=$(node -p 'require(process.argv[1]).dependencies["puppeteer-core"]' "$here/package.json")
installed=$(node -p 'try { require(process.argv[1]).version } catch { "" }' \
  "$here/node_modules/puppeteer-core/package.json")
if [[ "$installed" != "$pinned" ]]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
node "$here/web_test.mjs" "$root/build-web/dist" "$replay" "$root/build-web/wasm/refused-timer-page"
