#!/usr/bin/env bash
# Makes the same table of spinners with two builds of spinnaroo-cli and compares
# every output byte for byte: GIF (exact, smooth, opaque, optimised), APNG, WebP,
# SVG, and the frames the frames command writes (PNG and BMP) from each GIF.
#
#   tests/output-identity.sh [--skip FORMAT,...] [--keep DIR] OLD_CLI NEW_CLI
#
# FORMAT is gif, apng, webp, svg or frames. Prints one line for each difference
# and a summary; exits 1 when any output differs or one build fails where the
# other does not, 2 on bad usage.
set -euo pipefail

usage() {
  echo "usage: $0 [--skip gif,apng,webp,svg,frames] [--keep DIR] OLD_CLI NEW_CLI" >&2
  exit 2
}

skip=","
keep=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --skip) [[ $# -ge 2 ]] || usage; skip=",$2,"; shift 2 ;;
    --keep) [[ $# -ge 2 ]] || usage; keep="$2"; shift 2 ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) break ;;
  esac
done
[[ $# -eq 2 ]] || usage
old_cli=$(realpath "$1")
new_cli=$(realpath "$2")
for cli in "$old_cli" "$new_cli"; do
  [[ -x "$cli" ]] || { echo "$0: not an executable: $cli" >&2; exit 2; }
done

if [[ -n "$keep" ]]; then
  work="$keep"
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

skipped() { [[ "$skip" == *",$1,"* ]]; }

compared=0
differing=0
failures=0

# Runs one make with both builds and compares the files; the frames of a GIF
# are compared too unless skipped.
compare_make() {
  local name="$1" format="$2"
  shift 2
  local extension="$format"
  [[ "$format" == apng ]] && extension=png
  local old="$work/old/$name.$extension" new="$work/new/$name.$extension"
  local old_status=0 new_status=0
  "$old_cli" make -q --format "$format" -o "$old" "$@" 2>"$work/old/$name.err" || old_status=$?
  "$new_cli" make -q --format "$format" -o "$new" "$@" 2>"$work/new/$name.err" || new_status=$?
  if [[ $old_status -ne $new_status ]]; then
    echo "EXIT $name: old $old_status, new $new_status ($*)"
    failures=$((failures + 1))
    return
  fi
  [[ $old_status -eq 0 ]] || return 0
  compared=$((compared + 1))
  if ! cmp -s "$old" "$new"; then
    echo "DIFF $name.$extension ($*)"
    differing=$((differing + 1))
  fi
  if [[ "$format" == gif ]] && ! skipped frames; then
    compare_frames "$name" "$old"
  fi
}

# Decodes the reference GIF with both builds and compares every frame file.
compare_frames() {
  local name="$1" gif="$2" kind
  for kind in png bmp; do
    local old_dir="$work/old/$name-$kind" new_dir="$work/new/$name-$kind"
    "$old_cli" frames "$gif" "$old_dir" --format "$kind" -q
    "$new_cli" frames "$gif" "$new_dir" --format "$kind" -q
    compared=$((compared + 1))
    if ! diff -rq "$old_dir" "$new_dir" >/dev/null; then
      echo "DIFF $name frames as $kind"
      differing=$((differing + 1))
    fi
  done
}

mkdir -p "$work/old" "$work/new"

sizes=(8 17 32 48 64 100 128 33 96 256)
msecs=(20 75 100 40 65535 33)
colours=("Black White" "Navy #ffffff" "#c00 #333" "orange Cream" "Teal Silver" "#123456 #fedcba" "Purple Yellow" "White Black")
keys=("#ff00ff" "#00ff00" "#010203" "#fe00fe")

row=0
for pattern in 0 1 2 3 4 5 6 7 8 9; do
  for deg in 30 45 60; do
    size=${sizes[$((row % ${#sizes[@]}))]}
    msec=${msecs[$((row % ${#msecs[@]}))]}
    read -r fore back <<<"${colours[$((row % ${#colours[@]}))]}"
    key=${keys[$((row % ${#keys[@]}))]}
    row=$((row + 1))
    base=(--size "$size" --msec "$msec" --deg "$deg" --pattern "$pattern" --fore "$fore" --back "$back")
    id="p$pattern-d$deg-s$size"
    if ! skipped gif; then
      compare_make "$id-exact" gif "${base[@]}" --key "$key"
      compare_make "$id-smooth" gif "${base[@]}" --key "$key" --smooth
      compare_make "$id-opaque" gif "${base[@]}" --opaque
      compare_make "$id-opaque-smooth" gif "${base[@]}" --opaque --smooth
      compare_make "$id-optimised" gif "${base[@]}" --key "$key" -O
      compare_make "$id-optimised-smooth-opaque" gif "${base[@]}" --opaque --smooth -O
    fi
    for format in apng webp; do
      skipped "$format" && continue
      compare_make "$id-$format" "$format" "${base[@]}"
      compare_make "$id-$format-smooth" "$format" "${base[@]}" --smooth
      compare_make "$id-$format-opaque" "$format" "${base[@]}" --opaque
      compare_make "$id-$format-opaque-smooth" "$format" "${base[@]}" --opaque --smooth
    done
    if ! skipped svg; then
      compare_make "$id-svg" svg "${base[@]}"
      compare_make "$id-svg-opaque" svg "${base[@]}" --opaque
    fi
  done
done

# A few large ones, where the frames are split into bands and jobs.
for pattern in 0 5 8; do
  base=(--size 512 --pattern "$pattern" --fore Navy --back White)
  skipped gif || compare_make "large-p$pattern-gif" gif "${base[@]}" --key "#ff00ff" --smooth -O
  skipped apng || compare_make "large-p$pattern-apng" apng "${base[@]}" --smooth
  skipped webp || compare_make "large-p$pattern-webp" webp "${base[@]}"
done

echo "output identity: $compared outputs compared, $differing differ, $failures exit differently (skipped:${skip//,/ })"
[[ $differing -eq 0 && $failures -eq 0 ]]
