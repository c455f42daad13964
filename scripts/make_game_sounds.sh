#!/usr/bin/env bash
# Synthesises the game's sound set and its two music loops into content/sounds/ (WAV, mono,
# 16-bit, 22,050 Hz) with sox and espeak-ng. Run it after changing a sound here; the WAV files
# it writes are committed, so the game and its tests need neither tool.
#   wood_crash.wav     a fence splintering: a crack, a thump and a rattle of boards
#   barrel_clang.wav   a barrel's iron hoops: a dull knock and a ringing of inharmonic partials
#   tree_fall.wav      a trunk creaking over, then the crash and rustle of the crown
#   step.wav           the creature's heavy footfall
#   cry.wav            a person's frightened cry
#   whistle.wav        the police whistle: a short blast and a long trilled one
#   hit.wav            a blow landing
#   power.wav          the power attack: a rising whoosh and a deep boom
#   click.wav          the interface click, 0.1 s
#   success.wav        the mission-complete sting: a bright rising arpeggio
#   failure.wav        the mission-failed sting: a sagging brass fall
#   music_menu.wav     the menus' loop: 16 s, easy-going, 120 beats a minute
#   music_level.wav    the levels' loop: 16 s, driving, 120 beats a minute
set -euo pipefail

sounds="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/content/sounds"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
out=(-r 22050 -c 1 -b 16)
# Warnings about clipping in the intermediate files are expected: every sound is brought
# back to its level by the last step, which first leaves room (gain -10) and ends with norm.
sox() { command sox -R -V1 "$@"; }

# Mixes the WAVs after the output name into it, each input at the volume before its name.
mix() {  # out, [vol file]...
  local target="$1"
  shift
  local inputs=()
  while [[ $# -gt 0 ]]; do
    inputs+=(-v "$1" "$2")
    shift 2
  done
  sox -G -m "${inputs[@]}" "${out[@]}" "${target}"
}

# ---- Smashes -------------------------------------------------------------------------------

sox -n "${out[@]}" "${work}/crack.wav" synth 0.06 whitenoise highpass 1800 fade 0 0.06 0.05
sox -n "${out[@]}" "${work}/thump.wav" synth 0.25 sine 110-45 fade 0 0.25 0.2
sox -n "${out[@]}" "${work}/boards.wav" synth 0.5 brownnoise tremolo 23 85 \
  bandpass 900 1.2q fade 0 0.5 0.42 pad 0.03
mix "${work}/wood.wav" 0.9 "${work}/crack.wav" 0.8 "${work}/thump.wav" 1.6 "${work}/boards.wav"
sox "${work}/wood.wav" "${out[@]}" "${sounds}/wood_crash.wav" gain -10 reverb 20 50 30 norm -3

partials=()
for hz in 412 1131 1873 2617 3390; do
  sox -n "${out[@]}" "${work}/ring${hz}.wav" synth 0.9 sine "${hz}" fade q 0.002 0.9 0.88
  partials+=(0.3 "${work}/ring${hz}.wav")
done
sox -n "${out[@]}" "${work}/knock.wav" synth 0.12 brownnoise lowpass 600 fade 0 0.12 0.1
mix "${work}/barrel.wav" 1.2 "${work}/knock.wav" 0.9 "${work}/thump.wav" "${partials[@]}"
sox "${work}/barrel.wav" "${out[@]}" "${sounds}/barrel_clang.wav" gain -10 tremolo 7 20 \
  reverb 30 50 40 norm -3

sox -n "${out[@]}" "${work}/creak.wav" synth 0.7 sawtooth 70-130 tremolo 16 70 \
  bandpass 700 2q fade 0.1 0.7 0.15
sox -n "${out[@]}" "${work}/fall.wav" synth 1.0 brownnoise lowpass 900 fade 0.01 1.0 0.8 pad 0.6
sox -n "${out[@]}" "${work}/leaves.wav" synth 0.9 pinknoise highpass 2500 fade 0.05 0.9 0.7 \
  pad 0.65
sox -n "${out[@]}" "${work}/ground.wav" synth 0.5 sine 70-35 fade 0 0.5 0.4 pad 0.6
mix "${work}/tree.wav" 0.7 "${work}/creak.wav" 1.2 "${work}/fall.wav" 0.35 "${work}/leaves.wav" \
  1.3 "${work}/ground.wav"
sox "${work}/tree.wav" "${out[@]}" "${sounds}/tree_fall.wav" gain -10 reverb 30 50 50 norm -3

# ---- The creature and the people ----------------------------------------------------------

sox -n "${out[@]}" "${work}/stepthud.wav" synth 0.22 sine 65-32 fade 0 0.22 0.18
sox -n "${out[@]}" "${work}/stepdust.wav" synth 0.16 brownnoise lowpass 400 fade 0 0.16 0.14
mix "${work}/step.wav" 1.5 "${work}/stepthud.wav" 0.8 "${work}/stepdust.wav"
sox "${work}/step.wav" "${out[@]}" "${sounds}/step.wav" gain -10 norm -4

espeak-ng -v en+f4 -p 90 -s 100 -a 160 -w "${work}/voice.wav" "aaaaah!"
sox "${work}/voice.wav" "${out[@]}" "${sounds}/cry.wav" gain -10 highpass 300 pitch 300 bend 0.15,-500,0.5 \
  tremolo 6 30 reverb 20 fade 0 0 0.15 norm -3

sox -n "${out[@]}" "${work}/blast1.wav" synth 0.22 sine 2950 tremolo 31 80 fade 0.01 0.22 0.03
sox -n "${out[@]}" "${work}/blast2.wav" synth 0.6 sine 2900 tremolo 29 85 fade 0.01 0.6 0.08
sox -n "${out[@]}" "${work}/gap.wav" trim 0 0.08
sox "${work}/blast1.wav" "${work}/gap.wav" "${work}/blast2.wav" "${out[@]}" \
  "${sounds}/whistle.wav" gain -10 reverb 25 norm -6

# ---- Combat ---------------------------------------------------------------------------------

sox -n "${out[@]}" "${work}/smack.wav" synth 0.05 whitenoise lowpass 2500 fade 0 0.05 0.04
sox -n "${out[@]}" "${work}/punch.wav" synth 0.18 sine 160-55 fade 0 0.18 0.15
mix "${work}/hit.wav" 0.8 "${work}/smack.wav" 1.4 "${work}/punch.wav"
sox "${work}/hit.wav" "${out[@]}" "${sounds}/hit.wav" gain -10 norm -3

sox -n "${out[@]}" "${work}/whoosh.wav" synth 0.45 pinknoise bandpass 800 0.7q \
  fade q 0.4 0.45 0.05
sox -n "${out[@]}" "${work}/boom.wav" synth 1.0 sine 60-28 fade 0 1.0 0.9 pad 0.42
sox -n "${out[@]}" "${work}/rumble.wav" synth 0.8 brownnoise lowpass 250 fade 0 0.8 0.7 pad 0.42
mix "${work}/power.wav" 0.7 "${work}/whoosh.wav" 1.5 "${work}/boom.wav" 1.0 "${work}/rumble.wav"
sox "${work}/power.wav" "${out[@]}" "${sounds}/power.wav" gain -10 reverb 40 50 60 norm -3

# ---- Interface ------------------------------------------------------------------------------

sox -n "${out[@]}" "${work}/tick.wav" synth 0.1 sine 1500-900 fade 0 0.1 0.09
sox -n "${out[@]}" "${work}/tap.wav" synth 0.1 whitenoise highpass 3000 fade 0 0.1 0.098
mix "${work}/click.wav" 1.0 "${work}/tick.wav" 0.25 "${work}/tap.wav"
sox "${work}/click.wav" "${out[@]}" "${sounds}/click.wav" gain -10 trim 0 0.1 norm -8

# One plucked note: name, note (as sox writes them, C5), seconds.
note() {
  sox -n "${out[@]}" "$1" synth "$3" pluck "$2" fade 0 "$3" "$(echo "$3 * 0.6" | bc -l)"
}
steps=()
for n in C5 E5 G5; do
  note "${work}/up${n}.wav" "${n}" 0.12
  steps+=("${work}/up${n}.wav")
done
sox -n "${out[@]}" "${work}/chord.wav" synth 1.2 pluck C6 pluck E5 pluck G5 remix - \
  fade 0 1.2 0.9
sox "${steps[@]}" "${work}/chord.wav" "${out[@]}" "${sounds}/success.wav" gain -10 reverb 40 norm -3

fall=()
for n in G3 F#3 F3; do
  sox -n "${out[@]}" "${work}/wah${n}.wav" synth 0.35 sawtooth "${n}" lowpass 900 \
    tremolo 5 20 fade 0.03 0.35 0.08
  fall+=("${work}/wah${n}.wav")
done
sox -n "${out[@]}" "${work}/wahE.wav" synth 1.0 sawtooth E3-D3 lowpass 700 tremolo 6 40 \
  fade 0.03 1.0 0.6
sox "${fall[@]}" "${work}/wahE.wav" "${out[@]}" "${sounds}/failure.wav" gain -10 reverb 30 norm -4

# ---- Music ----------------------------------------------------------------------------------
# Both loops are 8 bars of 4 beats at 120 beats a minute (0.5 s a beat): 16 s exactly, so the
# mixer loops them without a seam. A track is a list of "note:beats" steps ("-" rests);
# every track of a loop adds up to 32 beats.

beat=0.5
# Writes a track: out, instrument (pluck, sine, square...), volume, steps...
track() {
  local target="$1" voice="$2" volume="$3"
  shift 3
  local parts=() i=0
  for step in "$@"; do
    local pitch="${step%%:*}" beats="${step##*:}"
    local seconds
    seconds="$(echo "${beats} * ${beat}" | bc -l)"
    local part="${target%.wav}_${i}.wav"
    if [[ "${pitch}" == "-" ]]; then
      sox -n "${out[@]}" "${part}" trim 0 "${seconds}"
    else
      sox -n "${out[@]}" "${part}" synth "${seconds}" "${voice}" "${pitch}" \
        fade 0.005 "${seconds}" "$(echo "${seconds} * 0.5" | bc -l)" vol "${volume}"
    fi
    parts+=("${part}")
    i=$((i + 1))
  done
  sox "${parts[@]}" "${out[@]}" "${target}"
}

# Repeats its arguments N times: N, steps...
times() {
  local n="$1"
  shift
  for ((k = 0; k < n; k++)); do printf '%s\n' "$@"; done
}

# The drum kit, one beat at a time: K kick, S snare, H hi-hat, - nothing.
drum() {  # out, pattern of 8 half beats
  local target="$1" pattern="$2" parts=() i=0
  for ((h = 0; h < ${#pattern}; h++)); do
    local part="${target%.wav}_${i}.wav"
    case "${pattern:h:1}" in
      K) sox -n "${out[@]}" "${part}" synth 0.25 sine 120-40 fade 0 0.25 0.2 vol 0.9 ;;
      S) sox -n "${out[@]}" "${part}" synth 0.25 whitenoise lowpass 5000 fade 0 0.25 0.22 vol 0.35 ;;
      H) sox -n "${out[@]}" "${part}" synth 0.25 whitenoise highpass 7000 fade 0 0.25 0.23 vol 0.18 ;;
      -) sox -n "${out[@]}" "${part}" trim 0 0.25 ;;
    esac
    parts+=("${part}")
    i=$((i + 1))
  done
  sox "${parts[@]}" "${out[@]}" "${target}"
}

# The menus: a walking plucked bass, soft square chords on the off-beat and a bell tune.
mapfile -t menu_bass < <(times 2 C3:1 G2:1 A2:1 E2:1 F2:1 C3:1 F2:1 G2:1 \
  C3:1 G2:1 A2:1 E2:1 F2:1 G2:1 C3:2)
track "${work}/menu_bass.wav" pluck 0.9 "${menu_bass[@]}"
mapfile -t menu_keys < <(times 2 -:0.5 E4:0.5 -:0.5 E4:0.5 -:0.5 C4:0.5 -:0.5 B3:0.5 \
  -:0.5 A3:0.5 -:0.5 C4:0.5 -:0.5 A3:0.5 -:0.5 B3:0.5 \
  -:0.5 E4:0.5 -:0.5 E4:0.5 -:0.5 C4:0.5 -:0.5 B3:0.5 \
  -:0.5 A3:0.5 -:0.5 B3:0.5 -:0.5 G3:0.5 -:0.5 G3:0.5)
track "${work}/menu_keys.wav" square 0.08 "${menu_keys[@]}"
track "${work}/menu_tune.wav" sine 0.35 \
  E5:1 G5:1 C6:1.5 B5:0.5 A5:1 G5:1 E5:2 \
  F5:1 A5:1 G5:1.5 E5:0.5 D5:2 -:2 \
  E5:1 G5:1 C6:1.5 D6:0.5 E6:1 D6:1 C6:2 \
  A5:1 B5:1 G5:1 D5:1 C5:2 -:2
mix "${work}/menu.wav" 1 "${work}/menu_bass.wav" 1 "${work}/menu_keys.wav" 1 "${work}/menu_tune.wav"
sox "${work}/menu.wav" "${out[@]}" "${sounds}/music_menu.wav" gain -10 pad 0 0.1 trim 0 352800s norm -6

# The levels: kick and snare, an eighth-note bass riff and a square lead.
drum "${work}/bar.wav" "KHSHKKSH"
sox $(times 8 "${work}/bar.wav") "${out[@]}" "${work}/level_drums.wav"
mapfile -t level_bass < <(times 2 A2:0.5 A2:0.5 A3:0.5 A2:0.5 G2:0.5 A2:0.5 C3:0.5 A2:0.5 \
  A2:0.5 A2:0.5 A3:0.5 A2:0.5 E3:0.5 D3:0.5 C3:0.5 G2:0.5 \
  F2:0.5 F2:0.5 F3:0.5 F2:0.5 E2:0.5 F2:0.5 A2:0.5 F2:0.5 \
  G2:0.5 G2:0.5 G3:0.5 G2:0.5 E3:0.5 D3:0.5 B2:0.5 G2:0.5)
track "${work}/level_bass.wav" pluck 1.0 "${level_bass[@]}"
track "${work}/level_lead.wav" square 0.07 \
  A4:1 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:0.5 A4:1.5 E4:0.5 A4:1 C5:1 \
  F5:1 E5:0.5 D5:1 C5:0.5 D5:0.5 E5:0.5 G4:2 -:2 \
  A4:1 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:0.5 A4:1.5 E4:0.5 A4:1 C5:1 \
  F5:1 A5:0.5 G5:1 F5:0.5 E5:0.5 D5:0.5 E5:3 -:1
mix "${work}/level.wav" 1 "${work}/level_drums.wav" 1 "${work}/level_bass.wav" \
  1 "${work}/level_lead.wav"
sox "${work}/level.wav" "${out[@]}" "${sounds}/music_level.wav" gain -10 pad 0 0.1 trim 0 352800s norm -6

echo "make_game_sounds: wrote $(ls "${sounds}" | wc -l) sounds to ${sounds}"
