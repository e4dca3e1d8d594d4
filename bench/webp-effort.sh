#!/usr/bin/env bash
# Time and bytes of `spinnaroo-cli make --format webp` at every libwebp effort
# (0 to 9) over the ring and the spokes at 32, 128 and 512 pixels. Each time
# is the least CPU time of RUNS whole runs (default 5), in ms; EDGES is exact
# (default) or smooth.
#
#   bench/webp-effort.sh [CLI] [RUNS] [EDGES]
set -euo pipefail
cli=$(realpath "${1:-build/cli/spinnaroo-cli}")
runs=${2:-5}
edges=${3:-exact}
smooth=()
[[ $edges == smooth ]] && smooth=(--smooth)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The least CPU time (user + system) of $runs runs of the command, in ms: on
# a shared machine wall times swing with the load, CPU times much less.
best_ms() {
  /usr/bin/python3 - "$runs" "$@" <<'PY'
import resource, subprocess, sys
runs, command = int(sys.argv[1]), sys.argv[2:]
best = None
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    ms = (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000
    best = ms if best is None else min(best, ms)
print(round(best))
PY
}

printf '| %s | size |' "$edges"
for effort in 0 1 2 3 4 5 6 7 8 9; do printf ' %s |' "$effort"; done
printf '\n|---|---|'
for effort in 0 1 2 3 4 5 6 7 8 9; do printf -- '---|'; done
printf '\n'
for pattern in ring spokes; do
  for size in 32 128 512; do
    printf '| %s | %s |' "$pattern" "$size"
    for effort in 0 1 2 3 4 5 6 7 8 9; do
      file="$work/$pattern-$size-$effort.webp"
      ms=$(best_ms "$cli" make -q --pattern "$pattern" --size "$size" "${smooth[@]}" --effort "$effort" -o "$file")
      printf ' %s ms, %s B |' "$ms" "$(stat -c %s "$file")"
    done
    printf '\n'
  done
done
