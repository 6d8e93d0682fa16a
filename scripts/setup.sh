#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Morvala needs.
# Idempotent: when everything is present it changes nothing and asks no registry.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libsqlite3-dev libicu-dev libarchive-dev
  libespeak-ng-dev espeak-ng-data
  portaudio19-dev libasound2-dev libsndfile1-dev
  libchm-dev fp-utils
  libbenchmark-dev dict-freedict-deu-eng dictd dict
  lttoolbox-dev libxml2-dev apertium-hbs-eng libhunspell-dev hunspell-de-de
  fonts-dejavu-core xvfb xauth xclip xdotool x11-utils trayer openbox wmctrl imagemagick
  desktop-file-utils appstream libglib2.0-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
