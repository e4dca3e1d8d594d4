#!/usr/bin/env bash
# Sizes of optimised spinners (spinnaroo-cli make -O) against gifsicle -O3 run
# on the exact file of the same settings and key colour: ten patterns, 32, 128
# and 512 pixels, transparent and opaque, exact and smooth frames, as a
# Markdown table with totals. Then the time of optimising the 512 px ring,
# against the exact build, with hyperfine in alternating rounds.
# Usage: bench/optimize-vs-gifsicle.sh [rounds] [runs per round]
# CLI=path/to/spinnaroo-cli uses that build instead of a fresh Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
runs=${2:-10}

scripts/ensure-packages.sh gifsicle hyperfine
source bench/release-cli.sh
CLI=${CLI:-}
release_cli CLI

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
key=Fuchsia # no '#': hyperfine would read the rest of the line as a comment

echo "| pattern | size | background | frames | exact | gifsicle -O3 | ours | ours / gifsicle |"
echo "|---|---:|---|---|---:|---:|---:|---:|"
ours_total=0 gifsicle_total=0 larger=0 cases=0
for render in exact smooth; do
  render_flag=()
  [ "$render" = smooth ] && render_flag=(--smooth)
  for pattern in spokes spokes-half dots dots-half shrinking shrinking-half arcs arcs-half ring ring-half; do
    for size in 32 128 512; do
      for background in transparent opaque; do
        # A fixed key makes both files hold the same colours; opaque frames have none.
        background_flag=(--key "$key")
        [ "$background" = opaque ] && background_flag=(--opaque)
        settings=(--size "$size" --pattern "$pattern" "${background_flag[@]}" "${render_flag[@]}")
        "$CLI" make "${settings[@]}" -o "$work/exact.gif"
        "$CLI" make "${settings[@]}" -O -o "$work/ours.gif"
        gifsicle -O3 "$work/exact.gif" -o "$work/gifsicle.gif"
        exact=$(stat -c %s "$work/exact.gif")
        ours=$(stat -c %s "$work/ours.gif")
        theirs=$(stat -c %s "$work/gifsicle.gif")
        ours_total=$((ours_total + ours))
        gifsicle_total=$((gifsicle_total + theirs))
        cases=$((cases + 1))
        [ "$ours" -gt "$theirs" ] && larger=$((larger + 1))
        awk -v p="$pattern" -v s="$size" -v b="$background" -v r="$render" -v e="$exact" -v g="$theirs" -v o="$ours" \
          'BEGIN { printf "| %s | %d | %s | %s | %d | %d | %d | %.3f |\n", p, s, b, r, e, g, o, o / g }'
      done
    done
  done
done
awk -v o="$ours_total" -v g="$gifsicle_total" -v c="$cases" -v l="$larger" \
  'BEGIN { printf "| **total of %d cases** | | | | | %d | %d | %.3f |\n\n%d of %d cases larger than gifsicle -O3\n", c, g, o, o / g, l, c }'

exact_ring="$CLI make --size 512 --pattern ring --key $key -o $work/exact.gif"
optimised_ring="$CLI make --size 512 --pattern ring --key $key -O -o $work/ours.gif"
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 2 --runs "$runs" --export-csv "$work/round-$round.csv" --style none \
    -n exact "$exact_ring" -n optimised "$optimised_ring" >/dev/null
done
awk -F, 'FNR > 1 { sum[$1] += $2; count[$1]++ }
  END {
    exact = sum["exact"] / count["exact"]
    optimised = sum["optimised"] / count["optimised"]
    printf "512 px ring: exact %.1f ms, optimised %.1f ms: optimising costs %.2fx the exact build\n",
      exact * 1000, optimised * 1000, optimised / exact
  }' "$work"/round-*.csv
