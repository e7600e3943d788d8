#!/usr/bin/env bash
# One spoken line: text file -> espeak-ng -> trimmed, set to the narration's loudness -> OGG.
# Usage: cook_narration.sh VOICE SPEED PITCH TEXT_FILE OUT.ogg LABEL LISTEN_TOOL LUFS
set -euo pipefail
export SOX_OPTS=-R   # repeatable: seeded noise and dither, so a cook gives the same bytes every time
voice=$1 speed=$2 pitch=$3 text=$4 out=$5 label=$6 listen=$7 lufs=$8
ceiling_db=-2.5   # under the -1 dBFS the cooked file must keep; vorbis overshoots peaks

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$(dirname "$out")"

if ! espeak-ng -b 1 -v "$voice" -s "$speed" -p "$pitch" -w "$tmp/raw.wav" -f "$text"; then
  echo "error: espeak-ng failed on narration $label (voice $voice)" >&2
  exit 1
fi
# Trim silence at both ends (reverse, trim, reverse) and fade 5 ms against clicks.
sox "$tmp/raw.wav" "$tmp/trim.wav" silence 1 0.01 -55d reverse silence 1 0.01 -55d reverse
if [ "$(soxi -s "$tmp/trim.wav")" -lt 2205 ]; then
  echo "error: narration $label is silent or under 0.1 s once trimmed (text: $(cat "$text"))" >&2
  exit 1
fi
sox "$tmp/trim.wav" "$tmp/fade.wav" fade t 0.005 -0 0.005
# Every clip at one loudness, whatever the voice; the few peaks above the ceiling are limited.
# A buzzy low voice can overshoot by 3 dB once encoded: then the ceiling goes down by the excess.
for _ in 1 2 3; do
  "$listen" --level "$lufs" "$ceiling_db" "$tmp/fade.wav" "$tmp/norm.wav"
  oggenc -Q --serial 1 -q 3 -o "$tmp/out.ogg" "$tmp/norm.wav"
  peak=$(sox "$tmp/out.ogg" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
  ceiling_db=$(awk -v p="$peak" -v c="$ceiling_db" 'BEGIN { if (p <= -1) print "ok"; else printf "%.2f", c - (p + 1) - 0.5 }')
  [ "$ceiling_db" != ok ] || break
done
mv "$tmp/out.ogg" "$out"
