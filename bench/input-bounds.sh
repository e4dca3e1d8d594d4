#!/usr/bin/env bash
# Peak memory and time where input has no natural end or a frame file must be
# written in place:
# - `info -` on a pipe of zeros (nothing of a GIF) and on a pipe of a small GIF
#   followed by 2 GB of zeros, against the same GIF + zeros as a file;
# - `frames --format bmp` of an 800-byte GIF declaring one 16384 x 16384 frame
#   of 256 colours (a 268 MB BMP) where the frame file already exists with a
#   second name, so that it is written in place.
# Usage: bench/input-bounds.sh [spinnaroo-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh time

source bench/release-cli.sh
cli=${1:-}
release_cli cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() { # LABEL COMMAND...
  local label=$1
  shift
  /usr/bin/time -f "$label: %e s wall, %U s user, %S s system, peak %M KB" "$@" >/dev/null 2>"$work/err" || true
  tail -n 1 "$work/err"
}

"$cli" make --size 32 --key '#ff00ff' -q -o "$work/small.gif"
measure "info - on endless zeros" sh -c "head -c 2G /dev/zero | '$cli' info -"
measure "info - on a GIF then 2 GB of zeros" sh -c "cat '$work/small.gif' /dev/zero | head -c 2G | '$cli' info -"
cat "$work/small.gif" > "$work/padded.gif"
truncate -s 2G "$work/padded.gif"
measure "info on the same bytes as a file" "$cli" info "$work/padded.gif"

# GIF89a with a 256-colour table and one 16384 x 16384 frame holding "clear, end".
/usr/bin/python3 - "$work/huge.gif" <<'PY'
import struct, sys
table = bytes(b for i in range(256) for b in (i, i, i))
frame = b"\x2c" + struct.pack("<4H", 0, 0, 16384, 16384) + b"\x00" + b"\x08\x03\x00\x03\x02\x00"
with open(sys.argv[1], "wb") as out:
    out.write(b"GIF89a" + struct.pack("<2H", 16384, 16384) + b"\xf7\x00\x00" + table + frame + b"\x3b")
PY
echo "huge.gif: $(stat -c %s "$work/huge.gif") bytes"
mkdir "$work/frames"
measure "frames --format bmp, a new frame file" "$cli" frames "$work/huge.gif" "$work/frames" --format bmp -q
ln "$work/frames/frame-000.bmp" "$work/second-name.bmp"
measure "frames --format bmp, over a frame file with a second name" \
  "$cli" frames "$work/huge.gif" "$work/frames" --format bmp -q
cmp "$work/frames/frame-000.bmp" "$work/second-name.bmp" && echo "both names hold the new BMP"
