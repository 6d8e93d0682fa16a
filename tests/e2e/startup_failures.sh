#!/usr/bin/env bash
# The built Morvala never runs invisibly: a start-up that fails before it shows anything says so and
# ends with a non-zero exit code, and a tray-only start on a display without a notification area
# (this bare X server has none) shows the main window.
source "$(dirname "$0")/lib.sh"
make_world "$1"
cd "$WORLD/program"

# Starts Morvala, waits for a window titled $1 and closes it as a user does; sets EXIT_CODE.
close_first_window() {
  ./Morvala &
  local pid=$! win
  win=$(wait_window "$1") || { kill $pid 2>/dev/null; return 1; }
  wmctrl -i -c "$win"
  wait_exit $pid 20
}

# The settings cannot be written: their folder is a file. The message box has the program's title.
touch "$XDG_CONFIG_HOME/MorvalaV14M28R17"
close_first_window "Morvala - version: 14.28.1757." || fail "no message when the settings cannot be written"
[ "$EXIT_CODE" = 1 ] || fail "a start that could not write its settings ended with exit code $EXIT_CODE, not 1"
rm "$XDG_CONFIG_HOME/MorvalaV14M28R17"

# Tray only.
mkdir -p "$(dirname "$SETTINGS")"
printf '[Main]\nApplicationVisible=N\nAppIconInSysTrey=Yes\nSwowIconInTray=No\n' > "$SETTINGS"
close_first_window "Morvala." || fail "a tray-only start without a notification area showed no main window"
[ "$EXIT_CODE" = 0 ] || fail "Morvala did not end cleanly after its window closed (exit code $EXIT_CODE)"
[ "$(setting ApplicationVisible)" = N ] || fail "ApplicationVisible was changed to '$(setting ApplicationVisible)'"
echo "2 passed, 0 failed"
