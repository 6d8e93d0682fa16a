#!/usr/bin/env bash
# Takes the README's and the software-centre description's screenshots again and copies them into
# docs/screenshots/: runs the e2e_screenshots test (the real program on a virtual X display), which
# writes them into the build folder. Usage: tools/refresh_screenshots.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target program textwindow >/dev/null
(cd "$build" && ctest -R '^e2e_screenshots$' --output-on-failure)
mkdir -p "$here/docs/screenshots"
for shot in quickdictionary.png mainwindow.png; do
  cp "$build/screenshots/$shot" "$here/docs/screenshots/$shot"
  echo "docs/screenshots/$shot"
done
