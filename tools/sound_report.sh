#!/usr/bin/env bash
# Listening by numbers: length, peak and RMS of every cooked sound and tune, the seam of each
# loop (the last and first samples, the level either side), and a summary of the narration.
# Usage: sound_report.sh [COOKED_ASSETS_DIR]   (default build/assets)
set -euo pipefail
dir=${1:-build/assets}

levels() {  # FILE -> "length peak_dB rms_dB"
  local len
  len=$(soxi -D "$1")
  sox "$1" -n stats 2>&1 | awk -v len="$len" '/^Pk lev dB/ { pk = $4 } /^RMS lev dB/ { rms = $4 }
    END { printf "%7.3f s  peak %6.2f dB  RMS %6.2f dB", len, pk, rms }'
}

window_rms() {  # FILE START_SAMPLE SAMPLES -> RMS dB of the window
  sox "$1" -n trim "$2s" "$3s" stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'
}

echo "== Sounds"
for f in "$dir"/Sounds/*.ogg; do printf '%-18s %s\n' "$(basename "$f" .ogg)" "$(levels "$f")"; done

echo "== Music"
for f in "$dir"/Music/*.ogg; do
  printf '%-18s %s\n' "$(basename "$f" .ogg)" "$(levels "$f")"
  n=$(soxi -s "$f") w=2205   # 50 ms either side of the seam
  last=$(sox "$f" -t dat - trim "$((n - 2))s" | awk 'NR > 2 { printf "%+.4f/%+.4f ", $2, $3 }')
  first=$(sox "$f" -t dat - trim 0 2s | awk 'NR > 2 { printf "%+.4f/%+.4f ", $2, $3 }')
  printf '%-18s last two samples (L/R) %s| first two %s\n' "" "$last" "$first"
  printf '%-18s RMS of the last 50 ms %s dB, of the first 50 ms %s dB\n' "" \
    "$(window_rms "$f" $((n - w)) $w)" "$(window_rms "$f" 0 $w)"
done

if [ -d "$dir/Narrations" ]; then
  echo "== Narrations (per language: clips, shortest and longest length, lowest and highest peak)"
  for d in "$dir"/Narrations/*/; do
    for f in "$d"*.ogg; do
      printf '%s ' "$(soxi -D "$f")"
      sox "$f" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'
    done | awk -v code="$(basename "$d")" 'NR == 1 { lo = hi = $1; plo = phi = $2 }
      { if ($1 < lo) lo = $1; if ($1 > hi) hi = $1; if ($2 < plo) plo = $2; if ($2 > phi) phi = $2 }
      END { printf "%-3s %3d clips  %5.2f-%5.2f s  peak %6.2f..%6.2f dB\n", code, NR, lo, hi, plo, phi }'
  done
fi
