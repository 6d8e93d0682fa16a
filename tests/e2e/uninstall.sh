#!/usr/bin/env bash
# Morvala installed for a user with scripts/install.sh, started once from its folder, then removed
# with UninstallMorvala as a user does it (Yes, then Yes at the confirmation): the dictionaries, the
# programs, the launcher, the MorvalaLookup link, the uninstall entry and the settings are gone.
source "$(dirname "$0")/lib.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(cd "$1/.." && pwd)
make_world "$1"
export HOME=$WORLD/home XDG_DATA_HOME=$WORLD/data MORVALA_BUILD_DIR=$build_dir
mkdir -p "$HOME"
null_sound_device
folder=$XDG_DATA_HOME/Morvala
bash "$source_dir/scripts/install.sh" >/dev/null 2>&1 || fail "the installation failed"

# The first start records the program folder, as a start from the applications menu does.
cd "$folder"
./Morvala &
pid=$!
MAIN=$(wait_window "Morvala." 20) || fail "Morvala did not start from its folder"
[ "$(setting TekuciPathPrograma)" = "$folder" ] || fail "the program folder recorded is '$(setting TekuciPathPrograma)'"

# While Morvala runs from the folder, the uninstaller says so and removes nothing.
./UninstallMorvala &
upid=$!
window=$(wait_window "Uninstall Morvala v.14.28.1757" 10) || fail "no uninstall window"
sleep 0.5
xdotool mousemove --window "$window" 312 62 click 1
for _ in $(seq 100); do
  refusal=$(xdotool search --onlyvisible --name "^Uninstall Morvala v\.14\.28\.1757\$" 2>/dev/null | grep -vx "$window" | head -n1 || true)
  [ -n "$refusal" ] && break
  sleep 0.1
done
[ -n "$refusal" ] || fail "no refusal while Morvala runs"
[ -n "${SCREENSHOTS:-}" ] && import -window root "$SCREENSHOTS/uninstall-refused.png"
xdotool windowactivate --sync "$refusal" 2>/dev/null || true
xdotool key Return
wait_exit $upid 20
[ -e "$folder/Dict_BosDeu.mdb" ] && [ -e "$folder/Morvala" ] || fail "files were removed while Morvala ran"
grep -q "^\[Main\]" "$SETTINGS" || fail "the settings were removed while Morvala ran"

kill $pid
wait_exit $pid 20

./UninstallMorvala &
pid=$!
window=$(wait_window "Uninstall Morvala v.14.28.1757" 10) || fail "no uninstall window"
sleep 0.5
xdotool mousemove --window "$window" 312 62 click 1
confirm=$(wait_window "Uninstall Morvala and all dictionaries\\." 10) || fail "no confirmation"
sleep 0.3
xdotool windowactivate --sync "$confirm" 2>/dev/null || true
xdotool key Return
wait_exit $pid 20
[ "$EXIT_CODE" = 0 ] || fail "UninstallMorvala ended with $EXIT_CODE"
# The uninstall command runs on its own after the uninstaller ended; its list goes last.
for _ in $(seq 100); do [ ! -e "$folder/.morvala-installed-files" ] && ! pgrep -f "$folder/MorvalaSetup" >/dev/null && break; sleep 0.1; done

for gone in Dict_BosDeu.mdb Morvala MorvalaLookup MorvalaSetup UninstallMorvala English.chm PathDictIcons AudioText; do
  [ ! -e "$folder/$gone" ] || fail "$folder/$gone is still there"
done
[ ! -e "$XDG_DATA_HOME/applications/morvala.desktop" ] || fail "the launcher is still there"
[ ! -L "$HOME/.local/bin/MorvalaLookup" ] || fail "the MorvalaLookup link is still there"
! grep -q "ApplicationName=Morvala" "$XDG_CONFIG_HOME/MorvalaV14M28R17/registry/HKEY_LOCAL_MACHINE.ini" ||
  fail "the uninstall entry is still there"
! grep -q "^\[Main\]" "$SETTINGS" || fail "the settings section Main is still there"
echo "1 passed, 0 failed"
