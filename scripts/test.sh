#!/usr/bin/env bash
# Builds Spinnaroo and runs every test, installing missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# The window tests render with the fonts and plugins the program runs with.
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$jobs"

# The raster and the codec again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSPINNAROO_SANITIZE=ON \
  -DSPINNAROO_BUILD_APP=OFF -DSPINNAROO_BUILD_BENCH=OFF
cmake --build build-sanitize -j"$jobs" --target test_platform test_lzw test_colour test_gif test_optimizer
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L 'platform|lzw|colour|gif|optimizer'

# The GIF reader under libFuzzer for a minute, seeded with the conformance files.
fuzz/run.sh 60
