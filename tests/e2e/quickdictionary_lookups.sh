#!/usr/bin/env bash
# The built Morvala with the sample dictionary while twenty MorvalaLookup loops read the same
# dictionary: the Quick Dictionary opens again and again (OPENINGS, 10 by default; the window test
# tst_frmminidictionary opens it 50 times beside such loops) and every opening gets its dictionary
# (no "Database is wrong."), and every look-up answers, whether a window has the dictionary open or not.
source "$(dirname "$0")/lib.sh"
make_world "$1"

start_with_sample_dictionary
openings=${OPENINGS:-10}

loops=$WORLD/loops
mkdir -p "$loops"
for n in $(seq 20); do
  (
    ok=0 bad=0
    while [ ! -e "$loops/stop" ]; do
      if out=$(./MorvalaLookup Mädchen 2>>"$loops/err.$n") && [ "${out%%$'\n'*}" = "found: Mädchen" ]; then
        ok=$((ok + 1))
      else
        bad=$((bad + 1))
      fi
    done
    echo "$ok $bad" >"$loops/count.$n"
  ) &
done
loop_pids=$(jobs -p | grep -v "^$pid\$" || true)
stop_loops() {
  touch "$loops/stop"
  for p in $loop_pids; do wait "$p" 2>/dev/null || true; done
}

# Morvala's message boxes carry "Morvala." as their caption, as the main window does.
boxes() { xdotool search --onlyvisible --name '^Morvala\.$' 2>/dev/null | wc -l; }

for i in $(seq "$openings"); do
  quick=
  for _ in 1 2 3; do
    open_quick_dictionary 10 && { quick=$QUICK; break; }
    xdotool key Escape 2>/dev/null || true
  done
  [ -n "$quick" ] || { stop_loops; fail "opening $i: the Quick Dictionary did not open"; }
  # The start-up step opens the dictionary 300 ms after the window shows; a refusal is a message.
  sleep 0.8
  [ "$(boxes)" -le 1 ] || { stop_loops; fail "opening $i: a message box came up"; }
  if [ $((i % 10)) -eq 0 ]; then
    # Now and then the proof that the dictionary is open: a copied word is translated.
    printf 'Mädchen' | xclip -selection clipboard
    ok=
    for _ in $(seq 20); do
      quick_translations | grep -qx 'djevojka' && { ok=1; break; }
    done
    [ -n "$ok" ] || { stop_loops; fail "opening $i: the copied word was not translated"; }
  fi
  echo "opening $i: $(date +%T)"
  wmctrl -i -c "$quick"
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^Quick Dictionary >>     BOS / DEU\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
done

stop_loops
total_ok=0 total_bad=0
for n in $(seq 20); do
  read -r ok bad <"$loops/count.$n"
  total_ok=$((total_ok + ok))
  total_bad=$((total_bad + bad))
done
[ "$total_bad" -eq 0 ] || { cat "$loops"/err.* | sort | uniq -c | head; fail "$total_bad of $((total_ok + total_bad)) look-ups failed"; }
[ "$total_ok" -ge 20 ] || fail "only $total_ok look-ups ran"
[ "$(boxes)" -le 1 ] || fail "a message box is open"

kill $pid
wait_exit $pid 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed ($openings openings, $total_ok look-ups)"
