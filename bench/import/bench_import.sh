#!/usr/bin/env bash
# FreeDict German-English imported by MorvalaDictBuilder: how long it takes and how much memory it
# needs, and how the dictionary compares with what dict answers from the same files.
#
#   bash bench/import/bench_import.sh [build-dir]        (default: build at the repo top)
#
# Builds into a temporary folder (the user's own files are never touched), three runs timed with
# /usr/bin/time (wall time and peak resident memory), then exports the dictionary and asks a local
# dictd of our own (127.0.0.1 only) for SAMPLE (default 2000) random keys of the index, comparing
# the translations (compare_freedict.py). Exit code 0 whether or not the targets are met (20 s,
# 500 MB; 99.8 % found, 99.5 % exact); 1 when the benchmark could not run.
set -euo pipefail

RUNS=${RUNS:-3}
SAMPLE=${SAMPLE:-2000}
FD_INDEX=/usr/share/dictd/freedict-deu-eng.index
FD_DICT=/usr/share/dictd/freedict-deu-eng.dict.dz
export PATH=$PATH:/usr/sbin:/sbin
export LC_ALL=C.UTF-8

die() { echo "bench_import: $*" >&2; exit 1; }

REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-$REPO/build}" 2>/dev/null && pwd) || die "no build folder ${1:-$REPO/build}"
BUILDER=$BUILD/program/MorvalaDictBuilder
[ -x "$BUILDER" ] || die "$BUILDER is missing: build first"
[ -x /usr/bin/time ] || die "/usr/bin/time is missing (package time)"
command -v dictd >/dev/null && command -v dict >/dev/null || die "dictd and dict are needed (scripts/setup.sh)"
[ -r "$FD_INDEX" ] && [ -r "$FD_DICT" ] || die "FreeDict German-English is not installed (dict-freedict-deu-eng)"

WORK=$(mktemp -d)
DICTD_PID=
# shellcheck source=../support/localdictd.sh
source "$REPO/bench/support/localdictd.sh"
cleanup() {
  stop_local_dictd
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkdir -p "$WORK/config" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/runtime

echo "== bench_import: $(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# wall seconds, CPU seconds (user + system), peak resident megabytes, from /usr/bin/time's "%e %U %S %M"
timing() {
  read -r seconds user system kilobytes <"$WORK/time"
  echo "${seconds} s wall, $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }') s CPU (user+sys), peak $((kilobytes / 1024)) MB, load $(cut -d' ' -f1 /proc/loadavg)"
}
echo "-- the builder (MorvalaDictBuilder dict)"
for run in $(seq "$RUNS"); do
  rm -f "$WORK/Dict_DeuEng.mdb"
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$BUILDER" dict --out "$WORK/Dict_DeuEng.mdb" \
      --mother English --foreign German --mother-short ENG --foreign-short DEU \
      --config "$BUILD/program/DatabaseAccess.ini" \
      --freedict-index "$FD_INDEX" --freedict-dict "$FD_DICT" 2>"$WORK/builder.log" \
    || { cat "$WORK/builder.log" >&2; die "MorvalaDictBuilder dict failed"; }
  echo "   run $run: $(timing) (targets: 20 s, 500 MB)"
done
echo "   builder says: $(tail -n 2 "$WORK/builder.log" | tr '\n' ' ')"

# The same import as the import window drives it: DictionaryFileImport on its own thread, its
# progress heard in an event loop, registered in a temporary program folder (at most 10 % more).
WINDOW=$BUILD/bin/bench_import_window
if [ -x "$WINDOW" ]; then
  echo "-- the import window's path (bench_import_window)"
  for run in $(seq "$RUNS"); do
    /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$WINDOW" "$FD_INDEX" >"$WORK/window.log" 2>&1 \
      || { cat "$WORK/window.log" >&2; die "bench_import_window failed"; }
    echo "   run $run: $(timing)"
  done
  echo "   it says: $(tail -n 1 "$WORK/window.log")"
else
  echo "-- $WINDOW is missing: build the target bench_import_window for the window's path"
fi

"$BUILDER" export --dictionary "$WORK/Dict_DeuEng.mdb" --config "$BUILD/program/DatabaseAccess.ini" \
  >"$WORK/export.tsv" || die "MorvalaDictBuilder export failed"

start_local_dictd "$WORK" "$FD_INDEX" "$FD_DICT" || die "dictd did not start"
python3 "$REPO/bench/import/compare_freedict.py" "$WORK/export.tsv" "$FD_INDEX" "${DICT[@]}" --sample "$SAMPLE"
