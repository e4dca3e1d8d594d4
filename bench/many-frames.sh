#!/usr/bin/env bash
# Peak memory and time of info and frames on a GIF of many tiny frames:
# 1,000,000 frames of 1 x 1 pixel, each behind a graphic control block
# (23 MB, made by bench/make-block-heavy-gifs.py), against the bound of ten
# times the file's size plus 64 MB.
# Usage: bench/many-frames.sh [spinnaroo-cli] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/reading-peaks.sh
begin_reading_bench "${1:-}"
count=${2:-1000000}

/usr/bin/python3 bench/make-block-heavy-gifs.py "$work" "$count" >/dev/null
echo "$count frames"
measure_reading "$cli" "$work/tiny-frames.gif" "$work"
