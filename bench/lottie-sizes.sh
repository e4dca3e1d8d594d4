#!/usr/bin/env bash
# Bytes of the Lottie file of every pattern at 16, 32, 128, 512 and 4096 px,
# 30-degree step (the most elements), transparent and opaque, as a Markdown
# table: the largest of each pattern over its sizes, and the largest of all.
# Usage: bench/lottie-sizes.sh [spinnaroo-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/cli/spinnaroo-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sizes=(16 32 128 512 4096)
header="| pattern |" rule="|---|"
for size in "${sizes[@]}"; do header+=" $size px |" rule+="---|"; done
echo "$header opaque, largest |"
echo "$rule---|"
largest_all=0
for pattern in spokes spokes-half dots dots-half shrinking shrinking-half arcs arcs-half ring ring-half; do
  row="| $pattern |"
  largest_opaque=0
  for size in "${sizes[@]}"; do
    "$cli" make --pattern "$pattern" --size "$size" --fore crimson --key '#00ff00' -o "$work/t.json" -q
    "$cli" make --pattern "$pattern" --size "$size" --fore crimson --opaque -o "$work/o.json" -q
    t=$(stat -c %s "$work/t.json") o=$(stat -c %s "$work/o.json")
    row+=" $t |"
    (( o > largest_opaque )) && largest_opaque=$o
    (( t > largest_all )) && largest_all=$t
    (( o > largest_all )) && largest_all=$o
  done
  echo "$row $largest_opaque |"
done
echo
echo "largest file: $largest_all bytes"
