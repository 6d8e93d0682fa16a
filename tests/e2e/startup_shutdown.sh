#!/usr/bin/env bash
# The built Morvala, started from a fresh program folder with an empty settings home, shows its
# main window, records its settings, and records "CLOSED" when the user closes the window.
source "$(dirname "$0")/lib.sh"
make_world "$1"

cd "$WORLD/program"
./Morvala &
pid=$!
win=$(wait_window "Morvala.") || fail "no window titled 'Morvala.'"

[ "$(setting ApplicationState)" = RUN ] || fail "ApplicationState is '$(setting ApplicationState)', not RUN"
[ "$(setting TekuciPathPrograma)" = "$WORLD/program" ] || fail "TekuciPathPrograma is '$(setting TekuciPathPrograma)'"
[ "$(setting AppExeName)" = Morvala ] || fail "AppExeName is '$(setting AppExeName)'"
[ "$(setting MDIFormHeight)" = 7440 ] || fail "MDIFormHeight is '$(setting MDIFormHeight)'"
[ "$(setting MDIFormWidth)" = 6960 ] || fail "MDIFormWidth is '$(setting MDIFormWidth)'"
[ -f "$WORLD/program/PathDictIcons/XXX_XXXv14r28.ico" ] || fail "the default icon was not copied"

# A second copy ends at once and the first one stays.
timeout 20 ./Morvala || fail "the second copy did not end cleanly"
kill -0 $pid 2>/dev/null || fail "the first copy ended"
[ "$(xdotool search --onlyvisible --name '^Morvala\.$' | wc -l)" = 1 ] || fail "a second main window appeared"

# Close the window as a user does (the window manager asks it to close).
wmctrl -i -c "$win"
wait_exit $pid 20
[ "$EXIT_CODE" = 0 ] || fail "Morvala did not end cleanly after its window closed (exit code $EXIT_CODE)"
[ "$(setting ApplicationState)" = CLOSED ] || fail "ApplicationState is '$(setting ApplicationState)', not CLOSED"
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
