#!/usr/bin/env bash
# A sound-effect recipe -> OGG. A recipe is one instruction a line ('#' starts a comment):
#   layer START EFFECT...                      sox synthesises from nothing: "synth 0.3 sine 440 fade ..."
#   speak START VOICE SPEED PITCH WORD EFFECT...   espeak-ng says WORD, then the sox effects shape it
#   final EFFECT...                            sox effects on the mix of every layer (once, optional)
# Each layer starts START seconds in. The layers are mixed (sox scales them so the sum cannot clip),
# the final effects run, then the result is trimmed of trailing silence and set to the effects'
# loudness (peaks limited under -1 dBFS).
# Usage: cook_sound.sh RECIPE OUT.ogg LISTEN_TOOL LUFS
set -euo pipefail
export SOX_OPTS=-R   # repeatable: seeded noise and dither, so a cook gives the same bytes every time
recipe=$1 out=$2 listen=$3 lufs=$4
rate=44100 ceiling_db=-2   # vorbis overshoots a peak by up to about 1 dB
f32=(-r $rate -c 1 -e floating-point -b 32)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$(dirname "$out")"

fail() { echo "error: $recipe:$line_no: $*" >&2; exit 1; }

layers=() final=() line_no=0
while IFS= read -r line || [ -n "$line" ]; do
  line_no=$((line_no + 1))
  line=${line%%#*}
  read -r -a w <<<"$line"
  [ ${#w[@]} -gt 0 ] || continue
  n=${#layers[@]}
  layer="$tmp/layer$n.wav"
  case ${w[0]} in
    layer)
      [ ${#w[@]} -ge 3 ] || fail "layer needs a start time and sox effects"
      sox -n "${f32[@]}" "$layer" "${w[@]:2}" pad "${w[1]}" 2>"$tmp/err" || fail "sox: $(cat "$tmp/err")"
      layers+=("$layer") ;;
    speak)
      [ ${#w[@]} -ge 6 ] || fail "speak needs START VOICE SPEED PITCH WORD"
      espeak-ng -v "${w[2]}" -s "${w[3]}" -p "${w[4]}" -w "$tmp/said.wav" "${w[5]}" || fail "espeak-ng failed"
      sox "$tmp/said.wav" "${f32[@]}" "$layer" "${w[@]:6}" pad "${w[1]}" 2>"$tmp/err" || fail "sox: $(cat "$tmp/err")"
      layers+=("$layer") ;;
    final)
      final=("${w[@]:1}") ;;
    *) fail "unknown instruction '${w[0]}' (layer, speak or final)" ;;
  esac
done <"$recipe"
[ ${#layers[@]} -gt 0 ] || { line_no=0; fail "no layer"; }

if [ ${#layers[@]} -eq 1 ]; then
  cp "${layers[0]}" "$tmp/mix.wav"
else
  inputs=()
  for l in "${layers[@]}"; do inputs+=("$l"); done
  sox -m "${inputs[@]}" "${f32[@]}" "$tmp/mix.wav"
fi
line_no=0
sox "$tmp/mix.wav" "${f32[@]}" "$tmp/shaped.wav" "${final[@]}" 2>"$tmp/err" || fail "final: $(cat "$tmp/err")"
# Cut the silent end (reverb dying below -60 dB), then one loudness for every effect.
sox "$tmp/shaped.wav" "${f32[@]}" "$tmp/cut.wav" reverse silence 1 0.005 -60d reverse
[ "$(soxi -s "$tmp/cut.wav")" -gt 441 ] || fail "the sound is silent or under 10 ms"
"$listen" --level "$lufs" $ceiling_db "$tmp/cut.wav" "$tmp/done.wav"
oggenc -Q --serial 1 -q 5 -o "$tmp/out.ogg" "$tmp/done.wav"
mv "$tmp/out.ogg" "$out"
