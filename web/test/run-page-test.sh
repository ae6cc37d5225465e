#!/usr/bin/env bash
# CTest's web_page_in_browser: builds the web page (the libraries once, into build/web-deps) and plays
# it in headless Chromium (web/test/page_test.js). Skipped (exit 77) with the reason only where
# emscripten or chromium cannot be installed; with SKYHANGAR_WEB_REQUIRED=1 (CI) that fails instead.
#   web/test/run-page-test.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:?usage: run-page-test.sh BUILD_DIR}

skip() {
  echo "web_page_in_browser: SKIPPED: $*" >&2
  if [ "${SKYHANGAR_WEB_REQUIRED:-0}" = 1 ]; then
    echo "web_page_in_browser: SKYHANGAR_WEB_REQUIRED=1: a skip is a failure here" >&2
    exit 1
  fi
  exit 77
}

if ! command -v emcc >/dev/null 2>&1 || ! command -v chromium >/dev/null 2>&1; then
  if ! "$root/scripts/web-setup.sh" "$root/build/web-deps" >"$build/web-setup.log" 2>&1; then
    tail -n 20 "$build/web-setup.log" >&2
    command -v emcc >/dev/null 2>&1 || skip "emscripten is not installed and could not be (see $build/web-setup.log)"
    command -v chromium >/dev/null 2>&1 || skip "chromium is not installed and could not be (see $build/web-setup.log)"
    exit 1
  fi
fi
command -v emcc >/dev/null 2>&1 || skip "emscripten is not installed"
command -v chromium >/dev/null 2>&1 || skip "chromium is not installed"

site="$build/web-site"
SKYHANGAR_WEB_BUILD="$build/web" SKYHANGAR_JOBS=${SKYHANGAR_JOBS:-4} "$root/scripts/web-build.sh" --out "$site" || exit 1
exec node "$root/web/test/page_test.js" "$site" --report "$build/web-page-report.json" --shots "$build/web-page-shots"
