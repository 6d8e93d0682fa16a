#!/usr/bin/env bash
# The built Morvala with the sample dictionary and its Quick Dictionary open: File, "Add new
# dictionary", "Add dictionary from a dictionary file", a StarDict file made here, its two languages
# typed, Import. Morvala keeps running, the new dictionary is in use, the Quick Dictionary opens
# again on it and translates from it. With SHOTS set to a folder, screenshots are left there.
source "$(dirname "$0")/lib.sh"
make_world "$1"
export LANG=C.UTF-8 LANGUAGE=
null_sound_device
shot() { [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1.png"; }

# A small StarDict dictionary: German headwords, English articles (plain text, "m").
work=$WORLD/downloads
mkdir -p "$work"
python3 - "$work" <<'PY'
import struct, sys
folder = sys.argv[1]
articles = [("Haus", "house; home"), ("Hund", "dog"), ("Katze", "cat")]
idx = dict_ = b""
for word, article in articles:
    data = article.encode()
    idx += word.encode() + b"\0" + struct.pack(">II", len(dict_), len(data))
    dict_ += data
open(f"{folder}/tiere.idx", "wb").write(idx)
open(f"{folder}/tiere.dict", "wb").write(dict_)
open(f"{folder}/tiere.ifo", "w").write("StarDict's dict ifo file\nversion=2.4.2\nbookname=Tiere\n"
                                       f"wordcount={len(articles)}\nidxfilesize={len(idx)}\nsametypesequence=m\n")
PY

register_sample_dictionary
# Inflected forms off: Morvala has no inflection data for English, and says so in the error log.
sed -i 's/^FindInflectedForms=.*/FindInflectedForms=No/' "$SETTINGS"
grep -q '^FindInflectedForms=' "$SETTINGS" || sed -i 's/^\[Main\]$/[Main]\nFindInflectedForms=No/' "$SETTINGS"
./Morvala &
pid=$!
MAIN=$(wait_window "Morvala.") || fail "no main window"
open_quick_dictionary || fail "the Quick Dictionary did not open"
open_installer_chooser
shot chooser
# The third button, one button's height and spacing below the second (at 69, as pack_install.sh).
xdotool mousemove --window "$CHOOSER" $((WIDTH / 2)) 111 click 1
importer=$(wait_window "Add a dictionary from a dictionary file" 10) || fail "the import window did not open"
sleep 0.5
xdotool windowactivate --sync "$importer" 2>/dev/null || true
xdotool key alt+b
wait_window "Choose a dictionary file" 10 >/dev/null || fail "no file dialog"
sleep 0.5
xdotool type --delay 10 "$work/tiere.ifo"
xdotool key Return
sleep 1
xdotool windowactivate --sync "$importer" 2>/dev/null || true
xdotool key alt+h
xdotool type --delay 20 "German"
xdotool key alt+t
xdotool type --delay 20 "English"
sleep 0.3
shot languages
xdotool key alt+i

# The Quick Dictionary opens again on the new dictionary, and the end is told in a message.
QUICK=$(wait_window "Quick Dictionary >>     ENG / DEU" 30) || fail "the Quick Dictionary did not open on the new dictionary"
sleep 0.5
shot added
[ "$(setting CurrentDictionary)" = Dict_EngDeu ] || fail "CurrentDictionary is '$(setting CurrentDictionary)'"
[ -f "$WORLD/program/Dict_EngDeu.mdb" ] || fail "no Dict_EngDeu.mdb in the program folder"
ls -a "$WORLD/program" | grep -q building && fail "a temporary file was left"
message=$(xdotool search --onlyvisible --name "^Add a dictionary from a dictionary file\$" | tail -n1)
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key Return
sleep 0.5

# The new dictionary answers in the Quick Dictionary: a word typed into its upper box.
xdotool windowactivate --sync "$QUICK" 2>/dev/null || true
xdotool mousemove --window "$QUICK" 60 60 click 1
xdotool key ctrl+a
xdotool type --delay 30 "Katze"
sleep 1
shot answering
answer=$(quick_translations)
[ "$answer" = cat ] || fail "the Quick Dictionary answered '$answer' for Katze"
answer=$("$WORLD/program/MorvalaLookup" Hund) || fail "MorvalaLookup failed: $answer"
echo "$answer" | grep -qx dog || fail "MorvalaLookup answered '$answer' for Hund"

kill "$pid" 2>/dev/null || true
wait_exit "$pid" 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt" >&2; fail "failures were logged"; }
echo "1 passed, 0 failed"
