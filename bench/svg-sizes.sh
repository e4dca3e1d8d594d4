#!/usr/bin/env bash
# Sizes of the SVG files and HTML snippets: every pattern at 16, 32, 128 and
# 512 px, transparent and opaque, exact and smooth, raw and after gzip -9.
# Prints a Markdown table of the largest of the four variants in each cell and
# checks the goals: every SVG at most 1000 bytes gzipped, every SVG of a
# rotation but the rings at most 1200 bytes raw, every HTML snippet at most
# 2000 bytes raw. A motion (bounce, pulse, bars, grow-arc) draws each of its
# frames, so the raw SVG goal of a single turned drawing is not held to it. Usage: bench/svg-sizes.sh [path/to/spinnaroo-cli]
set -euo pipefail
cli="${1:-build/cli/spinnaroo-cli}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
patterns=(spokes spokes-half dots dots-half shrinking shrinking-half arcs arcs-half ring ring-half)
motions=(bounce pulse bars grow-arc)
sizes=(16 32 128 512)
failed=0

largest() { # format pattern size -> "raw gzipped" of the largest variant
  local raw=0 gz=0 r g
  for opaque in "" --opaque; do
    for smooth in "" --smooth; do
      "$cli" make -q --pattern "$2" --size "$3" --fore navy --back '#fdf6e3' $opaque $smooth \
        --format "$1" -o "$work/s"
      r=$(stat -c %s "$work/s")
      g=$(gzip -9 -c "$work/s" | wc -c)
      ((r > raw)) && raw=$r
      ((g > gz)) && gz=$g
    done
  done
  echo "$raw $gz"
}

echo "| pattern | SVG 16 px | SVG 32 px | SVG 128 px | SVG 512 px | HTML (largest) |"
echo "|---|---|---|---|---|---|"
for pattern in "${patterns[@]}" "${motions[@]}"; do
  row="| $pattern |"
  html=0
  for size in "${sizes[@]}"; do
    read -r raw gz < <(largest svg "$pattern" "$size")
    row+=" $raw / $gz |"
    if ((gz > 1000)); then echo "over 1000 bytes gzipped: $pattern $size px" >&2; failed=1; fi
    if [[ $pattern != ring* && " ${motions[*]} " != *" $pattern "* ]] && ((raw > 1200)); then echo "over 1200 bytes: $pattern $size px" >&2; failed=1; fi
    read -r hraw _ < <(largest html "$pattern" "$size")
    ((hraw > html)) && html=$hraw
  done
  if ((html > 2000)); then echo "HTML over 2000 bytes: $pattern" >&2; failed=1; fi
  echo "$row $html |"
done
exit $failed
