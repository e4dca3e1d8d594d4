#!/usr/bin/env bash
# Bytes of the sprite sheet of every pattern (30-degree step, 12 frames; navy
# on transparency): the PNG at 32 px exact and smooth, at 32 px smooth painted
# at --scale 2, at 64 px smooth, the largest CSS, and the smooth APNG of 32 px
# beside them; as a Markdown table.
# Usage: bench/sprite-sizes.sh [spinnaroo-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/cli/spinnaroo-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bytes() { stat -c %s "$1"; }
echo "| pattern | 32 px exact | 32 px smooth | 32 px smooth, --scale 2 | 64 px smooth | CSS, largest | APNG 32 px smooth |"
echo "|---|---|---|---|---|---|---|"
for pattern in spokes spokes-half dots dots-half shrinking shrinking-half arcs arcs-half ring ring-half; do
  row="| $pattern |" css=0
  for options in "--size 32" "--size 32 --smooth" "--size 32 --smooth --scale 2" "--size 64 --smooth"; do
    # shellcheck disable=SC2086 # the options are words
    "$cli" make --pattern "$pattern" --fore navy $options -o "$work/s.css" -q
    row+=" $(bytes "$work/s.png") |"
    (( $(bytes "$work/s.css") > css )) && css=$(bytes "$work/s.css")
  done
  "$cli" make --pattern "$pattern" --fore navy --size 32 --smooth -o "$work/a.png" -q
  echo "$row $css | $(bytes "$work/a.png") |"
done
