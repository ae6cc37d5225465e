#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, Clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one from the seed corpus in fuzz/corpus/.
#
#   scripts/fuzz.sh [SECONDS]        every target for SECONDS (default 20: a minute in all, as CI runs it)
#   scripts/fuzz.sh SECONDS TARGET   one target (money, saved_values, script)
#
# New inputs that reach new code go to build-fuzz/corpus/TARGET (kept between runs, never into the
# repository); a crash leaves its input in build-fuzz/ and stops with a non-zero status. To keep an
# input as a seed, copy it into fuzz/corpus/TARGET/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
targets=(money saved_values script)
if (($# >= 2)); then targets=("$2"); fi
build=${SKYHANGAR_FUZZ_BUILD:-"$root/build-fuzz"}
jobs=${SKYHANGAR_JOBS:-$(nproc 2>/dev/null || echo 2)}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing (Debian package clang; scripts/setup.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  echo "fuzz: $t for ${seconds}s"
  log="$build/fuzz_$t.log"
  status=0
  (cd "$build" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "./fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "corpus/$t" "$root/fuzz/corpus/$t" >"$log" 2>&1) || status=$?
  grep -E "^stat::number_of_executed_units|Done [0-9]+ runs" "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -E "runtime error|ERROR|SUMMARY|Test unit written|^    #[0-9]" "$log" | head -30 >&2
    echo "fuzz: $t found a fault (status $status); the whole report is $log" >&2
    exit 1
  fi
done
echo "fuzz: every target ran clean"
