#!/usr/bin/env bash
# Builds the Spinnaroo window and starts it, installing missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# The test packages too: configuring the tree looks for them.
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # Without a display the window cannot open; the command line makes the same file.
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): making $PWD/default.gif" \
       "with the default settings through spinnaroo-cli instead of opening the window." >&2
  cmake --build build --target spinnaroo-cli -j"$(nproc)"
  exec build/cli/spinnaroo-cli make -o default.gif
fi
cmake --build build --target spinnaroo -j"$(nproc)"
exec build/app/spinnaroo "$@"
