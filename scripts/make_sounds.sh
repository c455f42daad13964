#!/usr/bin/env bash
# Synthesises the creatures' combat voices into content/sounds/ (WAV, mono, 16-bit, 22,050 Hz)
# with sox. Run it after changing a sound here; the WAV files it writes are committed.
#   roar1..3.wav  the three combo grunts, each a little higher and longer than the last
#   cast.wav      the skill cast: a rising shimmer
#   hurt.wav      the creature hurt: a short falling yelp
set -euo pipefail

sounds="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/content/sounds"
out=(-r 22050 -c 1 -b 16)

grunt() {  # name, pitch (Hz), seconds
  sox -n "${out[@]}" "${sounds}/$1" synth "$3" sawtooth "$2" sawtooth "$(($2 + 3))" \
    brownnoise mix gain -9 lowpass 700 overdrive 8 fade 0.01 "$3" 0.12 gain -3
}

grunt roar1.wav 90 0.22
grunt roar2.wav 105 0.25
grunt roar3.wav 80 0.4
sox -n "${out[@]}" "${sounds}/cast.wav" synth 0.5 sine 300-1300 sine 450-1800 \
  tremolo 18 60 fade 0.02 0.5 0.2 vol 0.5
sox -n "${out[@]}" "${sounds}/hurt.wav" synth 0.3 square 320-120 gain -6 lowpass 1400 \
  fade 0.01 0.3 0.15 vol 0.5
