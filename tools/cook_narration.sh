#!/usr/bin/env bash
# One spoken line: text file -> espeak-ng -> trimmed, set to the narration's loudness -> OGG.
# Usage: cook_narration.sh VOICE SPEED PITCH TEXT_FILE OUT.ogg LABEL LISTEN_TOOL LUFS
set -euo pipefail
export SOX_OPTS=-R   # repeatable: seeded noise and dither, so a cook gives the same bytes every time
voice=$1 speed=$2 pitch=$3 text=$4 out=$5 label=$6 listen=$7 lufs=$8
ceiling_db=-2.5   # vorbis overshoots a peak by up to about 1 dB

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
"$listen" --level "$lufs" $ceiling_db "$tmp/fade.wav" "$tmp/norm.wav"
oggenc -Q --serial 1 -q 3 -o "$tmp/out.ogg" "$tmp/norm.wav"
mv "$tmp/out.ogg" "$out"
