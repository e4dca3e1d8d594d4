#!/usr/bin/env bash
# Peak memory and time of info and frames on small files that declare far more
# pixels than they hold: a 35-byte file declaring one 16384 x 16384 frame, and
# a 150 KB file of 10,000 frames of 100 x 100, each frame two pixels of data.
# Usage: bench/small-file-bounds.sh [spinnaroo-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh time

source bench/release-cli.sh
cli=${1:-}
release_cli cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# GIF89a, a black-and-white table, then FRAMES frames of SIZE x SIZE, each
# "clear, 1, 1" and the end of its data.
sparse_gif() { # SIZE FRAMES FILE
  /usr/bin/python3 - "$@" <<'PY'
import struct, sys
size, frames, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
frame = b"\x2c" + struct.pack("<4H", 0, 0, size, size) + b"\x00" + b"\x02\x02\x4c\x00\x00"
with open(path, "wb") as out:
    out.write(b"GIF89a" + struct.pack("<2H", size, size) + b"\x80\x00\x00" + b"\x00\x00\x00\xff\xff\xff")
    out.write(frame * frames + b"\x3b")
PY
}

sparse_gif 16384 1 "$work/huge-frame.gif"
sparse_gif 100 10000 "$work/many-frames.gif"

for file in huge-frame many-frames; do
  echo "$file.gif: $(stat -c %s "$work/$file.gif") bytes"
  for command in info frames; do
    rm -rf "$work/out"
    args=("$work/$file.gif")
    [ "$command" = frames ] && args+=("$work/out" --format bmp)
    /usr/bin/time -f "  $command: %e s wall, %U s user, %S s system, peak %M KB" \
      "$cli" "$command" "${args[@]}" >/dev/null
  done
done
