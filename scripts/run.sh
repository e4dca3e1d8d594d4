#!/usr/bin/env bash
# Builds the Spinnaroo window and starts it, installing missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# The test packages too: configuring the tree looks for them.
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target spinnaroo -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: start Spinnaroo from a desktop session (or under xvfb-run)." >&2
  exit 1
fi
exec build/app/spinnaroo "$@"
