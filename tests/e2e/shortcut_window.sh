#!/usr/bin/env bash
# The shortcut window as a user meets it: it opens minimised, comes back from the task list where it
# was left at the last run, keeps that place while it is minimised, and calls the module chosen with
# the keyboard. Before the first dictionary it hands the program over to the installer used last:
# the installer finds Morvala recorded as closed, and Morvala ends half a second later.
source "$(dirname "$0")/lib.sh"
make_world "$1"
null_sound_device
register_sample_dictionary
sed -i '/^\[Main\]/a SwowIconInTray=Yes\nApplicationVisible=N' "$SETTINGS"

shortcut_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --name '^Morvala shortcut\.$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state' && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
window_state() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }
client_place() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x "," y}'; }
place_settings() { grep -E '^StartMenu(Left|Top|Width|Height)=' "$SETTINGS" | sort | tr '\n' ' '; }
# Brings the window back from the task list and calls the entry reached by the given keys.
call_entry() {
  local id=$1
  shift
  wmctrl -i -a "$id"
  sleep 0.5
  xdotool key --clearmodifiers Home "$@" Tab space
}

./Morvala &
pid=$!
win=$(shortcut_window) || fail "no shortcut window"
[ "$(window_state "$win")" = Iconic ] || fail "the shortcut window opened $(window_state "$win"), not minimised"
[ -n "$(setting StartMenuWidth)" ] || fail "the first opening saved no place"

wmctrl -i -a "$win"
sleep 0.5
xdotool windowmove "$win" 300 200
sleep 0.5
placed=$(place_settings)
where=$(client_place "$win")
xdotool windowminimize "$win"
sleep 0.5
[ "$(window_state "$win")" = Iconic ] || fail "the window did not minimise"
[ "$(place_settings)" = "$placed" ] || fail "minimising changed the saved place: $placed -> $(place_settings)"

# "Exit application", the last entry, ends the program as the main window's Exit does.
call_entry "$win" End
wait_exit $pid 20
[ "$EXIT_CODE" = 0 ] || fail "Morvala did not end cleanly after Exit application (exit code $EXIT_CODE)"
[ "$(setting ApplicationState)" = CLOSED ] || fail "ApplicationState is '$(setting ApplicationState)' after Exit"

# The next start opens minimised again and comes back where it was left.
./Morvala &
pid=$!
win=$(shortcut_window) || fail "no shortcut window at the second start"
wmctrl -i -a "$win"
sleep 0.5
[ "$(client_place "$win")" = "$where" ] || fail "the window came back at $(client_place "$win"), not $where"
call_entry "$win" End
wait_exit $pid 20
[ "$EXIT_CODE" = 0 ] || fail "Morvala did not end after the second Exit (exit code $EXIT_CODE)"

# No dictionary added: "About" tells the user, starts the installer used last and ends the program.
sed -i '/^Lang1=/d; /^LastUsedInstallater=/d; /^BackToMorvala=/d' "$SETTINGS"
sed -i '/^\[Main\]/a LastUsedInstallater=MorvalaINT.exe' "$SETTINGS"
printf '#!/bin/sh\nsed -n "s/^ApplicationState=//p" "%s" > "%s/installer-saw"\nsleep 5\n' "$SETTINGS" "$WORLD" >MorvalaINT
chmod +x MorvalaINT
./Morvala &
pid=$!
win=$(shortcut_window) || fail "no shortcut window without a dictionary"
call_entry "$win" Down Down Down Down Down
wait_window "Morvala - version: 14.28.1757." 10 >/dev/null || fail "no message before the hand-off"
[ -z "$(setting BackToMorvala)" ] || fail "BackToMorvala was saved before the installer started"
sleep 0.5
xdotool key Return
wait_exit $pid 10
[ "$EXIT_CODE" = 0 ] || fail "Morvala did not end after the hand-off (exit code $EXIT_CODE)"
[ "$(cat "$WORLD/installer-saw" 2>/dev/null)" = CLOSED ] || fail "the installer saw ApplicationState '$(cat "$WORLD/installer-saw" 2>/dev/null)'"
[ "$(setting BackToMorvala)" = Y ] || fail "BackToMorvala is '$(setting BackToMorvala)', not Y"
[ "$(setting ApplicationState)" = CLOSED ] || fail "ApplicationState is '$(setting ApplicationState)', not CLOSED"
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
