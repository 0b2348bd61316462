#!/usr/bin/env bash
# Builds the cockpit's sound pack: the 212 WAVE files listed in
# sound_list.txt, into SIMULATOR_FOLDER/Sound/Korvale/. Voices are spoken by
# espeak-ng, tones (horn, bells, chimes, clacker, whoop, wind, minimums tone)
# are made by sox. Every file is 16-bit PCM mono at 22050 Hz, cut or padded
# to its length L. Files already there are kept, so running it again is
# cheap; each file appears whole or not at all.
#
#   data/sound/make_sound_pack.sh SIMULATOR_FOLDER [JOBS]
set -euo pipefail
export LC_ALL=C

if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: $0 SIMULATOR_FOLDER [JOBS]" >&2
  exit 2
fi
for tool in espeak-ng sox soxi; do
  command -v "$tool" >/dev/null || { echo "make_sound_pack: $tool is missing (apt-get install espeak-ng sox)" >&2; exit 1; }
done

LIST="$(cd "$(dirname "$0")" && pwd)/sound_list.txt"
OUT="$1/Sound/Korvale"
JOBS="${2:-2}"
mkdir -p "$OUT"
# Half-made files of an interrupted run.
rm -rf "$OUT"/.make.*

missing=0
while IFS='|' read -r id stem rest; do
  [ -f "$OUT/$stem.wav" ] || missing=$((missing + 1))
done < <(grep -v '^#' "$LIST")
if [ "$missing" -eq 0 ]; then
  echo "make_sound_pack: all 212 sounds present in $OUT"
  exit 0
fi
echo "make_sound_pack: making $missing sounds in $OUT"

export OUT

# speak VOICE SPEED TEXT OUT [L]: a voice with its silences trimmed. Given
# the length L (tenths), a phrase that does not fit is spoken again faster
# (up to 450 words a minute) rather than sped up afterwards.
speak() {
  espeak-ng -v "$1" -s "$2" -w "$4.raw.wav" "$3"
  sox -V1 "$4.raw.wav" -r 22050 -c 1 -b 16 -e signed-integer "$4" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -2
  if [ -n "${5:-}" ]; then
    local have n speed
    have=$(soxi -s "$4")
    n=$(($5 * 2205 * 94 / 100))
    if [ "$have" -gt "$n" ]; then
      speed=$(awk -v s="$2" -v h="$have" -v n="$n" 'BEGIN { v = int(s * h / n) + 5; if (v > 450) v = 450; print v }')
      espeak-ng -v "$1" -s "$speed" -w "$4.raw.wav" "$3"
      sox -V1 "$4.raw.wav" -r 22050 -c 1 -b 16 -e signed-integer "$4" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse gain -n -2
    fi
  fi
  rm -f "$4.raw.wav"
}

# tone OUT SOX-EFFECTS...: a synthesised tone.
tone() {
  local out=$1
  shift
  sox -V1 -n -r 22050 -c 1 -b 16 -e signed-integer "$out" "$@"
}

# fit IN L OUT: speeds up a clip longer than L tenths (at most 2.5 times),
# then cuts or pads it with silence to exactly L tenths.
fit() {
  local n=$(($2 * 2205)) have tempo=()
  have=$(soxi -s "$1")
  if [ "$have" -gt $((n * 97 / 100)) ]; then
    tempo=(tempo -s "$(awk -v h="$have" -v n="$n" 'BEGIN { f = h / (n * 0.96); if (f > 2.5) f = 2.5; printf "%.3f", f }')")
  fi
  sox -V1 "$1" -r 22050 -c 1 -b 16 -e signed-integer "$3" "${tempo[@]}" trim 0 "${n}s" pad 0 "${n}s" trim 0 "${n}s"
}

make_one() {
  set -euo pipefail
  local id stem len recipe text
  IFS='|' read -r id stem len recipe text <<<"$1"
  local final="$OUT/$stem.wav"
  [ -f "$final" ] && return 0
  local tmp
  tmp=$(mktemp -d "$OUT/.make.XXXXXX")
  local raw="$tmp/raw.wav" secs
  secs=$(awk -v l="$len" 'BEGIN { printf "%.1f", l / 10 }')
  case "$recipe" in
    voice) speak en-us+m7 150 "$text" "$raw" "$len" ;;
    crew) speak en-us+m3 175 "$text" "$raw" "$len" ;;
    ground) speak en-gb+m1 170 "$text" "$raw" "$len" ;;
    horn) tone "$raw" synth "$secs" square 400 tremolo 3.5 100 lowpass 2500 vol 0.3 ;;
    alert) tone "$raw" synth "$secs" sine 1047 fade q 0.01 "$secs" 1.0 vol 0.5 ;;
    alert2) tone "$raw" synth "$secs" sine 1200 tremolo 4.4 100 vol 0.5 ;;
    wind) tone "$raw" synth "$secs" brownnoise lowpass 600 vol 0.8 ;;
    rub) tone "$raw" synth "$secs" pinknoise bandpass 250 150 tremolo 7 60 vol 0.8 ;;
    chime_lo) tone "$raw" synth "$secs" sine 523 fade q 0.01 "$secs" 0.8 vol 0.6 ;;
    chime_hilo)
      tone "$tmp/hi.wav" synth 0.5 sine 784 fade q 0.01 0.5 0.45 vol 0.6
      tone "$tmp/lo.wav" synth 0.5 sine 659 fade q 0.01 0.5 0.45 vol 0.6
      sox -V1 "$tmp/hi.wav" "$tmp/lo.wav" "$raw" ;;
    minimums) tone "$raw" synth "$secs" sine 2400 vol 0.5 ;;
    clacker+voice | shaker+voice | whoop+voice | bell+voice)
      case "$recipe" in
        clacker+voice) tone "$tmp/t.wav" synth 0.6 square 14 highpass 900 vol 0.6 ;;
        shaker+voice) tone "$tmp/t.wav" synth 0.5 brownnoise tremolo 25 100 lowpass 300 vol 0.9 ;;
        whoop+voice) tone "$tmp/t.wav" synth 0.5 sine 300-1100 fade q 0.02 0.5 0.05 vol 0.6 ;;
        bell+voice) tone "$tmp/t.wav" synth 0.7 sine 1400 tremolo 18 100 vol 0.5 ;;
      esac
      # the tone takes up to 0.7 s of the clip; the voice gets the rest
      speak en-us+m7 170 "$text" "$tmp/v.wav" $((len > 10 ? len - 7 : 3))
      sox -V1 "$tmp/t.wav" "$tmp/v.wav" "$raw" ;;
    *) echo "make_sound_pack: unknown recipe '$recipe' for $stem" >&2; rm -rf "$tmp"; return 1 ;;
  esac
  fit "$raw" "$len" "$tmp/final.wav"
  mv -f "$tmp/final.wav" "$final"
  rm -rf "$tmp"
}
export -f speak tone fit make_one

grep -v '^#' "$LIST" | xargs -P "$JOBS" -d '\n' -I{} bash -c 'make_one "$1"' _ {}

count=$(find "$OUT" -maxdepth 1 -name '*.wav' | wc -l)
echo "make_sound_pack: $count sounds in $OUT"
