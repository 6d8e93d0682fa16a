#!/usr/bin/env bash
# The built Morvala with the sample dictionary: a copied word is translated at once; a word only
# selected in another program is left alone until "Translate selected text" is on, and then
# translated too; what is selected or copied inside Morvala's own window is never taken.
source "$(dirname "$0")/lib.sh"
make_world "$1"

start_with_sample_dictionary
main=$MAIN
open_quick_dictionary || fail "the Quick Dictionary did not open"
sleep 1

# What the translations box shows, its lines sorted on one line. Selecting and copying it there is
# Morvala's own selection and copy, which the window must not take as new text.
shown() { quick_translations | sort | tr '\n' ' '; }
# Waits up to $2 seconds (default 5) for the box to show $1.
wait_shown() {
  local want=$1 seconds=${2:-5} got=
  for _ in $(seq $((seconds * 2))); do
    got=$(shown)
    [ "$got" = "$want" ] && return 0
    sleep 0.2
  done
  echo "shown: '$got'" >&2
  return 1
}
maedchen=$(printf 'djevojčica\ndjevojka\ncura\n' | sort | tr '\n' ' ')
hund='pas '

# A copy, with the poll at its default 2 s: the change signal brings it.
xdotool windowactivate --sync "$main" 2>/dev/null || true
printf 'Mädchen' | xclip -selection clipboard
wait_shown "$maedchen" 5 || fail "the copied word was not translated"

# A selection in another program, the option off (its default): nothing happens, also after a poll.
printf 'Hund' | xclip -selection primary
sleep 2.5
[ "$(shown)" = "$maedchen" ] || fail "a selection was translated with the option off"
[ "$(setting TranslateSelection)" = "No" ] || fail "TranslateSelection is '$(setting TranslateSelection)'"

# The option on (as the settings dialog's OK saves it): a selection is translated.
sed -i 's/^TranslateSelection=No$/TranslateSelection=Yes/' "$SETTINGS"
printf 'Hund' | xclip -selection primary
wait_shown "$hund" 5 || fail "the selected word was not translated with the option on"

# Morvala's own selection and copy (made by shown() above) stay untaken, also after a poll.
sleep 2.5
[ "$(shown)" = "$hund" ] || fail "a selection or copy made in the window itself was taken"

# A copy after the selection is still translated.
printf 'Mädchen' | xclip -selection clipboard
wait_shown "$maedchen" 5 || fail "a copy after a selection was not translated"

kill $pid
wait_exit $pid 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
