#!/usr/bin/env bash
# The built Morvala with the sample dictionary: a word copied in another program brings the Quick
# Dictionary to the front with its translation, within the clipboard poll interval.
source "$(dirname "$0")/lib.sh"
make_world "$1"

start_with_sample_dictionary
main=$MAIN

open_quick_dictionary || fail "the Quick Dictionary did not open"
quick=$QUICK
sleep 1

# Another window comes on top, then a word is copied there.
xdotool windowactivate --sync "$main" 2>/dev/null || true
printf 'Mädchen' | xclip -selection clipboard
started=$(date +%s%N)
for _ in $(seq 60); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$quick" ] && break
  sleep 0.05
done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$quick" ] || fail "the Quick Dictionary did not come to the front"
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
# The poll interval is 2 s by default.
[ "$elapsed" -le 2500 ] || fail "it took $elapsed ms to come to the front"
sleep 0.3

shown=$(quick_translations)
expected=$(printf 'djevojčica\ndjevojka\ncura')
[ "$(echo "$shown" | sort)" = "$(echo "$expected" | sort)" ] || fail "the translation shown is '$shown'"

kill $pid
wait_exit $pid 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed (front after ${elapsed} ms)"
