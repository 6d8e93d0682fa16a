#!/usr/bin/env bash
# The built Morvala with the sample dictionary: File, "Add new dictionary", "Add dictionary from
# INTERNET download pack" with a pack the builder made. Morvala ends, the pack installer installs the
# pack, Morvala starts again with the new dictionary in use, and MorvalaLookup translates from it.
source "$(dirname "$0")/lib.sh"
make_world "$1"
null_sound_device

# A second dictionary, packed as it would be downloaded.
work=$WORLD/downloads
mkdir -p "$work"
printf 'Mother Words\tForeign Words\nkuća\tHaus\npas\tHund\n' >"$work/words.tsv"
(cd "$WORLD/program" &&
  ./MorvalaDictBuilder dict --out "$work/Dict_HrvDeu.mdb" --mother Croatian --foreign German --mother-short HRV \
    --foreign-short DEU --speech-key-ml eSpeakNG_hr --speech-name-ml "eSpeak NG Croatian voice" \
    --speech-key-fl eSpeakNG_de --speech-name-fl "eSpeak NG German voice" --tsv "$work/words.tsv" \
    --config DatabaseAccess.ini >/dev/null 2>&1 &&
  ./MorvalaDictBuilder pack --dictionary "$work/Dict_HrvDeu.mdb" --out "$work/MorvalaPack_HrvDeu.tar.gz" \
    --config DatabaseAccess.ini >/dev/null 2>&1 &&
  # The new language's voice is installed, as a user who speaks it has it.
  ./eSpeakNG_hr --print >/dev/null) || fail "the builder made no pack"

start_with_sample_dictionary
open_installer_chooser
xdotool mousemove --window "$CHOOSER" $((WIDTH / 2)) 69 click 1
dialog=$(wait_window "Dialog for start downloaded Internet install application\\." 10) || fail "no file dialog"
sleep 0.5
xdotool type --delay 10 "$work/MorvalaPack_HrvDeu.tar.gz"
xdotool key Return

wait_exit $pid 20
[ "$EXIT_CODE" = 0 ] || fail "Morvala did not end for the installer (exit $EXIT_CODE)"
for _ in $(seq 200); do [ "$(setting CurrentDictionary)" = Dict_HrvDeu ] && break; sleep 0.1; done
[ "$(setting CurrentDictionary)" = Dict_HrvDeu ] || fail "the pack was not installed: CurrentDictionary is '$(setting CurrentDictionary)'"
installer=$(wait_window "HrvDeu dictionary\\." 20) || fail "the pack installer's window did not show the dictionary"
sleep 0.5
xdotool windowactivate --sync "$installer" 2>/dev/null || true
xdotool key Escape

# The installer starts Morvala again.
MAIN=$(wait_window "Morvala." 20) || fail "Morvala did not start again"
[ "$(setting BackToMorvala)" = N ] || fail "BackToMorvala is '$(setting BackToMorvala)'"
answer=$("$WORLD/program/MorvalaLookup" Hund) || fail "MorvalaLookup failed: $answer"
echo "$answer" | grep -qx "pas" || fail "MorvalaLookup did not translate from the new dictionary: $answer"

pkill -f "^$WORLD/program/Morvala\$" || pkill -f "$WORLD/program/Morvala" || true
sleep 1
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
