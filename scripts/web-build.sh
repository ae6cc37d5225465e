#!/usr/bin/env bash
# Builds the web page: the libraries once (scripts/web-setup.sh, cached in build/web-deps), then the
# game with emscripten into build/web, then the page's static files into one folder.
#
#   scripts/web-build.sh [--out DIR]      (default DIR: build/web/site)
#
# The folder holds index.html, skyhangar.js, skyhangar.wasm and skyhangar.data (the fonts): any
# static web host can serve it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/build/web/site"
while (($#)); do
  case "$1" in
    --out) out=${2:?--out needs a folder}; shift 2 ;;
    --out=*) out=${1#--out=}; shift ;;
    *) echo "web-build: unknown argument '$1' (usage: scripts/web-build.sh [--out DIR])" >&2; exit 2 ;;
  esac
done
deps=${SKYHANGAR_WEB_DEPS:-"$root/build/web-deps"}
build=${SKYHANGAR_WEB_BUILD:-"$root/build/web"}
jobs=${SKYHANGAR_JOBS:-$(nproc 2>/dev/null || echo 2)}

"$root/scripts/web-setup.sh" "$deps"
export NODE_PATH=/usr/share/nodejs
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # shellcheck disable=SC2086
  emcmake cmake -S "$root/web" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKYHANGAR_WEB_DEPS="$deps/prefix" \
    ${SKYHANGAR_WEB_CMAKE_ARGS:-} >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log" >&2; rm -f "$build/CMakeCache.txt"; exit 1; }
fi
cmake --build "$build" --parallel "$jobs"

mkdir -p "$out"
for f in skyhangar.js skyhangar.wasm skyhangar.data; do
  cp "$build/$f" "$out/$f"
done
cp "$root/web/index.html" "$out/index.html"
echo "web-build: the page is in $out" >&2
