#!/usr/bin/env bash
# Starts the demonstration in a window on a virtual X display and uses it
# with xdotool as a person would (moves, clicks, a drag, typing), once
# closing the window and once ending through the exit button, and reads
# the state dump each run left. It waits on what the window shows, never
# on a fixed time: X delivers the input in order, and the program takes
# every press and key in the order it came, so only what must have
# happened before the next step (a press over before typing, say) is
# waited for.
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

begin_window_test "window test"
start_display

cd "$data"

# A click, typing and a move, then the window closed as a window manager would.
start_program
click_at 560 60
# Keys typed while a press is tracked are dropped: the reaction's new
# caption (longer than "Hello.") shows that the press is over.
await 282 100 305 112 5 "the check box's reaction did not show"
xdotool type --delay 20 'Ada'
point_at 600 20
# The last letter in the name box (its third 8-pixel cell), and the
# pointer's white fill at its new place.
await 38 46 45 53 5 "the name box did not show the typing"
await 600 20 615 40 15 "the pointer did not follow the mouse"
"$window_capture" grab "$window" "$work/window.ppm" || fail "could not capture the window"
"$close_window" "$window" || fail "could not ask the window to close"
await_end 0 closed
# The window showed the screen the program ended with, scaled and in its
# colours, but for the pointer, which the program hides as it ends.
"$window_capture" compare "$work/window.ppm" "$screen" "$scale" 590 10 50 40 ||
  fail "the window did not show the program's screen"
expect_dumped 600 pointer x
expect_dumped 20 pointer y
expect_dumped mouse pointer mode
expect_dumped 0 widget 201 state
expect_dumped "Where are you?" widget 401 text
expect_dumped Ada widget 500 text

# Typing, a drag of a thumb, "Transfer Data", then the exit button once
# "Enable" has enabled it.
start_program
xdotool type --delay 20 'Bob'
await 38 46 45 53 5 "the name box did not show the typing"
point_at 171 414
xdotool mousedown 1
for x in 200 240 280 320 360; do
  point_at "$x" 414
done
xdotool mouseup 1
# A release is reported with the motion after it, so each press must be
# over before the pointer moves on: the pointer shown again ends the drag,
# the greeting "Transfer Data" writes and the marker's check end the clicks.
await 361 415 375 435 15 "the drag did not end"
click_at 100 260
await 70 457 77 470 5 "Transfer Data did not write the greeting"
click_at 450 410
click_at 530 440
await 489 437 491 439 14 "Enable was not selected"
click_at 450 410
await_end 0 exit
expect_dumped 120 widget 601 value
expect_dumped "120 Deg." widget 403 text
expect_dumped "Hello Bob." widget 499 text
expect_dumped 1 widget 399 state
echo "window test: passed"
