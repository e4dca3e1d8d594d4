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
        echo "$pattern $size $background $render $exact $theirs $ours" | tee -a "$work/sizes" |
          awk '{ printf "| %s | %d | %s | %s | %d | %d | %d | %.3f |\n", $1, $2, $3, $4, $5, $6, $7, $7 / $6 }'
      done
    done
  done
done
awk '{ g[$4] += $6; o[$4] += $7; g["all"] += $6; o["all"] += $7; cases++
       if ($7 > $6) { larger++; if ($7 / $6 > most) most = $7 / $6 } }
  END {
    printf "| **total of %d cases** | | | | | %d | %d | %.3f |\n\n", cases, g["all"], o["all"], o["all"] / g["all"]
    printf "exact frames %.4fx, smooth frames %.4fx gifsicle -O3; ", o["exact"] / g["exact"], o["smooth"] / g["smooth"]
    if (larger) printf "%d of %d cases larger, by at most %.1f %%\n", larger, cases, (most - 1) * 100
    else printf "no case larger\n"
  }' "$work/sizes"

exact_ring="$CLI make --size 512 --pattern ring --key $key -o $work/exact.gif"
optimised_ring="$CLI make --size 512 --pattern ring --key $key -O -o $work/ours.gif"
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 2 --runs "$runs" --export-csv "$work/round-$round.csv" --style none \
    -n exact "$exact_ring" -n optimised "$optimised_ring" >/dev/null
done
# Columns: command, mean, stddev, median, user, system, min, max (seconds).
awk -F, 'FNR > 1 { wall[$1] += $2; cpu[$1] += $5 + $6; count[$1]++ }
  END {
    exact = wall["exact"] / count["exact"]; optimised = wall["optimised"] / count["optimised"]
    exactCpu = cpu["exact"] / count["exact"]; optimisedCpu = cpu["optimised"] / count["optimised"]
    printf "512 px ring: exact %.1f ms, optimised %.1f ms wall: optimising costs %.2fx the exact build\n",
      exact * 1000, optimised * 1000, optimised / exact
    printf "CPU time (user + system): exact %.1f ms, optimised %.1f ms: %.2fx\n",
      exactCpu * 1000, optimisedCpu * 1000, optimisedCpu / exactCpu
  }' "$work"/round-*.csv
