#!/usr/bin/env bash
# Closes a program hears, in a window under a window manager (openbox): a
# close during a long reaction waits for it, the program asks, and Cancel
# keeps it running; a second close while it is busy ends it with its
# final files; an accepted close lets it draw after its loop, which its
# final files show. Then a key typed right after a click reaches the box
# clicked, ten times of ten, in the Classic and the Extended interaction.
set -euo pipefail
source "$(dirname "$0")/support/window_test_support.sh"

if [ $# -ne 4 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER WINDOW-CAPTURE-TOOL CLOSE-WINDOW-TOOL" >&2
  exit 2
fi
program=$1
data=$2
window_capture=$3
close_window=$4

begin_window_test "window closing test" openbox
start_display
cd "$data"

openbox > "$work/openbox.log" 2>&1 &
manager=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
within "openbox did not start" managed

said() { grep -qxF "$1" "$work/program.err"; }
# The program's square: green idle, red busy, blue after its loop.
square() { await 405 45 435 75 "$1" "$2"; }
start_closing() {
  launch_program "$@"
  square 2 "the form did not appear"
  xdotool windowactivate --sync "$window"
}
press_busy() {
  click_at 55 48
  square 4 "Busy did not start"
}

# A close (openbox's Alt+F4) during the reaction waits for it; the
# program asks, and Cancel (Esc) keeps it running.
start_closing
press_busy
xdotool key alt+F4
sleep 0.5
running || fail "a close during the reaction ended the program"
said "asked to close" && fail "the close was asked about before the reaction ended"
within "the close was not asked about after the reaction" said "asked to close"
xdotool key Escape
within "Cancel was not heard" said "kept"
sleep 0.5
running || fail "the program ended after Cancel"
square 2 "the program did not go on after Cancel"

# Two closes while it is busy, the second a second after the first, end
# it at once, in the middle of the reaction, with its files.
press_busy
"$close_window" "$window" || fail "could not close the window"
sleep 1.2
running || fail "the first close while busy ended the program"
since=$(date +%s%N)
"$close_window" "$window" || fail "could not close the window again"
await_end 0 closed
[ "$elapsed" -lt 1000 ] || fail "the second close took $elapsed ms to end the program"
expect_dumped busy widget 3 text

# An accepted close (Enter: Save) ends the loop; what the program draws
# after it is in its final files.
start_closing
"$close_window" "$window" || fail "could not close the window"
within "the close was not asked about" said "asked to close"
xdotool key Return
await_end 0 closed
expect_dumped "after the loop" widget 3 text
[ "$("$window_capture" pixel "$screen" 420 60)" = 1 ] || fail "the final screenshot misses the drawing after the loop"

# A key typed right after a click goes to the box clicked: ten rounds,
# each a click on one box and a key right after it, both while the
# program is busy (Short), so that they reach the host in one batch.
click_then_type() {
  xdotool mousemove --window "$window" $(at 180 48) click 1 sleep 0.05 \
    mousemove --window "$window" $(at 140 "$1") click 1 type "$2"
  sleep 0.4
}
for mode in "" --extended; do
  start_closing $mode
  for _ in $(seq 10); do
    click_then_type 150 a
    click_then_type 110 b
  done
  sleep 0.5
  "$close_window" "$window" || fail "could not close the window"
  within "the close was not asked about ($mode)" said "asked to close"
  xdotool key Return
  await_end 0 closed
  expect_dumped bbbbbbbbbb widget 10 text
  expect_dumped aaaaaaaaaa widget 11 text
done
echo "window closing test: passed"
