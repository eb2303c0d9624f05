#!/usr/bin/env bash
# The window as a desktop program on a virtual X display, driven with
# xdotool: a scale too large for the screen, resizing with black borders,
# F11 and Alt+Enter fullscreen on a bare server and under a window manager
# (openbox), the wheel over scroll bars, pasting with Ctrl+V and the middle
# button (the selections set with xclip), cutting with Ctrl+X under
# Extended (read back with xclip), the F12 screenshot, the host keys
# handed through, closing within 100 ms, and sessions recorded with
# --record that replay headless to the same state dump and final screen.
# Every step waits on what the window shows or on files and processes,
# each with a time limit.
set -euo pipefail
source "$(dirname "$0")/support/window_test_support.sh"

if [ $# -ne 4 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER CLOSE-WINDOW-TOOL WINDOW-CAPTURE-TOOL" >&2
  exit 2
fi
program=$1
data=$2
close_window=$3
window_capture=$4

begin_window_test "window features test" xclip openbox xprop
start_display

# The program runs in a folder of its own, with the data files, so that
# the F12 screenshots land there.
run=$work/run
mkdir "$run"
cp "$data"/*.bsv "$data"/*.Cur "$data"/*.MAP "$run"
cd "$run"

has_size() {
  read_geometry
  [ "$width" -eq "$1" ] && [ "$height" -eq "$2" ]
}
await_size() { within "the window did not become $1x$2 (it is ${width}x$height)" has_size "$1" "$2"; }

# Closes the window with the command given and checks the program ended
# within 100 ms.
close_within_100ms() {
  local what=$1
  shift
  since=$(date +%s%N)
  "$@" || fail "could not close the window ($what)"
  await_end
  echo "window features test: $what ended the program after $elapsed ms"
  [ "$elapsed" -lt 100 ] || fail "$what took $elapsed ms to end the program"
}

expect() { grep -qF -- "$2" <<< "$1" || fail "expected $2 in: $1"; }

# Sets an X selection (clipboard or primary) to the text and waits until
# xclip, which stays behind to hand it out, owns it.
select_text() {
  printf '%s' "$2" | xclip -selection "$1" > /dev/null 2>&1
  selected() { [ "$(xclip -o -selection "$1" 2> /dev/null)" = "$2" ]; }
  within "the $1 selection was not set" selected "$1" "$2"
}

# An F12 screenshot: waits for its name on stderr and checks the file is
# a 640x480 indexed PNG in the current folder; its name is in $shot.
await_screenshot() {
  within "F12 named no screenshot" grep -q '^sixteen-demo: screenshot written to ' "$work/program.err"
  shot=$(sed -n 's/^sixteen-demo: screenshot written to //p' "$work/program.err" | tail -n 1)
  [ "$(dirname "$shot")" = "$PWD" ] || fail "the screenshot $shot is not in the current folder"
  shot=$(basename "$shot")
  [[ "$shot" =~ ^sixteen-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "unexpected screenshot name $shot"
  [ -s "$shot" ] || fail "the screenshot $shot is not in the current folder"
  # Width, height, bit depth and colour type (3: indexed) from the header.
  local header
  header=$(od -An -tu1 -j16 -N10 "$shot" | tr -s ' ')
  [ "$header" = " 0 0 2 128 0 0 1 224 4 3" ] || fail "$shot is not a 640x480 indexed PNG: $header"
  sed -i '/^sixteen-demo: screenshot written to /d' "$work/program.err"
}

# --- on a bare X server ----------------------------------------------------

# A scale that does not fit is reduced, with one line saying so, and the
# window lies on the screen.
launch_program --scale 3
[ "$width" -eq 1280 ] && [ "$height" -eq 960 ] || fail "--scale 3 opened ${width}x$height"
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] || fail "the window lies at $left,$top"
expect "$(cat "$work/program.err")" \
  "sixteen-demo: --scale 3 (a 1920x1440 window) does not fit the usable screen (1600x1200): the window opens at 1280x960"
await_form

# Resized, the picture keeps the largest whole scale that fits, centred on
# black; smaller than the picture, it shrinks keeping its shape. The
# pointer stays away so that the screen holds still; F12 gives the screen
# the window should show.
point_at 630 470
xdotool windowsize "$window" 1000 700
await_size 1000 700
xdotool key F12
await_screenshot
"$window_capture" placed "$window" "$shot" 180 110 640 480 20000 || fail "no letterboxing at 1000x700"
xdotool windowsize "$window" 400 400
await_size 400 400
"$window_capture" placed "$window" "$shot" 0 50 400 300 20000 || fail "not shrunk into 400x400"

# F11 fills the display and Alt+Enter gives the window back; the pointer
# still lands where the picture shows it: the "About" button, pressed at
# its place on the centred picture, answers.
xdotool windowsize "$window" 1280 960
await_size 1280 960
xdotool key F11
await_size 1600 1200
read_geometry
[ "$left" -eq 0 ] && [ "$top" -eq 0 ] || fail "fullscreen lies at $left,$top"
"$window_capture" placed "$window" "$shot" 160 120 1280 960 20000 || fail "fullscreen is not centred"
xdotool mousemove --window "$window" $((160 + 537 * 2)) $((120 + 325 * 2)) click 1
xdotool key alt+Return
await_size 1280 960
# "'About' what?" is longer than "About?".
await 560 268 600 282 5 "the About reaction did not show"
close_within_100ms "closing the window" "$close_window" "$window"
expect_dumped "'About' what?" widget 404 text

# Closing during the start-up message, before the program polls for input.
launch_program
close_within_100ms "closing during the start-up message" "$close_window" "$window"
expect_dumped closed ended

# The wheel steps scroll bars as their arrows do, with the caption: three
# notches down on 601, two up on 606, and nothing on the disabled exit
# button. Pastes go to the focused box as keys: Latin-1
# only, at most what the box holds. F12 takes the screenshot without the
# program seeing the key.
launch_program
await_form
point_at 200 414
xdotool click 5 click 5 click 5
point_at 60 350
xdotool click 4 click 4
point_at 420 400
xdotool click 5
select_text clipboard "$(printf 'Zo\xc3\xab \xe2\x9c\x93\r\n')"
xdotool key ctrl+v
select_text primary Pri
point_at 300 20
xdotool click 2
await 70 46 77 53 5 "the pastes did not show"
# Keys typed behind a paste come after it: the Tab and the letter in the
# name box show that the long paste is over.
click_at 260 255
select_text clipboard "$(head -c 200 /dev/zero | tr '\0' x)"
xdotool key ctrl+v Tab Q
await 78 46 85 53 5 "the key after the long paste did not show"
xdotool key F12
await_screenshot
close_within_100ms "closing the window" "$close_window" "$window"
expect_dumped 78 widget 601 value
expect_dumped "78 Deg." widget 403 text
expect_dumped 4800 widget 606 value
# The text box holds Latin-1; the dump names the character, read here as UTF-8.
expect_dumped $'Zo\xc3\xab PriQ' widget 500 text
expect_dumped "Hello$(head -c 111 /dev/zero | tr '\0' x)" widget 502 text

# --no-host-keys hands the keys to the program: no fullscreen, no
# screenshot, no paste; the typed letter after them shows they were read.
launch_program --no-host-keys
await_form
rm -f sixteen-*.png
select_text clipboard paste
xdotool key F11 F12 ctrl+v a
await 22 46 29 53 5 "the typed letter did not show"
has_size 1280 960 || fail "F11 changed the window to ${width}x$height"
ls sixteen-*.png > /dev/null 2>&1 && fail "F12 took a screenshot"
close_within_100ms "closing the window" "$close_window" "$window"
expect_dumped a widget 500 text

# Under Extended, Ctrl+X cuts the selection to the desktop's clipboard,
# as UTF-8, where another program pastes it from.
launch_program --extended
await_form
select_text clipboard before
xdotool type 'Zo'
xdotool key eacute ctrl+a ctrl+x Q
await 22 46 29 53 5 "the letter typed after the cut did not show"
copied() { [ "$(xclip -o -selection clipboard 2> /dev/null)" = $'Zo\xc3\xa9' ]; }
within "the cut did not reach the clipboard" copied
close_within_100ms "closing the window" "$close_window" "$window"
expect_dumped Q widget 500 text

# --- sessions recorded and replayed ---------------------------------------

# Compares the window session's final files with a headless replay's.
replay_matches() {
  local record=$1
  shift
  cp "$dump" "$work/window.json"
  cp "$screen" "$work/window.png"
  "$program" --headless "$@" --script "$record" --state "$work/replay.json" \
    --screenshot "$work/replay.png" 2> "$work/replay.err" || fail "the replay failed: $(cat "$work/replay.err")"
  diff "$work/window.json" "$work/replay.json" > "$work/state.diff" ||
    fail "the replay's state dump differs: $(cat "$work/state.diff")"
  cmp -s "$work/window.png" "$work/replay.png" || fail "the replay's final screen differs"
}

# Through the whole form: the check box, typing, a drag, an arrow held,
# an option, Transfer Data, Enable and the exit button.
launch_program --record "$work/session.txt"
await_form
click_at 560 60
await 282 100 305 112 5 "the check box's reaction did not show"
xdotool type --delay 20 'Ada'
await 38 46 45 53 5 "the name box did not show the typing"
point_at 171 414
xdotool mousedown 1
for x in 200 240 280 320; do point_at "$x" 414; done
xdotool mouseup 1
await 321 415 335 435 15 "the drag did not end"
# The end arrow of 602 held until its thumb has moved ten steps or so.
point_at 585 115
xdotool mousedown 1
await 521 108 530 122 14 "the held arrow did not move the thumb"
xdotool mouseup 1
await 585 115 600 135 15 "the arrow was not let go"
click_at 70 160
await 39 157 41 159 14 "There was not selected"
click_at 100 260
await 70 457 77 470 5 "Transfer Data did not write the greeting"
click_at 530 440
await 489 437 491 439 14 "Enable was not selected"
since=$(date +%s%N)
click_at 450 410
await_end
echo "window features test: the exit button ended the program after $elapsed ms"
expect_dumped exit ended
value=$(dumped widget 602 value) || fail "no widget 602 in the dump"
[ "$value" -gt 500 ] && [ "$value" -lt 1000 ] || fail "the held arrow left 602 at $value"
grep -q '^# [0-9.]* s: press on 602 (scroll bar)$' "$work/session.txt" ||
  fail "the record names no press on 602: $(cat "$work/session.txt")"
grep -q '^type-into 500 "Ada"$' "$work/session.txt" || fail "the record has no typing into 500: $(cat "$work/session.txt")"
replay_matches "$work/session.txt"

# Without a mouse the record holds the keys. The arrows come first: the
# keyboard pointer speeds up over a quick run of keys, by the clock, and
# two keys after a pause always step one pixel each.
launch_program --keyboard --record "$work/keys.txt"
await_form
xdotool key Down Down type --delay 20 'Kim'
await 38 46 45 53 5 "the name box did not show the typing"
xdotool key Tab type --delay 20 'xy'
xdotool key BackSpace
await 202 206 209 213 5 "the second box did not show the typing"
close_within_100ms "closing the window" "$close_window" "$window"
grep -q '^key Tab$' "$work/keys.txt" || fail "the record has no Tab: $(cat "$work/keys.txt")"
replay_matches "$work/keys.txt" --keyboard

# --- under a window manager ----------------------------------------------

openbox > "$work/openbox.log" 2>&1 &
manager=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
within "openbox did not start" managed

launch_program
xdotool windowactivate --sync "$window"
await_form
xdotool key F11
await_size 1600 1200
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || fail "not fullscreen under openbox"
xdotool key F11
await_size 1280 960
close_within_100ms "Alt+F4" xdotool key alt+F4

# F12 never follows a link: with dangling links planted under the names of
# the next seconds' screenshots, it writes a file of a name nothing has and
# creates none of the files the links point to.
start_program
xdotool windowactivate --sync "$window"
await_form
rm -f sixteen-*.png
now=$(date +%s)
for second in 0 1 2 3 4 5 6 7 8 9; do
  ln -s "$work/planted-$second" "sixteen-$(date -d "@$((now + second))" +%Y%m%d-%H%M%S).png"
done
xdotool key F12
await_screenshot
[ -f "$shot" ] && [ ! -L "$shot" ] || fail "F12 wrote through a link: $shot"
ls "$work"/planted-* > /dev/null 2>&1 && fail "F12 created a file a planted link points to"
close_within_100ms "Alt+F4" xdotool key alt+F4
rm -f sixteen-*.png

# Typed a key every 12 ms, while the box redraws after each, every key
# arrives in order, and the record replays to the same text. The box shows
# only the text's first 49 characters, so Transfer Data copies it into the
# label below, which holds it whole, and the test waits until the window
# shows the label as a headless run of the same steps draws it.
typed='The quick brown fox jumps over the lazy dog, 0123456789 abcdefg'
printf 'type-into 500 "%s"\nclick-widget 102\n' "$typed" > "$work/typed.txt"
"$program" --headless --script "$work/typed.txt" --screenshot "$work/typed.png" --state "$work/typed.json" \
  2> "$work/typed.err" || fail "the headless run of the typing failed: $(cat "$work/typed.err")"
transfer=$(python3 -c 'import json, sys
rect = next(w["rect"] for w in json.load(open(sys.argv[1]))["widgets"] if w["id"] == 102)
print(rect["x"] + rect["width"] // 2, rect["y"] + rect["height"] // 2)' "$work/typed.json")
start_program --record "$work/fast.txt"
xdotool windowactivate --sync "$window"
await_form
xdotool type --delay 12 "$typed"
click_at $transfer
"$window_capture" shows "$window" "$scale" 10000 "$work/typed.png" 20 455 601 21 ||
  fail "the window did not show the typed text in the label within 10 s"
close_within_100ms "closing the window" "$close_window" "$window"
expect_dumped "$typed" widget 500 text
replay_matches "$work/fast.txt"
echo "window features test: passed"
