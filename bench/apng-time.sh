#!/usr/bin/env bash
# Wall and CPU time of `spinnaroo-cli make --format apng` with two builds of
# the command line, run in turn by hyperfine in the same run, over the ring
# and the spokes at 32, 128 and 512 pixels, exact and smooth (black on
# transparency, 30-degree step); then the bytes of both builds' files over
# every pattern at those sizes and edges, and whether they are the same.
#
#   bench/apng-time.sh OLD_CLI NEW_CLI [RUNS]
#
# RUNS (default 10) is the number of timed runs of each command.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 OLD_CLI NEW_CLI [RUNS]" >&2; exit 2; }
old_cli=$(realpath "$1")
new_cli=$(realpath "$2")
runs=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "wall ms (user + system ms)" of a hyperfine JSON result, means over the runs.
times_of() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import json, sys
result = json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]
print(f'{result["mean"] * 1000:.0f} ms ({(result["user"] + result["system"]) * 1000:.0f} ms)')
PY
}

echo '| spinner | before: wall (CPU) | after: wall (CPU) |'
echo '|---|---|---|'
for pattern in ring spokes; do
  for size in 32 128 512; do
    for edges in exact smooth; do
      smooth=""
      [[ $edges == smooth ]] && smooth="--smooth"
      args="make -q --pattern $pattern --size $size $smooth --key '#ff00ff' --format apng"
      hyperfine -N -w 2 -r "$runs" --export-json "$work/times.json" \
        "$old_cli $args -o $work/old.png" "$new_cli $args -o $work/new.png" >/dev/null
      echo "| $pattern $size px $edges | $(times_of "$work/times.json" 0) | $(times_of "$work/times.json" 1) |"
    done
  done
done

echo
echo '| pattern | size | edges | before, bytes | after, bytes | same bytes |'
echo '|---|---|---|---|---|---|'
for pattern in 0 1 2 3 4 5 6 7 8 9 10 11 12 13; do
  for size in 32 128 512; do
    for edges in exact smooth; do
      smooth=()
      [[ $edges == smooth ]] && smooth=(--smooth)
      args=(make -q --pattern "$pattern" --size "$size" "${smooth[@]}" --key '#ff00ff' --format apng)
      "$old_cli" "${args[@]}" -o "$work/old.png"
      "$new_cli" "${args[@]}" -o "$work/new.png"
      same=no
      cmp -s "$work/old.png" "$work/new.png" && same=yes
      echo "| $pattern | $size | $edges | $(stat -c %s "$work/old.png") | $(stat -c %s "$work/new.png") | $same |"
    done
  done
done
