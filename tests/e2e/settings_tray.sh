#!/usr/bin/env bash
# The built Morvala with a notification area (trayer): the settings dialog takes the tray icon away
# at once and OK keeps it away after a restart; switched on again, it is back, also after a restart.
source "$(dirname "$0")/lib.sh"
make_world "$1"
null_sound_device
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
trap 'kill $tray 2>/dev/null || true; rm -rf "$WORLD"' EXIT
for _ in $(seq 50); do xwininfo -root -tree 2>/dev/null | grep -q '("panel" "trayer")' && break; sleep 0.1; done
mkdir -p "$(dirname "$SETTINGS")"
printf '[Main]\nAppIconInSysTrey=Yes\n' >"$SETTINGS"

# Whether Morvala's icon sits in trayer's panel (an embedded window named after the program).
icon_in_tray() {
  local panel
  panel=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "panel": ("panel" "trayer").*/\1/p' | head -n1)
  [ -n "$panel" ] && xwininfo -tree -id "$panel" | grep -q '"Morvala": ("Morvala" "Morvala")'
}
wait_icon() { # $1: yes or no
  for _ in $(seq 50); do
    if icon_in_tray; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
    sleep 0.1
  done
  return 1
}
restart() {
  kill $pid
  wait_exit $pid 20
  ./Morvala &
  pid=$!
  MAIN=$(wait_window "Morvala.") || fail "no main window after the restart"
}
# Settings, Application settings; the tray box, then OK, clicked where the dialog shows them.
settings_dialog() {
  xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  xdotool key alt+s
  sleep 0.5
  xdotool key Return
  sleep 2
}
click_in_main() { xdotool mousemove --window "$MAIN" "$1" "$2" click 1; sleep 0.5; }

start_with_sample_dictionary
wait_icon yes || fail "no tray icon at the start"

settings_dialog
click_in_main 210 126   # "System trey"
wait_icon no || fail "the tray icon stayed after the box was unchecked"
click_in_main 196 538   # OK
[ "$(setting AppIconInSysTrey)" = No ] || fail "AppIconInSysTrey is '$(setting AppIconInSysTrey)', not No"
restart
sleep 2
! icon_in_tray || fail "the tray icon came back after the restart"

settings_dialog
click_in_main 210 126
wait_icon yes || fail "no tray icon after the box was checked"
click_in_main 196 538
[ "$(setting AppIconInSysTrey)" = Yes ] || fail "AppIconInSysTrey is '$(setting AppIconInSysTrey)', not Yes"
restart
wait_icon yes || fail "no tray icon after the restart"

kill $pid
wait_exit $pid 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed"
