# Sourced by the bench scripts that weigh reading a GIF, from the top of the tree.
source bench/release-cli.sh

# begin_reading_bench [CLI]: makes sure /usr/bin/time is there, sets $cli to
# CLI or else to a Release build, and $work to a scratch folder removed on exit.
begin_reading_bench() {
  scripts/ensure-packages.sh time
  cli=${1:-}
  release_cli cli
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# measure_reading CLI FILE WORK: prints FILE's size and the bound of ten times
# its size plus 64 MB, then the time and peak memory of `info FILE` and of
# `frames FILE WORK/out --format bmp` (the frame files are removed after).
measure_reading() {
  local cli=$1 file=$2 work=$3
  local size
  size=$(stat -c %s "$file")
  echo "$(basename "$file"): $size bytes; bound $(( (10 * size) / 1024 + 65536 )) KB"
  # Both on standard output, in order.
  {
    /usr/bin/time -f "  info: %e s wall, %U s user, %S s system, peak %M KB" "$cli" info "$file" >/dev/null
    /usr/bin/time -f "  frames --format bmp: %e s wall, %U s user, %S s system, peak %M KB" \
      "$cli" frames "$file" "$work/out" --format bmp >/dev/null
  } 2>&1
  rm -rf "$work/out"
}
