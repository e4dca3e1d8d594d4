#!/usr/bin/env bash
# Peak memory and time of info and frames on a GIF of many tiny frames:
# 1,000,000 frames of 1 x 1 pixel, each behind a graphic control block
# (23 MB, made by bench/make-block-heavy-gifs.py), against the bound of ten
# times the file's size plus 64 MB.
# Usage: bench/many-frames.sh [spinnaroo-cli] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh time

source bench/release-cli.sh
cli=${1:-}
release_cli cli
count=${2:-1000000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 bench/make-block-heavy-gifs.py "$work" "$count" >/dev/null
file=$work/tiny-frames.gif
size=$(stat -c %s "$file")
echo "tiny-frames.gif: $count frames, $size bytes; bound $(( (10 * size) / 1024 + 65536 )) KB"
/usr/bin/time -f "  info: %e s wall, %U s user, %S s system, peak %M KB" "$cli" info "$file" >/dev/null
/usr/bin/time -f "  frames --format bmp: %e s wall, %U s user, %S s system, peak %M KB" \
  "$cli" frames "$file" "$work/out" --format bmp >/dev/null
