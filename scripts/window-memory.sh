#!/usr/bin/env bash
# The window's resident memory while the busiest hangar plays: twenty slots, eighteen airplanes on
# the track, the boost on. Starts a virtual X server, brings the save in, plays the real window for
# SECONDS (default 300) and prints its resident size every 30 s and at the end, in MiB.
#
#   scripts/window-memory.sh [BUILD_DIR] [SECONDS]      # BUILD_DIR defaults to build
#
# Needs Xvfb (scripts/setup.sh installs it). Two builds compare by running this once for each.
set -euo pipefail

build=${1:-build}
seconds=${2:-300}
game="$build/skyhangar"
[[ -x "$game" ]] || { echo "window-memory: no game at $game" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window-memory: Xvfb is not installed (scripts/setup.sh)" >&2; exit 1; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/skyhangar-memory-XXXXXX")
xvfb_pid="" game_pid=""
finish() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap finish EXIT

# The save: as bench/BenchGame.h seeds the busiest hangar, past the tutorial, with an hour of boost;
# a second of play writes it into the data folder the window then opens.
{
    printf 'set level int 33\nset maxAirplaneLevel int 30\nset curmoney text 123456789012\n'
    printf 'set GuidanceType text GuidanceThree/0\nset slidertime int 3600\n'
    for slot in $(seq 1 20); do
        flying=False
        ((slot <= 18)) && flying=True
        printf 'set GirdGrid%d text %d/%s\n' "$slot" $((slot + 10)) "$flying"
    done
    printf 'wait 1\n'
} >"$dir/seed.txt"
"$game" run "$dir/seed.txt" --data "$dir/data" >/dev/null

# The X server picks a free display number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 100); do
    read -r -t 0.1 display <&3 || true
    [[ -n "$display" ]] && break
done
exec 3<&-
[[ -n "$display" ]] || { echo "window-memory: Xvfb did not start" >&2; cat "$dir/xvfb.log" >&2; exit 1; }

DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$game" --data "$dir/data" >"$dir/game.log" 2>&1 &
game_pid=$!

resident() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status"; }
for ((t = 1; t <= seconds; ++t)); do
    sleep 1
    kill -0 "$game_pid" 2>/dev/null || { echo "window-memory: the game ended early" >&2; cat "$dir/game.log" >&2; exit 1; }
    ((t % 30 == 0 && t < seconds)) && echo "after ${t} s: resident $(resident) MiB"
done
echo "after ${seconds} s: resident $(resident) MiB"
