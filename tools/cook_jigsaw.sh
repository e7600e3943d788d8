#!/usr/bin/env bash
# A jigsaw cut file -> its pieces' masks and outlines, board lines and size symbols (PNG) and
# their JSON indexes, in OUT_DIR (replaced whole, so a size taken out leaves nothing behind).
# Usage: cook_jigsaw.sh CUT_TOOL SRC.cut OUT_DIR
set -euo pipefail
tool=$1 src=$2 out=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$tool" "$src" "$tmp/cut"
while IFS= read -r -d '' svg; do
  if ! rsvg-convert --format=png --output="${svg%.svg}.png" "$svg"; then
    echo "error: cannot draw $svg, cut from $src" >&2
    exit 1
  fi
  rm "$svg"
done < <(find "$tmp/cut" -name '*.svg' -print0)
rm -rf "$out"
mkdir -p "$(dirname "$out")"
mv "$tmp/cut" "$out"
