#!/usr/bin/env bash
# Times MorvalaLookup against the dict client of a local dictd on the FreeDict German-English data.
#
#   bash bench/lookup/bench_lookup.sh [build-dir]        (default: build at the repo top)
#
# Starts its own dictd on a free loopback port, builds the same FreeDict data with
# MorvalaDictBuilder into a temporary program folder with a temporary settings home, and times,
# alternating call by call, `MorvalaLookup WORD` against `dict -d fd-deu-eng WORD` with
# ApplicationState CLOSED (Morvala not running) and RUN, then `MorvalaLookup --all` over 10,000
# words against one dict call per word. Reports any file of the program folder or the settings
# home whose modification time changed. See README.md beside this file.
#
# Environment: ROUNDS (default 5) rounds over the word list; ALL_RUNS (default 3) runs of --all;
# DICT_SAMPLE (default 300) dict calls timed for the per-word figure of --all.
# Exit code 0 whether or not the targets are met; 1 when the benchmark could not run.
set -euo pipefail

ROUNDS=${ROUNDS:-5}
ALL_RUNS=${ALL_RUNS:-3}
DICT_SAMPLE=${DICT_SAMPLE:-300}
ALL_WORDS=10000
FD_INDEX=/usr/share/dictd/freedict-deu-eng.index
FD_DICT=/usr/share/dictd/freedict-deu-eng.dict.dz
export PATH=$PATH:/usr/sbin:/sbin
export LC_ALL=C.UTF-8

die() { echo "bench_lookup: $*" >&2; exit 1; }

REPO=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$REPO/build}
[ -d "$BUILD" ] || die "no build folder $BUILD"
BUILD=$(cd "$BUILD" && pwd)
[ -x "$BUILD/program/MorvalaLookup" ] || die "$BUILD/program/MorvalaLookup is missing: build first"
[ -x "$BUILD/program/MorvalaDictBuilder" ] || die "$BUILD/program/MorvalaDictBuilder is missing: build first"
FLOOR=$BUILD/bin/bench_lookupfloor
[ -x "$FLOOR" ] || die "$FLOOR is missing: build the benchmarks first"
[ -f "$BUILD/program/DatabaseAccess.ini" ] || die "$BUILD/program/DatabaseAccess.ini is missing: build first"
command -v dictd >/dev/null || die "dictd is not installed (scripts/setup.sh installs it)"
command -v dict >/dev/null || die "dict is not installed (scripts/setup.sh installs it)"
[ -r "$FD_INDEX" ] && [ -r "$FD_DICT" ] || die "FreeDict German-English is not installed (package dict-freedict-deu-eng)"

# --- Fixed word list: kind<TAB>text ---------------------------------------------------------------
WORDS=(
  # hits
  "hit	Haus" "hit	Hund" "hit	Katze" "hit	Wasser" "hit	Baum" "hit	Buch" "hit	Tisch" "hit	Stuhl"
  "hit	Auto" "hit	Straße" "hit	Stadt" "hit	Land" "hit	Kind" "hit	Frau" "hit	Mann" "hit	Tag"
  "hit	Nacht" "hit	Zeit" "hit	Jahr" "hit	Arbeit" "hit	Schule" "hit	Brot" "hit	Milch" "hit	Apfel"
  "hit	Garten" "hit	Fenster" "hit	Tür" "hit	Vogel" "hit	Fisch" "hit	Pferd" "hit	Berg" "hit	Fluss"
  "hit	Himmel" "hit	Sonne" "hit	Mond" "hit	Feuer" "hit	Licht" "hit	Freund" "hit	gehen" "hit	schön"
  # phrases whose first word is a hit
  "phrase	Haus am See" "phrase	Hund im Garten" "phrase	Wasser aus dem Brunnen" "phrase	Baum vor dem Haus"
  "phrase	Buch über Vögel" "phrase	Stadt am Fluss" "phrase	Kind mit Ball" "phrase	Brot mit Butter"
  "phrase	Sonne über den Bergen" "phrase	Fenster zum Hof"
  # misses
  "miss	Xyzzyq" "miss	Qwrtzpl" "miss	Xqvbnm" "miss	Qqxyzw" "miss	Kwxjhaftq" "miss	Pfrqmxl"
  "miss	Yxqzvk" "miss	Vqzzelwop" "miss	Jxqkumbra" "miss	Trqvxxnio"
  # inflected forms that are no entries: found by their dictionary form
  "inflected	Häusern" "inflected	Büchern" "inflected	gingen" "inflected	arbeiteten" "inflected	schönsten"
  "inflected	Mädchens" "inflected	Kindes" "inflected	Bäumen" "inflected	Städten" "inflected	Brüdern"
)

# --- Temporary world and cleanup --------------------------------------------------------------
WORK=$(mktemp -d /tmp/bench_lookup.XXXXXX)
DICTD_PID=
# shellcheck source=../support/localdictd.sh
source "$REPO/bench/support/localdictd.sh"
cleanup() {
  stop_local_dictd
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

PROG=$WORK/program
mkdir -p "$PROG" "$WORK/config" "$WORK/runtime" "$WORK/dictd"
chmod 700 "$WORK/runtime"
cp -r "$BUILD/program/." "$PROG/"
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/runtime
unset QT_QPA_PLATFORM
SETTINGS=$XDG_CONFIG_HOME/MorvalaV14M28R17/MorvalaV14M28R17.ini
LOOKUP=$PROG/MorvalaLookup

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

echo "== bench_lookup: $(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "   build: $BUILD"

# --- dictd on a free loopback port --------------------------------------------------------------
t0=$(now_us)
start_local_dictd "$WORK" "$FD_INDEX" "$FD_DICT" || die "dictd did not start"
echo "   dictd: pid $DICTD_PID, 127.0.0.1:$DICTD_PORT, answering after $(( ($(now_us) - t0) / 1000 )) ms"

# --- Our dictionary -----------------------------------------------------------------------------
t0=$(now_us)
"$PROG/MorvalaDictBuilder" dict --out "$PROG/Dict_DeuEng.mdb" --mother English --foreign German \
    --mother-short ENG --foreign-short DEU --config "$PROG/DatabaseAccess.ini" \
    --freedict-index "$FD_INDEX" --freedict-dict "$FD_DICT" >"$WORK/builder.log" 2>&1 \
  || { cat "$WORK/builder.log" >&2; die "MorvalaDictBuilder dict failed"; }
"$PROG/MorvalaDictBuilder" register --program-folder "$PROG" --dictionary "$PROG/Dict_DeuEng.mdb" \
    >>"$WORK/builder.log" 2>&1 \
  || { cat "$WORK/builder.log" >&2; die "MorvalaDictBuilder register failed"; }
echo "   Dict_DeuEng.mdb built and registered in $(( ($(now_us) - t0) / 1000 )) ms ($(du -h "$PROG/Dict_DeuEng.mdb" | cut -f1))"

# Writes ApplicationState=$1 into section [Main] of the settings file.
set_state() {
  mkdir -p "$(dirname "$SETTINGS")"
  touch "$SETTINGS"
  if sed -n '/^\[Main\]/,/^\[/p' "$SETTINGS" | grep -q '^ApplicationState='; then
    sed -i "/^\[Main\]/,/^\[/s/^ApplicationState=.*/ApplicationState=$1/" "$SETTINGS"
  elif grep -q '^\[Main\]' "$SETTINGS"; then
    sed -i "/^\[Main\]/a ApplicationState=$1" "$SETTINGS"
  else
    printf '[Main]\nApplicationState=%s\n' "$1" >>"$SETTINGS"
  fi
}

set_state CLOSED
rc=0; out=$("$LOOKUP" Haus 2>"$WORK/check.err") || rc=$?
if [ $rc -ne 0 ] || [ "$(head -n1 <<<"$out")" != "found: Haus" ]; then
  cat "$WORK/check.err" >&2
  die "MorvalaLookup Haus did not find Haus in the new dictionary (exit code $rc)"
fi

# --- Helpers ------------------------------------------------------------------------------------
# Statistics of a file of microsecond figures: "median p90 mean count" in ms.
stats() {
  sort -n "$1" | awk '{ v[NR] = $1; s += $1 }
    END { if (NR == 0) { print "- - - 0"; exit }
          m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          p = int(NR * 0.9 + 0.999999); if (p < 1) p = 1
          printf "%.2f %.2f %.2f %d\n", m / 1000, v[p] / 1000, s / NR / 1000, NR }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else print "-" }'; }

# Modification times (nanoseconds) of everything in the program folder and the settings home.
snapshot() { find "$PROG" "$XDG_CONFIG_HOME" -printf '%p\t%TY-%Tm-%Td %TT\t%s\n' | sort >"$1"; }
# Prints the differences of two snapshots, one line each; nothing when there are none.
mtime_changes() {
  awk -F'\t' 'NR == FNR { before[$1] = $2; next }
    { if (!($1 in before)) print "  new:     " $1 " (" $2 ")"
      else if (before[$1] != $2) print "  changed: " $1 " (" before[$1] " -> " $2 ")"
      delete before[$1] }
    END { for (p in before) print "  removed: " p }' "$1" "$2"
}

# Times single look-ups, alternating MorvalaLookup, dict and the floor program (a Qt Core program
# that prints its argument) word by word (the order turns every round), with /bin/true in between
# as the floor of the timing loop itself.
# $1: label (file name part). Files $WORK/<label>.{m,d,f,t}.<kind> hold the microseconds.
bench_single() {
  local label=$1 r i kind text a b rcm rcd side order
  rm -f "$WORK/$label".*
  # Warm-up round, not counted.
  for i in "${!WORDS[@]}"; do
    text=${WORDS[$i]#*	}
    "$LOOKUP" -- "$text" >/dev/null 2>&1 || true
    "${DICT[@]}" "$text" >/dev/null 2>&1 || true
  done
  for r in $(seq "$ROUNDS"); do
    for i in "${!WORDS[@]}"; do
      kind=${WORDS[$i]%%	*}; text=${WORDS[$i]#*	}
      case $((r % 3)) in 1) order=(m d f) ;; 2) order=(d f m) ;; *) order=(f m d) ;; esac
      for side in "${order[@]}"; do
        if [ "$side" = f ]; then
          a=${EPOCHREALTIME//[!0-9]/}; "$FLOOR" "$text" >/dev/null 2>&1 || true; b=${EPOCHREALTIME//[!0-9]/}
          echo $((b - a)) >>"$WORK/$label.f.$kind"
        elif [ "$side" = m ]; then
          rcm=0; a=${EPOCHREALTIME//[!0-9]/}; "$LOOKUP" -- "$text" >/dev/null 2>&1 || rcm=$?; b=${EPOCHREALTIME//[!0-9]/}
          echo $((b - a)) >>"$WORK/$label.m.$kind"
          echo "$kind $rcm" >>"$WORK/$label.rc.m"
        else
          rcd=0; a=${EPOCHREALTIME//[!0-9]/}; "${DICT[@]}" "$text" >/dev/null 2>&1 || rcd=$?; b=${EPOCHREALTIME//[!0-9]/}
          echo $((b - a)) >>"$WORK/$label.d.$kind"
          echo "$kind $rcd" >>"$WORK/$label.rc.d"
        fi
      done
      a=${EPOCHREALTIME//[!0-9]/}; /bin/true; b=${EPOCHREALTIME//[!0-9]/}
      echo $((b - a)) >>"$WORK/$label.t.all"
    done
  done
  for s in m d f; do cat "$WORK/$label.$s".hit "$WORK/$label.$s".phrase "$WORK/$label.$s".miss >"$WORK/$label.$s.all"; done
}

# Prints the table of one single-look-up run and sets SINGLE_M, SINGLE_D, SINGLE_R (all of hits,
# phrases and misses), HIT_R (hits) and INFLECTED_R (inflected forms), each against dict.
report_single() {
  local label=$1 kind sm sd
  printf '   %-10s %-14s %-14s %-14s %-7s %-10s %s\n' "words" "MorvalaLookup" "dict" "floor" "ratio" "floor/dict" "(median / p90 ms)"
  for kind in hit phrase miss inflected all; do
    read -r m1 m9 _ n <<<"$(stats "$WORK/$label.m.$kind")"
    read -r d1 d9 _ _ <<<"$(stats "$WORK/$label.d.$kind")"
    read -r f1 f9 _ _ <<<"$(stats "$WORK/$label.f.$kind")"
    printf '   %-10s %-14s %-14s %-14s %-7s %-10s %s\n' "$kind" "$m1 / $m9" "$d1 / $d9" "$f1 / $f9" "$(ratio "$m1" "$d1")" \
      "$(ratio "$f1" "$d1")" "($n calls each)"
    [ "$kind" = all ] && { SINGLE_M=$m1; SINGLE_D=$d1; SINGLE_R=$(ratio "$m1" "$d1"); }
    [ "$kind" = hit ] && HIT_R=$(ratio "$m1" "$d1") && HIT_F=$(ratio "$f1" "$d1")
    [ "$kind" = inflected ] && INFLECTED_R=$(ratio "$m1" "$d1")
  done
  read -r t1 t9 _ _ <<<"$(stats "$WORK/$label.t.all")"
  echo "   floor of the timing loop (/bin/true): $t1 / $t9 ms"
  for s in m d; do
    local name=MorvalaLookup; [ $s = d ] && name=dict
    echo "   $name exit codes: $(sort "$WORK/$label.rc.$s" | uniq -c | awk '{ printf "%s%s=%s x%d", (NR > 1 ? ", " : ""), $2, $3, $1 }')"
  done
}

# --- The 10,000 words of --all: headwords of the FreeDict index, every Nth, plus misses ----------
cut -f1 "$FD_INDEX" | grep -v -e '^00database' -e '^ ' -e '^-' -e '^$' >"$WORK/headwords"
n_head=$(wc -l <"$WORK/headwords")
n_hits=$((ALL_WORDS * 99 / 100))
step=$((n_head / n_hits))
awk -v step="$step" -v want="$n_hits" 'NR % step == 0 && ++k <= want { print
    if (k % 99 == 0) {   # a made-up miss after every 99 headwords
      s = "qx"; x = k
      for (j = 0; j < 7; j++) { x = (x * 1103515245 + 12345) % 2147483648; s = s substr("bcdfghjklmnpqrstvwxz", int(x / 65536) % 20 + 1, 1) }
      print s } }' "$WORK/headwords" >"$WORK/words_all"
n_all=$(wc -l <"$WORK/words_all")
# DICT_SAMPLE words spread evenly over the list (line int(i * n / DICT_SAMPLE) + 1 for each i).
awk -v n="$n_all" -v want="$DICT_SAMPLE" 'BEGIN { next_i = 0 }
    NR == int(next_i * n / want) + 1 && next_i < want { print; next_i++ }' "$WORK/words_all" >"$WORK/words_sample"

# Times dict once per word of the sample (after a warm-up of 20 words); sets DICT_PER_WORD (mean ms).
bench_dict_sample() {
  local w a b rc
  : >"$WORK/dict_sample.us"; : >"$WORK/dict_sample.rc"
  head -n 20 "$WORK/words_sample" | while IFS= read -r w; do "${DICT[@]}" -- "$w" >/dev/null 2>&1 || true; done
  while IFS= read -r w; do
    rc=0; a=${EPOCHREALTIME//[!0-9]/}; "${DICT[@]}" -- "$w" >/dev/null 2>&1 </dev/null || rc=$?; b=${EPOCHREALTIME//[!0-9]/}
    echo $((b - a)) >>"$WORK/dict_sample.us"; echo "$rc" >>"$WORK/dict_sample.rc"
  done <"$WORK/words_sample"
  read -r DICT_MED DICT_P90 DICT_PER_WORD DICT_N <<<"$(stats "$WORK/dict_sample.us")"
}

# Times MorvalaLookup --all over the 10,000 words ALL_RUNS times; sets ALL_PER_WORD (ms per word,
# from the median run) or ALL_STATUS when it could not run.
bench_all() {
  local label=$1 r a b rc
  ALL_STATUS=ok; ALL_PER_WORD=-; ALL_TOTAL=-
  : >"$WORK/$label.all.us"
  for r in $(seq "$ALL_RUNS"); do
    rc=0; a=${EPOCHREALTIME//[!0-9]/}; "$LOOKUP" --all <"$WORK/words_all" >"$WORK/$label.all.out" 2>"$WORK/$label.all.err" || rc=$?; b=${EPOCHREALTIME//[!0-9]/}
    if [ $rc -eq 2 ]; then
      ALL_STATUS="not supported by this MorvalaLookup (exit code 2: $(grep -m1 . "$WORK/$label.all.err" || true))"
      return
    elif [ $rc -gt 2 ]; then
      ALL_STATUS="failed with exit code $rc: $(grep -m1 . "$WORK/$label.all.err" || true)"
      return
    fi
    echo $((b - a)) >>"$WORK/$label.all.us"
  done
  read -r ALL_TOTAL _ _ _ <<<"$(stats "$WORK/$label.all.us")"
  ALL_PER_WORD=$(awk -v t="$ALL_TOTAL" -v n="$n_all" 'BEGIN { printf "%.4f", t / n }')
  ALL_FOUND=$(grep -c '^found: ' "$WORK/$label.all.out" || true)
  ALL_RC=$rc
}

report_all() {
  if [ "$ALL_STATUS" != ok ]; then
    echo "   MorvalaLookup --all: $ALL_STATUS"
    return
  fi
  echo "   MorvalaLookup --all: $ALL_TOTAL ms for $n_all words (median of $ALL_RUNS runs), $ALL_PER_WORD ms per word;" \
       "$ALL_FOUND 'found:' lines, exit code $ALL_RC"
}

# --- Case (a): Morvala not running --------------------------------------------------------------
echo
echo "== single lookup, Morvala not running (ApplicationState=CLOSED): ${#WORDS[@]} texts x $ROUNDS rounds, alternating"
set_state CLOSED
snapshot "$WORK/snap.a0"
bench_single closed
report_single closed
S_A=("$SINGLE_M" "$SINGLE_D" "$SINGLE_R" "$HIT_R" "$HIT_F" "$INFLECTED_R")
echo
echo "== --all, Morvala not running: $n_all words (one headword in ${step} of the FreeDict index, one made-up miss in 100)"
bench_all closed
report_all
A_A=("$ALL_STATUS" "$ALL_PER_WORD")
snapshot "$WORK/snap.a1"

# --- Case (b): ApplicationState RUN ---------------------------------------------------------------
echo
echo "== single lookup, ApplicationState=RUN: ${#WORDS[@]} texts x $ROUNDS rounds, alternating"
set_state RUN
snapshot "$WORK/snap.b0"
bench_single run
report_single run
S_B=("$SINGLE_M" "$SINGLE_D" "$SINGLE_R" "$HIT_R" "$HIT_F" "$INFLECTED_R")
echo
echo "== --all, ApplicationState=RUN"
bench_all run
report_all
A_B=("$ALL_STATUS" "$ALL_PER_WORD")
snapshot "$WORK/snap.b1"
set_state CLOSED

# --- dict per word for --all --------------------------------------------------------------------
echo
echo "== dict, one call per word, on a sample of $(wc -l <"$WORK/words_sample") of the $n_all words, spread evenly"
bench_dict_sample
echo "   dict: mean $DICT_PER_WORD ms per word, median $DICT_MED, p90 $DICT_P90 ms;" \
     "exit codes: $(sort "$WORK/dict_sample.rc" | uniq -c | awk '{ printf "%s%s x%d", (NR > 1 ? ", " : ""), $2, $1 }')"
echo "   (dict per word for all $n_all words is extrapolated from this sample's mean)"

# --- Modification times ------------------------------------------------------------------------
mtime_a=$(mtime_changes "$WORK/snap.a0" "$WORK/snap.a1")
mtime_b=$(mtime_changes "$WORK/snap.b0" "$WORK/snap.b1")

# --- Summary ------------------------------------------------------------------------------------
verdict_le() { awk -v v="$1" -v t="$2" 'BEGIN { if (v == "-") print "not measured"; else print (v + 0 <= t ? "met" : "MISSED") }'; }
verdict_ge() { awk -v v="$1" -v t="$2" 'BEGIN { if (v == "-") print "not measured"; else print (v + 0 >= t ? "met" : "MISSED") }'; }
all_line() {  # $1 status, $2 ms per word
  if [ "$1" != ok ]; then echo "$1"; return; fi
  local x; x=$(ratio "$DICT_PER_WORD" "$2")
  echo "MorvalaLookup $2 ms per word, dict $DICT_PER_WORD ms per word (sampled), $x times faster (target >= 100: $(verdict_ge "$x" 100))"
}
echo
echo "================================ summary ================================"
echo "single lookup, Morvala not running: MorvalaLookup median ${S_A[0]} ms, dict median ${S_A[1]} ms, ratio ${S_A[2]} (target <= 1.25: $(verdict_le "${S_A[2]}" 1.25))"
echo "single lookup, ApplicationState RUN: MorvalaLookup median ${S_B[0]} ms, dict median ${S_B[1]} ms, ratio ${S_B[2]} (target <= 1.25: $(verdict_le "${S_B[2]}" 1.25))"
echo "single hit, Morvala not running:     ratio ${S_A[3]} (target <= 1.15: $(verdict_le "${S_A[3]}" 1.15)); the floor program ${S_A[4]} x dict"
echo "single hit, ApplicationState RUN:    ratio ${S_B[3]} (target <= 1.15: $(verdict_le "${S_B[3]}" 1.15)); the floor program ${S_B[4]} x dict"
echo "inflected form, Morvala not running: ratio ${S_A[5]} (target <= 1.5: $(verdict_le "${S_A[5]}" 1.5))"
echo "inflected form, ApplicationState RUN: ratio ${S_B[5]} (target <= 1.5: $(verdict_le "${S_B[5]}" 1.5))"
echo "--all, Morvala not running:          $(all_line "${A_A[@]}")"
echo "--all, ApplicationState RUN:         $(all_line "${A_B[@]}")"
if [ -z "$mtime_a$mtime_b" ]; then
  echo "modification times: none changed in the program folder or the settings home (target: none)"
else
  echo "modification times: CHANGED (target: none)"
  [ -n "$mtime_a" ] && { echo " while Morvala was not running:"; echo "$mtime_a"; }
  [ -n "$mtime_b" ] && { echo " with ApplicationState RUN:"; echo "$mtime_b"; }
fi
echo "(the script's own edits of ApplicationState between the cases are not counted)"
exit 0
