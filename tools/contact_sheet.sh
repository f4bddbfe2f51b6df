#!/usr/bin/env bash
# One PNG of every reference picture in tests/pictures/, each under its name, a row for each kind
# (the file name up to its first "_"); the controls at twice their size, the scenes as they are.
# Uses ImageMagick, which tools/setup.sh --test installs.
#   tools/contact_sheet.sh [OUT.png]     (default: build/reference_pictures.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/reference_pictures.png}
mkdir -p "$(dirname "$out")"
tiles=$(mktemp -d)
trap 'rm -rf "$tiles"' EXIT
rows=()
for kind in $(ls tests/pictures/*.png | xargs -n1 basename | cut -d_ -f1 | sort -u); do
  row=()
  for picture in tests/pictures/"$kind"_*.png; do
    name=$(basename "$picture" .png)
    scale=200%
    [[ $kind == scene ]] && scale=100%
    montage -label "$name" -pointsize 12 -background '#d8d8d8' -geometry +8+6 \
        \( "$picture" -filter point -resize "$scale" \) "$tiles/$name.png"
    row+=("$tiles/$name.png")
  done
  convert -background '#d8d8d8' "${row[@]}" -gravity north +append "$tiles/row_$kind.png"
  rows+=("$tiles/row_$kind.png")
done
convert -background '#d8d8d8' "${rows[@]}" -gravity west -append +repage "$out"
echo "$out"
