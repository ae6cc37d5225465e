#!/usr/bin/env bash
# One idempotent set-up for a fresh Debian machine: install the Debian packages that are missing,
# then configure and build. A second run with everything present touches no network and only
# rebuilds what changed.
#
#   scripts/setup.sh [BUILD_DIR] [extra cmake arguments...]
#   SKYHANGAR_JOBS=N        build with N jobs (default: every core)
#   SKYHANGAR_TARGET=NAME   build only that target and what it needs (./run: skyhangar); default all
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build"}
shift || true

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libgmp-dev
  nlohmann-json3-dev libcli11-dev libpng-dev zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libplplot-dev plplot-driver-cairo
  fonts-dejavu-core fonts-wqy-microhei
  xvfb xdotool libx11-dev
  strace
  clang
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: these Debian packages are missing and I can neither run apt-get as root nor through sudo:" >&2
    echo "       ${missing[*]}" >&2
    echo "       install them (apt-get install ${missing[*]}) and run me again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=${SKYHANGAR_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif (($#)); then
  cmake -S "$root" -B "$build" "$@"
fi
cmake --build "$build" --parallel "$jobs" ${SKYHANGAR_TARGET:+--target "$SKYHANGAR_TARGET"}
