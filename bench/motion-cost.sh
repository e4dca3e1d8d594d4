#!/usr/bin/env bash
# What a motion that is not a rotation costs against the rotation the seed
# draws: the growing arc against the ring, both smooth at 512 x 512 pixels with
# 12 frames, timed as whole processes with hyperfine. The goal is at most 1.5
# times the ring's time.
# Usage: bench/motion-cost.sh [runs]; SPINNAROO_CLI=path times that build instead of a Release one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}

scripts/ensure-packages.sh hyperfine

source bench/release-cli.sh
cli=${SPINNAROO_CLI:-}
release_cli cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hyperfine --warmup 2 --runs "$runs" --export-json "$work/times.json" \
  -n ring "$cli make -q --size 512 --pattern ring --smooth -o $work/ring.gif" \
  -n grow-arc "$cli make -q --size 512 --pattern grow-arc --smooth -o $work/grow-arc.gif"
python3 - "$work/times.json" <<'PY'
import json, sys
times = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ring, arc = times["ring"]["mean"], times["grow-arc"]["mean"]
print(f"grow-arc / ring: {arc / ring:.2f} (goal at most 1.50)")
PY
