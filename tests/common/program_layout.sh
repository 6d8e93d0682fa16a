#!/usr/bin/env bash
# Lays out a program folder twice, as two builds do, and checks that the second one refreshes the
# programs but keeps every database and configuration file the user has, in any letter case.
# Usage: program_layout.sh <layout script> <manifest> <bin dir> <source dir>
set -euo pipefail
layout=$1 manifest=$2 bin=$3 source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dest=$work/program
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -DMANIFEST="$manifest" -DDEST="$dest" -P "$layout"
for f in Morvala MorvalaLookup SPCHAPI eSpeakNG_de Morvala.mdb Dict_BosDeu.mdb DatabaseAccess.ini; do
  [ -e "$dest/$f" ] || fail "$f was not placed"
done
[ -x "$dest/Morvala" ] && [ -x "$dest/eSpeakNG_de" ] || fail "programs lost their execute permission"

# The user's own changes: another dictionary registered (Morvala.mdb changes), the sample dictionary
# rebuilt with a word of their own, and the configuration edited.
printf 'Mother Words\tForeign Words\nmoja riječ\tmein Wort\n' > "$work/mine.tsv"
"$dest/MorvalaDictBuilder" dict --out "$work/Dict_BosDeu.mdb" --mother Bosnian --foreign German \
  --mother-short BOS --foreign-short DEU --config "$dest/DatabaseAccess.ini" --tsv "$work/mine.tsv"
cp "$work/Dict_BosDeu.mdb" "$dest/Dict_BosDeu.mdb"
"$dest/MorvalaDictBuilder" register --program-folder "$dest" --dictionary "$dest/Dict_BosDeu.mdb"
printf '\n; the user was here\n' >> "$dest/DatabaseAccess.ini"
mv "$dest/Morvala.mdb" "$dest/MORVALA.MDB"
sums_before=$(cd "$dest" && sha256sum MORVALA.MDB Dict_BosDeu.mdb DatabaseAccess.ini)

# A program that differs from the build is refreshed.
printf 'stale' > "$dest/MorvalaLookup"
cmake -DMANIFEST="$manifest" -DDEST="$dest" -P "$layout"
sums_after=$(cd "$dest" && sha256sum MORVALA.MDB Dict_BosDeu.mdb DatabaseAccess.ini)
[ "$sums_before" = "$sums_after" ] || fail "the user's files changed: $sums_before / $sums_after"
[ ! -e "$dest/Morvala.mdb" ] || fail "a second application database was placed beside MORVALA.MDB"
cmp -s "$bin/MorvalaLookup" "$dest/MorvalaLookup" || fail "the program was not refreshed"
[ -x "$dest/MorvalaLookup" ] || fail "the refreshed program cannot run"
"$dest/MorvalaDictBuilder" export --dictionary "$dest/Dict_BosDeu.mdb" --config "$dest/DatabaseAccess.ini" |
  grep -q 'mein Wort' || fail "the user's word is gone"
if ls -A "$dest" | grep -q '\.layout$'; then fail "a temporary file was left behind"; fi
