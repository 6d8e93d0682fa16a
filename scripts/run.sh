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
# Its two languages speak with eSpeak NG voices; register them as an installation does. Registering
# needs no display. A voice that cannot be registered is said here, and Morvala's speech
# installation window says it again at start.
for voice in eSpeakNG_bs eSpeakNG_de; do
  if ! "./$voice" --print; then
    echo "run.sh: the voice $voice could not be registered (the reason is above); Morvala will show its speech installation window." >&2
  fi
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Morvala on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a ./Morvala "$@"
fi
exec ./Morvala "$@"
