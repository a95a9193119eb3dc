#!/usr/bin/env bash
# Speaks commentary.txt (Czech, UTF-8) into komentar.wav beside this script: the recording that the loudspeaker
# button plays (resource SND_KOMENT). Output: RIFF/WAVE, PCM (format tag 1), 44100 Hz, mono, 16 bits, with the
# canonical 44-byte header (only the "fmt " and "data" chunks); about 33 seconds.
# Run: bash resources/make_commentary.sh   (as root it installs festival and festvox-czech-ph when missing,
# and sox only if the voice's output ever needs resampling or rewriting).
# The voice (festival's czech_ph diphones) is 44.1 kHz natively. Duration_Stretch 0.78 speaks a little faster
# than the voice's default so that the commentary lasts 30 to 35 seconds; change the text or the stretch together.
# The voice's own volume scale (1.8) clips this text; 1.25 peaks near -1 dBFS.
# Text tips: write numbers in words (the voice reads "6,28" as "six, twenty-eight"); "celých dvacet" needs its
# comma, the voice has no diphone from "ch" to "d".
# Festival's random choices (pauses, intonation) come from a fixed seed: two runs give byte-identical files.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
stretch=0.78
volume=1.25

install() {
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
if ! command -v text2wave >/dev/null || [[ ! -d /usr/share/festival/voices/czech/czech_ph ]]; then
  install festival festvox-czech-ph
fi

export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Czech voice reads ISO-8859-2; every character of the commentary must exist there.
iconv -f utf-8 -t iso-8859-2 "$here/commentary.txt" >"$work/commentary.txt"
text2wave -eval '(voice_czech_ph)' -eval "(Parameter.set 'Duration_Stretch $stretch)" \
  -eval "(set! czech-volume-scale* $volume)" \
  "$work/commentary.txt" -o "$work/raw.wav" 2>"$work/festival.log"

# Little-endian unsigned integer of $3 bytes at offset $2 of file $1.
le() { od -An -t u"$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '; }
canonical() { # RIFF size, "fmt " of 16 bytes with PCM mono 44100 Hz 16 bits, then "data" to the end of the file
  local f=$1 size
  size=$(stat -c %s "$f")
  [[ $(head -c 4 "$f") == RIFF && $(le "$f" 4 4) -eq $((size - 8)) ]] &&
    [[ $(dd if="$f" bs=1 skip=8 count=8 status=none) == "WAVEfmt " && $(le "$f" 16 4) -eq 16 ]] &&
    [[ $(le "$f" 20 2) -eq 1 && $(le "$f" 22 2) -eq 1 && $(le "$f" 24 4) -eq 44100 ]] &&
    [[ $(le "$f" 28 4) -eq 88200 && $(le "$f" 32 2) -eq 2 && $(le "$f" 34 2) -eq 16 ]] &&
    [[ $(dd if="$f" bs=1 skip=36 count=4 status=none) == data && $(le "$f" 40 4) -eq $((size - 44)) ]]
}

if canonical "$work/raw.wav"; then
  cp "$work/raw.wav" "$work/komentar.wav"
else
  # Another rate or extra chunks: let sox resample and write a plain PCM file.
  command -v sox >/dev/null || install sox
  sox "$work/raw.wav" -r 44100 -c 1 -b 16 -e signed-integer -t wav "$work/komentar.wav" rate -v
  canonical "$work/komentar.wav" || { echo "komentar.wav: header is not the canonical 44 bytes" >&2; exit 1; }
fi
mv "$work/komentar.wav" "$here/komentar.wav"

samples=$(($(le "$here/komentar.wav" 40 4) / 2))
awk -v n="$samples" 'BEGIN { printf "komentar.wav: %d samples, %.2f s, 44100 Hz mono 16-bit PCM\n", n, n / 44100 }'
if grep -q 'default diphone' "$work/festival.log"; then
  echo "note: festival substituted missing diphones:" >&2
  sort -u "$work/festival.log" >&2
fi
