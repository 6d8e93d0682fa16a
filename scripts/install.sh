#!/usr/bin/env bash
# Installs Morvala for the current user: builds when needed, lays out the program folder (default
# ~/.local/share/Morvala; a folder can be given), adds a launcher to the applications menu, puts
# MorvalaLookup on the PATH (~/.local/bin) and records the uninstall entry that UninstallMorvala
# uses. Run again, it upgrades the programs and keeps the user's databases, dictionaries, settings
# and sound files. Usage: scripts/install.sh [FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${MORVALA_BUILD_DIR:-$here/build}
folder=${1:-${XDG_DATA_HOME:-$HOME/.local/share}/Morvala}
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

# Programs that run from the folder keep it busy; an upgrade under them is refused. Each process's
# program file and the name it was started by are compared with the folder as plain text, so that
# any folder name ("a;b", "re+gex(1)[x]", spaces) is only data, never a pattern.
running_program() {
  local proc arg0 path name
  {
    find /proc -mindepth 2 -maxdepth 2 -name exe -printf '%l\n' 2>/dev/null
    for proc in /proc/[0-9]*; do
      arg0=
      IFS= read -r -d '' arg0 2>/dev/null <"$proc/cmdline" || true
      [ -n "$arg0" ] && printf '%s\n' "$arg0"
    done
  } | while IFS= read -r path; do
    path=${path% (deleted)}
    case $path in
      "$folder"/*)
        name=${path#"$folder"/}
        case " Morvala MorvalaINT MorvalaInstallOnCD UninstallMorvala " in
          *" $name "*) printf '%s\n' "$name"; break ;;
        esac
        ;;
    esac
  done
}
program=$(running_program) || true
if [ -n "$program" ]; then
  echo "install.sh: $program is running from $folder; close it and install again." >&2
  exit 1
fi

if [ -f "$build/build.ninja" ]; then
  cmake --build "$build" >/dev/null
else
  bash "$here/scripts/build.sh" "$build"
fi
manifest=$build/program-manifest.cmake
cmake -DMANIFEST="$manifest" -DDEST="$folder" -P "$here/scripts/layout-program.cmake"

# What the installation placed (the programs and shipped files, never the user's data), for the
# uninstall command.
cmake -DMANIFEST="$manifest" -P "$here/scripts/list-program-files.cmake" >"$folder/.morvala-installed-files"

cd "$folder"
# A first installation finds the sample dictionary in use; a dictionary the user chose stays.
./MorvalaDictBuilder register --program-folder "$folder" --dictionary "$folder/Dict_BosDeu.mdb" --keep-current
for voice in eSpeakNG_bs eSpeakNG_de; do
  "./$voice" --print >/dev/null 2>&1 || echo "install.sh: the voice $voice could not be registered." >&2
done

# The icon at every size of the icon theme, the launcher (which starts the program in its folder, so
# that the first start records that folder) and the description for software centres.
./MorvalaSetup install-desktop --folder "$folder"

mkdir -p "$HOME/.local/bin"
ln -sfn "$folder/MorvalaLookup" "$HOME/.local/bin/MorvalaLookup"

./MorvalaSetup register-uninstall --folder "$folder"
echo "Morvala is installed in $folder. Start it from the applications menu; remove it with $folder/UninstallMorvala."
