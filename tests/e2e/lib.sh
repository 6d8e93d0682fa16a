# Helpers for end-to-end scripts: a fresh program folder and settings home, and waits.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# The programs speak English here whatever the machine's locale, so that the scripts find windows
# and captions by their English texts; a Bosnian, Croatian or Serbian locale would turn them Bosnian.
export LANG=C.UTF-8 LANGUAGE=
unset LC_ALL LC_MESSAGES

# A temporary world: program folder with the built programs and data, empty settings home.
make_world() {
  WORLD=$(mktemp -d)
  trap 'rm -rf "$WORLD"' EXIT
  mkdir -p "$WORLD/program" "$WORLD/config" "$WORLD/runtime"
  chmod 700 "$WORLD/runtime"
  cp -r "$1"/. "$WORLD/program/"
  export XDG_CONFIG_HOME=$WORLD/config XDG_RUNTIME_DIR=$WORLD/runtime
  unset QT_QPA_PLATFORM
  SETTINGS=$XDG_CONFIG_HOME/MorvalaV14M28R17/MorvalaV14M28R17.ini
}

# The value of a key of section [Main], or nothing.
setting() { sed -n "/^\[Main\]/,/^\[/{s/^$1=//p}" "$SETTINGS" 2>/dev/null | head -n1; }

# Waits up to $2 seconds (default 20) for a window whose title is exactly $1; prints its id.
wait_window() {
  local title=$1 seconds=${2:-20} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# True when process $1 has ended: gone, a zombie not waited for yet (Z), or being reaped (X) -- the
# shell reaps its children by itself, and a process seen as a zombie a moment ago may read as X now.
ended() {
  [ ! -d "/proc/$1" ] || grep -qE '^State:[[:space:]]*[ZX]' "/proc/$1/status" 2>/dev/null || [ ! -d "/proc/$1" ]
}

# Waits up to $2 seconds (default 20) for child process $1 to end; sets EXIT_CODE (124: it did not end
# in time and was killed).
wait_exit() {
  local pid=$1 seconds=${2:-20}
  for _ in $(seq $((seconds * 10))); do
    ended "$pid" && break
    sleep 0.1
  done
  EXIT_CODE=0
  if ! ended "$pid"; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    EXIT_CODE=124
    return
  fi
  wait "$pid" || EXIT_CODE=$?
}

# ALSA's null device as the default sound device of the world (no sound card is needed); the
# world's settings home is where alsa-lib looks for it.
null_sound_device() {
  mkdir -p "$XDG_CONFIG_HOME/alsa"
  printf 'pcm.!default { type null }\nctl.!default { type null }\n' >"$XDG_CONFIG_HOME/alsa/asoundrc"
}

# In the world's program folder: the sample dictionary in use and its two voices registered, as the
# start command prepares them.
register_sample_dictionary() {
  cd "$WORLD/program"
  ./MorvalaDictBuilder register --program-folder "$WORLD/program" --dictionary "$WORLD/program/Dict_BosDeu.mdb" \
    --keep-current >/dev/null
  ./eSpeakNG_bs --print >/dev/null
  ./eSpeakNG_de --print >/dev/null
}

# The sample dictionary registered; then starts Morvala and sets MAIN to its main window.
start_with_sample_dictionary() {
  register_sample_dictionary
  ./Morvala &
  pid=$!
  MAIN=$(wait_window "Morvala.") || fail "no main window"
}

# Clicks the main window's File menu, picks the item the given keys reach (Down ...) and waits for the
# window titled $1 (a pattern as for wait_window); prints its id.
open_from_file_menu() {
  local title=$1
  shift
  xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  xdotool mousemove --window "$MAIN" 20 10 click 1
  sleep 0.5
  xdotool key "$@" Return
  wait_window "$title" "${OPEN_WAIT:-20}"
}

# Opens the installer chooser from the main window's File menu (Alt+F, A), waits for it, and sets
# CHOOSER to its window and WIDTH to its width; fails the script when it does not open.
open_installer_chooser() {
  xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  xdotool key alt+f
  sleep 0.5
  xdotool key a
  CHOOSER=$(wait_window "Chois application for add new dictionary\\." 10) || fail "the installer chooser did not open"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$CHOOSER")"
}

# Opens the Quick Dictionary from the main window's File menu (its second item) and sets QUICK to
# its window; waits up to $1 seconds (default 20); false when it did not open.
open_quick_dictionary() {
  QUICK=$(OPEN_WAIT=${1:-20} open_from_file_menu "Quick Dictionary >>     BOS / DEU" Down Down)
}

# The lines the Quick Dictionary's translations box shows, copied from there with Ctrl+A, Ctrl+C
# (a copy the window itself makes, which it never takes as new text).
quick_translations() {
  xdotool mousemove --window "$QUICK" 60 220 click 1
  xdotool key --window "$QUICK" ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}
