#!/usr/bin/env bash
# The screenshots of the README and of the software-centre description, taken of the real program:
# the main window, and the Quick Dictionary over a text in another program after a word of it was
# copied. They are written into OUT_DIR (in the build folder); tools/refresh_screenshots.sh copies
# them into docs/screenshots/. Usage: screenshots.sh PROGRAM_DIR TEXTWINDOW OUT_DIR
source "$(dirname "$0")/lib.sh"
make_world "$1"
textwindow=$2
out=$3
mkdir -p "$out"
rm -f "$out/mainwindow.png" "$out/quickdictionary.png"

# Takes the top left part of the screen (WIDTHxHEIGHT), where the windows are arranged, as a PNG
# file, and checks it: a PNG of that size, read from its header, that shows more than a few flat
# colours.
# A window still being drawn under load shows as one flat colour; the shot is taken again for up to
# five seconds.
shoot() {
  local file=$out/$1 area=$2 size colours
  for _ in $(seq 10); do
    import -window root -crop "$area+0+0" +repage "$file"
    [ "$(identify -format '%k' "$file")" -ge 100 ] && break
    sleep 0.5
  done
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$file is no PNG image"
  size=$(od -An -tu1 -j16 -N8 "$file" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$size" = "$area" ] || fail "$file is $size, not $area"
  colours=$(identify -format '%k' "$file")
  [ "$colours" -ge 100 ] || fail "$file shows only $colours colours"
}

start_with_sample_dictionary
xdotool windowmove --sync "$MAIN" 0 0 2>/dev/null || true
open_quick_dictionary || fail "the Quick Dictionary did not open"
quick=$QUICK
xdotool windowmove "$quick" 470 200
sleep 1

# Another program shows a text and the user copies a word of it.
"$textwindow" "Notes - Text Editor" \
  "Das Mädchen liest im Garten ein Buch.
Die Sonne scheint, und der Hund schläft unter dem Baum." \
  "Mädchen" 20 60 800 560 &
editor=$!
trap 'kill $editor 2>/dev/null || true; rm -rf "$WORLD"' EXIT
text=$(wait_window "Notes - Text Editor") || fail "the text window did not open"
xdotool windowactivate --sync "$text" 2>/dev/null || true
sleep 0.5
printf 'Mädchen' | xclip -selection clipboard
for _ in $(seq 60); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$quick" ] && break
  sleep 0.05
done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$quick" ] || fail "the Quick Dictionary did not come to the front"
sleep 1
shoot quickdictionary.png 840x720
shown=$(quick_translations)
[ "$(echo "$shown" | sort)" = "$(printf 'cura\ndjevojka\ndjevojčica')" ] || fail "the translation shown is '$shown'"

# The main window alone, with the Master Dictionary open in it.
kill $editor
wmctrl -ic "$quick"
sleep 1
xdotool windowmove --sync "$MAIN" 0 0 2>/dev/null || true
OPEN_WAIT=3 open_from_file_menu "no such window" Down >/dev/null || true
sleep 2
shoot mainwindow.png 420x520

kill $pid
wait_exit $pid 20
[ ! -s "$WORLD/program/ErrorLog.txt" ] || { cat "$WORLD/program/ErrorLog.txt"; fail "failures were logged"; }
echo "1 passed, 0 failed ($out/mainwindow.png, $out/quickdictionary.png)"
