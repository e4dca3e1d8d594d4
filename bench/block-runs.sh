#!/usr/bin/env bash
# Peak memory and time of info and frames on GIFs of one 1 x 1 frame with one
# long run of extension blocks in front of it or behind it (comments, empty
# comments, one comment of one-byte sub-blocks, graphic controls, application
# and plain-text blocks; bench/make-block-run-gifs.py), against the bound of
# ten times each file's size plus 64 MB.
# Usage: bench/block-runs.sh [spinnaroo-cli] [BLOCKS]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/reading-peaks.sh
begin_reading_bench "${1:-}"
blocks=${2:-5000000}

/usr/bin/python3 bench/make-block-run-gifs.py "$work/gifs" "$blocks" >/dev/null
echo "runs of $blocks blocks"
for file in "$work"/gifs/*.gif; do
  measure_reading "$cli" "$file" "$work"
done
