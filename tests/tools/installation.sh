#!/usr/bin/env bash
# The installation for a user, into a temporary home: the programs, the launcher and the icon at
# every size of the icon theme, the MorvalaLookup link and the uninstall entry; a second installation keeps what the user made and repairs the
# programs; it refuses while Morvala runs from the folder; the uninstall command removes only with
# the user's confirmation. Usage: installation.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
world=$(mktemp -d)
trap 'pkill -f "$world/" 2>/dev/null || true; rm -rf "$world"' EXIT
export HOME=$world/home XDG_CONFIG_HOME=$world/config XDG_DATA_HOME=$world/data XDG_RUNTIME_DIR=$world/runtime
export MORVALA_BUILD_DIR=$build_dir
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
folder=$XDG_DATA_HOME/Morvala
registry=$XDG_CONFIG_HOME/MorvalaV14M28R17/registry/HKEY_LOCAL_MACHINE.ini

# The launcher passes the desktop's validator, names the icon by its theme name and starts the
# program in its folder; the icon is there at every size, each a PNG image of that size.
check_desktop() {
  local place=$1 report size file
  report=$(desktop-file-validate "$launcher" 2>&1) || fail "the launcher does not validate: $report"
  ! grep -qE 'error|warning' <<<"$report" || fail "the launcher does not validate: $report"
  grep -qx "Icon=morvala" "$launcher" || fail "the launcher names no theme icon: $(cat "$launcher")"
  grep -qxF "TryExec=$place/Morvala" "$launcher" || fail "the launcher's TryExec is not $place/Morvala"
  grep -qxF "Path=$place" "$launcher" || fail "the launcher's working folder is not $place"
  for size in 16 32 48 64 128 256; do
    file=$XDG_DATA_HOME/icons/hicolor/${size}x${size}/apps/morvala.png
    [ "$(head -c 8 "$file" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$file is no PNG image"
    [ "$(od -An -tu1 -j16 -N8 "$file" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')" = "${size}x${size}" ] ||
      fail "$file is not ${size}x${size}"
  done
}

bash "$source_dir/scripts/install.sh" >/dev/null 2>&1 || fail "the installation failed"
[ -x "$folder/Morvala" ] && [ -x "$folder/UninstallMorvala" -o ! -e "$build_dir/bin/UninstallMorvala" ] || fail "no programs in $folder"
launcher=$XDG_DATA_HOME/applications/morvala.desktop
grep -qx "Path=$folder" "$launcher" || fail "the launcher's working folder is not $folder"
grep -qx "Exec=\"$folder/Morvala\"" "$launcher" || fail "the launcher does not start $folder/Morvala"
[ "$(readlink "$HOME/.local/bin/MorvalaLookup")" = "$folder/MorvalaLookup" ] || fail "MorvalaLookup is not on the PATH"
grep -q "ApplicationName=Morvala" "$registry" || fail "no uninstall entry: $(cat "$registry" 2>/dev/null)"
grep -q "MorvalaSetup" "$registry" || fail "the uninstall entry names no uninstall command"
[ "$("$folder/MorvalaLookup" Hund)" != "" ] || fail "the installed dictionary does not translate"
check_desktop "$folder"

# What the user made stays; a damaged program is repaired.
printf 'the user added words' >>"$folder/Dict_BosDeu.mdb"
mkdir -p "$folder/AudioText" && printf 'RIFF' >"$folder/AudioText/Mine001.wav"
settings=$XDG_CONFIG_HOME/MorvalaV14M28R17/MorvalaV14M28R17.ini
sed -i 's/^\[Main\]$/[Main]\nMyTime=7/' "$settings"
grep -qx "MyTime=7" "$settings" || fail "no user setting in $settings: $(cat "$settings")"
sums=$(cd "$folder" && md5sum Dict_BosDeu.mdb Morvala.mdb AudioText/Mine001.wav "$settings")
printf 'broken' >"$folder/MorvalaLookup"
entries=$(grep -c "ST6UNST" "$registry")
bash "$source_dir/scripts/install.sh" >/dev/null 2>&1 || fail "the second installation failed"
[ "$(cd "$folder" && md5sum Dict_BosDeu.mdb Morvala.mdb AudioText/Mine001.wav "$settings")" = "$sums" ] || fail "the second installation changed the user's files"
check_desktop "$folder"
cmp -s "$folder/MorvalaLookup" "$build_dir/bin/MorvalaLookup" || fail "the second installation did not repair MorvalaLookup"
[ "$(grep -c "ST6UNST" "$registry")" = "$entries" ] || fail "the second installation added another uninstall entry"

# Not over a running Morvala.
(exec -a "$folder/Morvala" sleep 30) &
running=$!
sleep 0.3
if bash "$source_dir/scripts/install.sh" >/dev/null 2>"$world/refusal"; then fail "installed over a running Morvala"; fi
grep -q "is running" "$world/refusal" || fail "the refusal does not say why: $(cat "$world/refusal")"
kill $running

# The uninstall command needs the user's confirmation, which UninstallMorvala passes on.
if "$folder/MorvalaSetup" uninstall --folder "$folder" 2>/dev/null; then fail "removed without confirmation"; fi
[ -x "$folder/Morvala" ] || fail "something was removed without confirmation"
"$folder/MorvalaSetup" uninstall --folder "$folder" --confirmed 2>/dev/null || fail "the uninstall command failed"
[ ! -e "$folder/Morvala" ] && [ ! -e "$folder/MorvalaLookup" ] || fail "the programs are still there"
[ ! -e "$launcher" ] || fail "the launcher is still there"
[ -z "$(find "$XDG_DATA_HOME/icons" -name morvala.png)" ] || fail "the icons are still there"
[ ! -L "$HOME/.local/bin/MorvalaLookup" ] || fail "the MorvalaLookup link is still there"
! grep -q "ApplicationName=Morvala" "$registry" || fail "the uninstall entry is still there"
# The user's data is the uninstaller's to remove, after its own question.
[ -e "$folder/Morvala.mdb" ] || fail "the uninstall command removed the user's data"
# A folder's name is data: ";" splits nothing, pattern characters match only themselves, both when
# laying out the folder and when looking for a Morvala that runs from it.
for odd in "a;b" "re+gex(1)[x]" "with spaces \$x"; do
  place=$world/$odd/Morvala
  bash "$source_dir/scripts/install.sh" "$place" >/dev/null 2>"$world/odd.err" || fail "no installation into '$place': $(cat "$world/odd.err")"
  [ -x "$place/Morvala" ] && [ -f "$place/Dict_BosDeu.mdb" ] && [ -f "$place/.morvala-installed-files" ] || fail "'$place' is not laid out"
  check_desktop "$place"
  (exec -a "$place/Morvala" sleep 30) &
  running=$!
  sleep 0.3
  if bash "$source_dir/scripts/install.sh" "$place" >/dev/null 2>"$world/refusal"; then kill $running; fail "installed over a Morvala running from '$place'"; fi
  grep -qF "Morvala is running from $place" "$world/refusal" || fail "the refusal does not say why: $(cat "$world/refusal")"
  kill $running
  wait $running 2>/dev/null || true
done
# A Morvala of another folder, whose name the odd one would match as a pattern ("regex1x"),
# does not count.
(exec -a "$world/regex1x/Morvala/Morvala" sleep 30) &
running=$!
sleep 0.3
bash "$source_dir/scripts/install.sh" "$world/re+gex(1)[x]/Morvala" >/dev/null 2>"$world/odd.err" || { kill $running; fail "refused for a Morvala of another folder: $(cat "$world/odd.err")"; }
kill $running
echo "1 passed, 0 failed"
