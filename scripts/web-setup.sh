#!/usr/bin/env bash
# The web page's tools and libraries, set up once on a fresh Debian machine: Debian's emscripten and
# chromium (the browser the page's test drives), and the C libraries the game links (SDL2, SDL2_ttf
# with freetype, SDL2_mixer, SQLite, libpng, zlib) built to WebAssembly from Debian's own source
# packages into a cache folder. A second run finds every library built and touches no network.
#
#   scripts/web-setup.sh [DEPS_DIR]     (default: build/web-deps)
#
# Afterwards DEPS_DIR/prefix holds the headers and static libraries, DEPS_DIR/toolchain.env the
# environment emcc needs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=${1:-"$root/build/web-deps"}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
# One build of the libraries at a time (two build folders' tests may ask at once).
exec 9>"$deps/.lock"
flock 9
prefix="$deps/prefix"
jobs=${SKYHANGAR_JOBS:-$(nproc 2>/dev/null || echo 2)}

log() { echo "web-setup: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    log "I need to run '$*' as root and can neither run it as root nor through sudo"
    exit 1
  fi
}

apt_install() {
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  as_root apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$@"
}

# --- Debian packages -----------------------------------------------------------------------------
packages=(
  emscripten node-acorn binaryen     # the compiler, its JavaScript optimiser's modules, wasm-opt
  chromium                           # the browser the page's test plays in
  dpkg-dev xz-utils                  # apt-get source unpacks with dpkg-source
  cmake make pkg-config tcl          # the libraries' builds (SQLite's single-file source needs tclsh)
  nlohmann-json3-dev                 # header-only, used as it is
  fonts-dejavu-core fonts-wqy-microhei  # the fonts the page carries
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  log "installing missing packages: ${missing[*]}"
  apt_install "${missing[@]}"
fi

# emcc's JavaScript optimiser loads Debian's node modules (acorn, ...) from here.
export NODE_PATH=/usr/share/nodejs
cat >"$deps/toolchain.env" <<EOF
export NODE_PATH=/usr/share/nodejs
EOF

# --- Debian source packages ----------------------------------------------------------------------
# apt-get source needs a deb-src line for bookworm's main; added once, in a file of its own.
have_sources() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_sources; then
  log "adding Debian's source packages (bookworm main) to apt's sources"
  as_root tee /etc/apt/sources.list.d/skyhangar-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
fi

mkdir -p "$deps/src" "$deps/stamps" "$prefix/include" "$prefix/lib"

# Unpacks a source package (patched, as Debian builds it) once; prints its folder.
source_of() {
  local pkg=$1 dir
  dir=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$2-*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -qq "$pkg" >&2) || {
      as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
      (cd "$deps/src" && apt-get source -qq "$pkg" >&2)
    }
    dir=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$2-*" | head -n 1)
  fi
  [ -n "$dir" ] || { log "apt-get source $pkg gave no folder $2-*"; exit 1; }
  echo "$dir"
}

# A CMake library built with emcmake and installed into the prefix.
cmake_library() {
  local name=$1 srcdir=$2
  shift 2
  local out="$deps/work/$name"
  rm -rf "$out"
  emcmake cmake -S "$srcdir" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$deps/work/$name.log" 2>&1 ||
    { tail -n 40 "$deps/work/$name.log" >&2; exit 1; }
  cmake --build "$out" --parallel "$jobs" >>"$deps/work/$name.log" 2>&1 || { tail -n 40 "$deps/work/$name.log" >&2; exit 1; }
  cmake --install "$out" >>"$deps/work/$name.log" 2>&1 || { tail -n 40 "$deps/work/$name.log" >&2; exit 1; }
}

built() { [ -f "$deps/stamps/$1" ]; }
done_with() { touch "$deps/stamps/$1"; log "built $1"; }
mkdir -p "$deps/work"

if ! built zlib; then
  src=$(source_of zlib zlib)
  # Debian's zlib source lacks the files its CMake build lists for Windows: compiled file by file.
  out="$deps/work/zlib"
  rm -rf "$out" && mkdir -p "$out"
  [ -f "$src/zconf.h" ] || cp "$src/zconf.h.included" "$src/zconf.h"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$src/$c.c" -o "$out/$c.o" -DHAVE_UNISTD_H -DHAVE_STDARG_H || exit 1
  done
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  done_with zlib
fi

if ! built libpng; then
  src=$(source_of libpng1.6 libpng1.6)
  cmake_library libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
  done_with libpng
fi

if ! built sdl2; then
  src=$(source_of libsdl2 libsdl2)
  cmake_library sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  done_with sdl2
fi

if ! built freetype; then
  src=$(source_of freetype freetype)
  # Its gzip reader uses the zlib above (its own copy would clash with it at the link).
  cmake_library freetype "$src" -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  done_with freetype
fi

if ! built sdl2_ttf; then
  src=$(source_of libsdl2-ttf libsdl2-ttf)
  cmake_library sdl2_ttf "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"
  done_with sdl2_ttf
fi

if ! built sdl2_mixer; then
  src=$(source_of libsdl2-mixer libsdl2-mixer)
  # The game hands the mixer its own sounds as raw samples: no file formats are needed.
  cmake_library sdl2_mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  done_with sdl2_mixer
fi

if ! built sqlite3; then
  src=$(source_of sqlite3 sqlite3)
  out="$deps/work/sqlite3"
  rm -rf "$out" && mkdir -p "$out"
  # SQLite's single-file source is made by its own build (with tclsh), then compiled on its own.
  (cd "$out" && "$src/configure" --disable-tcl >"$deps/work/sqlite3.log" 2>&1 && make sqlite3.c >>"$deps/work/sqlite3.log" 2>&1) ||
    { tail -n 40 "$deps/work/sqlite3.log" >&2; exit 1; }
  # One thread, no shared memory between processes, no loadable extensions: a page's save.
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$deps/work/sqlite3.log" 2>&1 || { tail -n 40 "$deps/work/sqlite3.log" >&2; exit 1; }
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$out/sqlite3.h" "$prefix/include/"
  done_with sqlite3
fi

# Header-only: copied so that the page's build sees no other header of the machine's.
if ! built headers; then
  rm -rf "$prefix/include/nlohmann"
  cp -r /usr/include/nlohmann "$prefix/include/"
  done_with headers
fi

log "ready: $prefix"
