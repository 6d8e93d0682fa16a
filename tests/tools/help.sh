#!/bin/bash
# Runs each program given with --help (and -h) without a display: exit code 0, the usage on standard
# output, nothing on standard error.
set -u
status=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for program in "$@"; do
  for option in --help -h; do
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" "$option" >"$out" 2>"$err"
    code=$?
    name=$(basename "$program")
    if [ "$code" -ne 0 ]; then echo "FAIL: $name $option exits with $code"; status=1; fi
    if ! grep -q '^Usage' "$out"; then echo "FAIL: $name $option prints no usage on standard output"; cat "$out"; status=1; fi
    if [ -s "$err" ]; then echo "FAIL: $name $option writes to standard error:"; cat "$err"; status=1; fi
  done
done
[ "$status" -eq 0 ] && echo "PASS: $# programs"
exit "$status"
