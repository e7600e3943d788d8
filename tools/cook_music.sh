#!/usr/bin/env bash
# A tune -> General MIDI -> fluidsynth -> a seamless OGG loop.
# The render runs past the loop end so notes and reverb die away naturally; that tail is mixed
# back onto the start, so the loop's end flows into its start as it would in the song.
# With "once" after the soundfont the tune is a one-shot sound instead (a key's note, a jingle):
# rendered through its tail, the silent end trimmed, set to the effects' loudness.
# Usage: cook_music.sh TUNE_TOOL SRC.tune OUT.ogg SOUNDFONT LISTEN_TOOL MUSIC_LUFS EFFECT_LUFS [once]
set -euo pipefail
export SOX_OPTS=-R   # repeatable: seeded noise and dither, so a cook gives the same bytes every time
tool=$1 src=$2 out=$3 soundfont=$4 listen=$5 music_lufs=$6 effect_lufs=$7 mode=${8:-loop}
rate=44100 ceiling_db=-2   # vorbis overshoots a peak by up to about 1 dB

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$(dirname "$out")"

read -r loop_seconds _tail < <("$tool" "$src" "$tmp/song.mid") || exit 1
fluidsynth -ni -q -g 1.0 -F "$tmp/render.wav" -r $rate "$soundfont" "$tmp/song.mid"

if [ "$mode" = once ]; then
  sox "$tmp/render.wav" "$tmp/cut.wav" reverse silence 1 0.005 -60d reverse
  [ "$(soxi -s "$tmp/cut.wav")" -gt 441 ] || { echo "error: $src renders silent" >&2; exit 1; }
  "$listen" --level "$effect_lufs" $ceiling_db "$tmp/cut.wav" "$tmp/done.wav"
  oggenc -Q --serial 1 -q 5 -o "$tmp/out.ogg" "$tmp/done.wav"
  mv "$tmp/out.ogg" "$out"
  exit 0
fi

loop=$(awk -v s="$loop_seconds" -v r=$rate 'BEGIN { printf "%d", s * r + 0.5 }')
rendered=$(soxi -s "$tmp/render.wav")
if [ "$rendered" -lt "$loop" ]; then
  echo "error: $src rendered $rendered samples, shorter than its loop of $loop" >&2
  exit 1
fi
if [ $((rendered - loop)) -ge "$loop" ]; then
  echo "error: $src has a tail longer than its loop; shorten its tail line" >&2
  exit 1
fi
# Floats in between, so the fold cannot clip before the final level is set.
f32=(-e floating-point -b 32)
sox "$tmp/render.wav" "${f32[@]}" "$tmp/head.wav" trim 0 "${loop}s"
sox "$tmp/render.wav" "${f32[@]}" "$tmp/tail.wav" trim "${loop}s"
sox -m -v 0.5 "$tmp/head.wav" -v 0.5 "$tmp/tail.wav" "${f32[@]}" "$tmp/folded.wav" trim 0 "${loop}s"
# One loudness for every tune; far under the ceiling, so the limiter leaves the seam alone.
"$listen" --level "$music_lufs" $ceiling_db "$tmp/folded.wav" "$tmp/loop.wav"
oggenc -Q --serial 1 -q 4 -o "$tmp/out.ogg" "$tmp/loop.wav"
mv "$tmp/out.ogg" "$out"
