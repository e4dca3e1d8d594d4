#!/usr/bin/env bash
# Builds the GIF fuzzer with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz and runs it for SECONDS (default 60) on the conformance corpus.
# New inputs it finds go to build-fuzz/corpus; crashes to build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPINNAROO_BUILD_FUZZ=ON -DSPINNAROO_SANITIZE=ON -DSPINNAROO_BUILD_APP=OFF \
  -DSPINNAROO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_GifLoadFuzzer -j"$(nproc)"

mkdir -p "$build/corpus" "$build/findings"
seeds=(tests/data/corpus/{pygif,peterdn/gifs,libnsgif,afl})
[ -d tests/data/fuzz-regressions ] && seeds+=(tests/data/fuzz-regressions)
"$build/fuzz/fuzz_GifLoadFuzzer" "$build/corpus" "${seeds[@]}" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=16384 \
  -artifact_prefix="$build/findings/" -print_final_stats=1
