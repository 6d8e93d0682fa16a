#!/usr/bin/env bash
# Runs an end-to-end script on its own virtual X display with a window manager, so that windows
# can be found by title and closed the way a user closes them.
# Usage: run-on-xvfb.sh SCRIPT PROGRAM_DIR [MORE ARGUMENTS FOR THE SCRIPT...]
set -euo pipefail
# English programs whatever the machine's locale (lib.sh says the same for scripts run alone).
export LANG=C.UTF-8 LANGUAGE=
unset LC_ALL LC_MESSAGES
script=$1
shift
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null || true" EXIT
  for i in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
  bash "$0" "$@"
' "$script" "$@"
