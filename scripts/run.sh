#!/usr/bin/env bash
# Sets everything up, builds, prepares the program folder and starts Morvala from it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build

bash "$here/scripts/build.sh" "$build"
cd "$build/program"
# The first start of a user finds the sample dictionary in use; a dictionary the user already
# chose stays in use.
./MorvalaDictBuilder register --program-folder "$build/program" --dictionary "$build/program/Dict_BosDeu.mdb" --keep-current
# Its two languages speak with eSpeak NG voices; register them as an installation does. A voice that
# cannot be registered has said why; Morvala's speech installation window says it again at start.
./eSpeakNG_bs --print || true
./eSpeakNG_de --print || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Morvala on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a ./Morvala "$@"
fi
exec ./Morvala "$@"
