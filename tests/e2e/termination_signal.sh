#!/usr/bin/env bash
# The built Morvala with the sample dictionary, the Quick Dictionary and the Text to Speech preview
# box open (the application database connected and lying plain), ends on SIGTERM as the system ends
# it at logout: the database is scrambled at rest again and "CLOSED" is recorded.
source "$(dirname "$0")/lib.sh"
make_world "$1"
null_sound_device

start_with_sample_dictionary
# File, then "Quick Dictionary" (the second item), then "Text to Speech preview box" (the third).
open_from_file_menu "Quick Dictionary >>     BOS / DEU" Down Down >/dev/null || fail "the Quick Dictionary did not open"
open_from_file_menu "Text to Speech preview box\\..*" Down Down Down >/dev/null ||
  fail "the Text to Speech preview box did not open"
# The box sets up its voice a moment after it opens.
sleep 1.5

[ "$(setting ApplicationState)" = RUN ] || fail "ApplicationState is '$(setting ApplicationState)', not RUN"
[ "$(setting BK)" = NE ] || fail "the application database is not in use (BK is '$(setting BK)')"

kill -TERM $pid
wait_exit $pid 20
[ "$EXIT_CODE" = 0 ] || fail "Morvala did not end cleanly on SIGTERM (exit code $EXIT_CODE)"
[ "$(setting ApplicationState)" = CLOSED ] || fail "ApplicationState is '$(setting ApplicationState)', not CLOSED"
[ "$(setting BK)" = DA ] || fail "BK is '$(setting BK)', not DA: the database was left plain"
# Scrambled at rest: the plain copy taken at the disconnect holds the two blocks the other way round.
block() { dd if="$WORLD/program/$1" bs=512 skip="$2" count=3 2>/dev/null | md5sum; }
cmp -s "$WORLD/program/Morvala.mdb" "$WORLD/program/CMorvala.mdb" && fail "the database file is the plain copy"
[ "$(block Morvala.mdb 5)" = "$(block CMorvala.mdb 13)" ] && [ "$(block Morvala.mdb 13)" = "$(block CMorvala.mdb 5)" ] ||
  fail "the database file is not the plain copy with its two blocks exchanged"
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
