#!/usr/bin/env bash
# SVG -> PNG at the size the SVG declares (its width/height are the pixels we want).
set -euo pipefail
src=$1 out=$2
mkdir -p "$(dirname "$out")"
if ! rsvg-convert --format=png --output="$out.tmp" "$src"; then
  rm -f "$out.tmp"
  echo "error: cannot cook $src (broken SVG?)" >&2
  exit 1
fi
mv "$out.tmp" "$out"
