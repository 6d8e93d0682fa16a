#!/usr/bin/env bash
# The built Morvala with the sample dictionary and its voices: the File menu opens the Text to
# Speech preview box, and a typed text spoken with "Save speech to audio file" on becomes a numbered
# wave file with sound in it in the AudioText folder.
source "$(dirname "$0")/lib.sh"
make_world "$1"
null_sound_device

start_with_sample_dictionary

# File, then "Text to Speech preview box" (the third item; Down skips the separator).
box=$(open_from_file_menu "Text to Speech preview box\\..*" Down Down Down) ||
  fail "the Text to Speech preview box did not open"
# The box sets up its voice a moment after it opens.
sleep 1.5

xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool mousemove --window "$box" 300 200 click 1
xdotool type --delay 20 "Guten Morgen, wie geht es dir heute?"
sleep 0.3
# Speech > Save speech to audio file, then Speech > Text to speech.
xdotool key alt+s
sleep 0.3
xdotool key s
sleep 0.3
xdotool key alt+s
sleep 0.3
xdotool key t

wave=
for _ in $(seq 150); do
  wave=$(find "$WORLD/program/AudioText" -maxdepth 1 -iname 'BosnianGerman01.WAV' | head -n1)
  [ -n "$wave" ] && break
  sleep 0.1
done
[ -n "$wave" ] || fail "no BosnianGerman01.WAV in AudioText: $(ls "$WORLD/program/AudioText")"

python3 - "$wave" <<'PY' || fail "$wave is no wave file with sound in it"
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    frames = w.getnframes()
    assert w.getsampwidth() == 2, w.getsampwidth()
    samples = array.array("h", w.readframes(frames))
assert frames > 0, "no frames"
assert any(samples), "only silence"
print(f"{frames} frames, peak {max(abs(s) for s in samples)}")
PY

kill $pid
wait_exit $pid 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
