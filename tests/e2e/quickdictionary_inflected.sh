#!/usr/bin/env bash
# Sentences copied as they stand: an inflected German word is taken to its entry, a Bosnian
# sentence copied while German is chosen is translated the other way, and a made-up word says "not
# found". SCREENSHOTS=DIR keeps a picture of the screen after each.
source "$(dirname "$0")/lib.sh"
make_world "$1"

start_with_sample_dictionary
main=$MAIN

xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool mousemove --window "$main" 20 10 click 1
sleep 0.5
xdotool key Down Down Return
quick=$(wait_window "Quick Dictionary >>     BOS / DEU" 20) || fail "the Quick Dictionary did not open"
sleep 1

# Copies the text, waits for the window to show it and gives what the translations box holds.
copy_and_read() {
  printf '%s' "$1" | xclip -selection clipboard
  sleep 3
  [ -n "${SCREENSHOTS:-}" ] && import -window root "$SCREENSHOTS/$2.png"
  xdotool mousemove --window "$quick" 60 220 click 1
  xdotool key --window "$quick" ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}

shown=$(copy_and_read 'Häuser stehen dort' german)
echo "$shown" | grep -qx 'kuća' || fail "Häuser shows '$shown'"
# The box's own text went to the clipboard; the next copy must differ from it.
shown=$(copy_and_read 'psa je vidio' bosnian)
echo "$shown" | grep -qx 'Hund' || fail "psa je vidio shows '$shown'"
shown=$(copy_and_read 'cbpugz' madeup)
[ "$(echo "$shown" | head -n1)" = "not found" ] || fail "cbpugz shows '$shown'"

kill $pid
wait_exit $pid 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
