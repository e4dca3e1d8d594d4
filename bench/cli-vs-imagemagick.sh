#!/usr/bin/env bash
# spinnaroo-cli against ImageMagick drawing the same 512 x 512 ring spinner and
# against the Pillow script bench/pillow_ring.py, all timed as whole processes
# with hyperfine, in alternating rounds.
# Usage: bench/cli-vs-imagemagick.sh [rounds] [runs per round]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
runs=${2:-5}

scripts/ensure-packages.sh imagemagick hyperfine python3-pil
# Debian's ImageMagick 6; the name alone may find another program earlier in PATH.
convert=/usr/bin/convert

source bench/release-cli.sh
cli=
release_cli cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The ring pattern at 512 pixels, 30 degrees a step: per frame 72 wedges of 5
# degrees on radius 230 fading from white (trailing) to black (leading), a cap
# disk of radius 51 at both ends of the band, and the centre disk of radius 128.
awk 'BEGIN {
  pi = atan2(0, -1); c = 256; r = 230; cap = 51
  for (frame = 0; frame < 12; frame++) {
    start = frame * 30 - 90
    draw = ""
    for (i = 0; i < 72; i++) {
      phi = start - (71 - i) * 5
      grey = 255 + int(-255 * i / 71)
      a = phi / 180 * pi; b = (phi + 5) / 180 * pi
      draw = draw sprintf("fill rgb(%d,%d,%d) path '\''M %d,%d L %.3f,%.3f A %d,%d 0 0,1 %.3f,%.3f Z'\'' ",
                          grey, grey, grey, c, c, c + r * cos(a), c + r * sin(a), r, r, c + r * cos(b), c + r * sin(b))
      if (i == 0 || i == 71)
        draw = draw sprintf("circle %.3f,%.3f %.3f,%.3f ", c + 0.7 * c * cos(a), c + 0.7 * c * sin(a),
                            c + 0.7 * c * cos(a) + cap, c + 0.7 * c * sin(a))
    }
    print draw "fill white circle 256,256 384,256"
  }
}' >"$work/frames.mvg"

args=(-size 512x512 +antialias -delay 7 -dispose background)
while IFS= read -r frame; do
  args+=("(" xc:white -draw "$frame" ")")
done <"$work/frames.mvg"
args+=(-loop 0 "$work/imagemagick.gif")
printf '%q ' "$convert" "${args[@]}" >"$work/imagemagick.sh"

spinnaroo="$cli make --size 512 --pattern ring -o $work/spinnaroo.gif"
imagemagick="bash $work/imagemagick.sh"
pillow="/usr/bin/python3 bench/pillow_ring.py $work/pillow.gif"

# Every run writes a new file, as the peers do: replacing an existing file
# costs spinnaroo-cli an fsync (an interrupted save must leave the old file or
# the whole new one), timed on its own at the end.
for round in $(seq "$rounds"); do
  hyperfine --warmup 1 --runs "$runs" --export-csv "$work/round-$round.csv" --prepare "rm -f $work/*.gif" \
    -n spinnaroo-cli "$spinnaroo" -n pillow "$pillow" -n imagemagick "$imagemagick"
done
hyperfine --warmup 1 --runs "$runs" -n "spinnaroo-cli replacing its file" "$spinnaroo"

# Mean seconds of each command over all rounds, and the ratios.
awk -F, 'FNR > 1 { sum[$1] += $2; count[$1]++ }
  END {
    cli = sum["spinnaroo-cli"] / count["spinnaroo-cli"]
    im = sum["imagemagick"] / count["imagemagick"]
    pil = sum["pillow"] / count["pillow"]
    printf "spinnaroo-cli %.1f ms, Pillow %.1f ms, ImageMagick %.1f ms\n", cli * 1000, pil * 1000, im * 1000
    printf "spinnaroo-cli is %.1fx faster than Pillow and %.0fx faster than ImageMagick\n", pil / cli, im / cli
  }' "$work"/round-*.csv
