#!/usr/bin/env bash
# The gallery in a real window on a virtual X display, driven with
# xdotool: the menus used (a menu item activated, a menu closed with Esc),
# the menus opened by F10 and Alt+F and their shortcuts typed in the name
# box, the list box clicked, moved by a key and wheeled, a message box answered
# by key and another by mouse, the progress bar set by an option button
# and the Step button, and the program ended through Quit. The screen
# beneath a closed menu and a closed message box must come back exactly,
# as the window's own pixels show it; the final state dump is read as JSON.
set -euo pipefail
source "$(dirname "$0")/support/window_test_support.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 GALLERY DATA-FOLDER WINDOW-CAPTURE-TOOL" >&2
  exit 2
fi
program=$1
data=$2
window_capture=$3

begin_window_test "window gallery test" cmp
cd "$data"
start_display

# The window's pixels now, into a file.
grab() { "$window_capture" grab "$window" "$1" || fail "could not capture the window"; }

# Waits, for ten seconds at most, until the window shows exactly (or, with
# "differs", anything but) the capture in the file: await_capture FILE
# [differs] WHAT-FAILED.
await_capture() {
  local file=$1 want=same
  [ "$2" = differs ] && { want=differs; shift; }
  for _ in $(seq 200); do
    grab "$work/now.ppm"
    if cmp -s "$file" "$work/now.ppm"; then
      [ "$want" = same ] && return 0
    else
      [ "$want" = differs ] && return 0
    fi
    sleep 0.05
  done
  fail "$2"
}

# Waits until two captures a fifth of a second apart are the same: what
# was sent has been drawn.
await_still() {
  grab "$work/still.ppm"
  for _ in $(seq 50); do
    sleep 0.2
    grab "$work/now.ppm"
    cmp -s "$work/still.ppm" "$work/now.ppm" && return 0
    mv "$work/now.ppm" "$work/still.ppm"
  done
  fail "$1"
}

# Points at a place and waits until the pointer is drawn there, so that a
# capture taken next holds still.
settle_at() {
  point_at "$1" "$2"
  await "$1" "$2" $(($1 + 8)) $(($2 + 12)) 15 "the pointer did not reach $1,$2"
}

# The gallery's window, named by its title; the form is up when the Quit
# button's face is drawn.
rm -f "$dump" "$screen"
"$program" --state "$dump" --screenshot "$screen" 2> "$work/program.err" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sixteen gallery$' | head -n 1) ||
  fail "no window appeared"
read_geometry
scale=$((width / 640))
[ "$scale" -ge 1 ] || fail "unexpected window width $width"
await 545 445 590 458 3 "the form did not appear"

# A menu opened and closed with Esc leaves the screen as it was.
settle_at 80 7
grab "$work/before-menu.ppm"
xdotool click 1
await_capture "$work/before-menu.ppm" differs "the Help menu did not open"
xdotool key Escape
await_capture "$work/before-menu.ppm" "the screen beneath the Help menu did not come back"

# File, Clear list, and File, Fill list (enabled by the clearing): two
# items activated.
settle_at 24 7
grab "$work/menu-closed.ppm"
xdotool click 1
await_capture "$work/menu-closed.ppm" differs "the File menu did not open"
settle_at 40 24
xdotool click 1
settle_at 24 7
await_capture "$work/menu-closed.ppm" differs "Clear list did not clear the list"
xdotool click 1
settle_at 40 36
xdotool click 1
settle_at 24 7
await_capture "$work/menu-closed.ppm" "Fill list did not fill the list again"

# By keys, the name box keeping the focus it took at its creation: F10
# and Alt+F open the File menu and Esc closes it; the shortcuts Ctrl+L and
# Ctrl+F clear the list and fill it again from inside the box.
xdotool key F10
await_capture "$work/menu-closed.ppm" differs "F10 opened no menu"
xdotool key Escape
await_capture "$work/menu-closed.ppm" "the screen beneath the menu F10 opened did not come back"
xdotool key alt+f
await_capture "$work/menu-closed.ppm" differs "Alt+F opened no menu"
xdotool key Escape
await_capture "$work/menu-closed.ppm" "the screen beneath the menu Alt+F opened did not come back"
xdotool key ctrl+l
await_capture "$work/menu-closed.ppm" differs "Ctrl+L did not clear the list"
xdotool key ctrl+f
await_capture "$work/menu-closed.ppm" "Ctrl+F did not fill the list again"

# The list box: a click on its fourth row, Down, then five notches of the
# wheel over it.
settle_at 80 81
xdotool click 1 key Down
settle_at 100 100
xdotool click 5 click 5 click 5 click 5 click 5

# Enter on the list asks with a message box; Enter answers it, and the
# screen beneath comes back.
await_still "the list did not settle"
grab "$work/before-box.ppm"
xdotool key Return
await_capture "$work/before-box.ppm" differs "Enter on the list showed no message box"
xdotool key Return
await_capture "$work/before-box.ppm" "the screen beneath the message box did not come back"

# The progress bar: Half sets 50, Step adds 10.
settle_at 470 120
xdotool click 1
settle_at 465 160
xdotool click 1

# Quit, No by Esc, Quit again, and Yes clicked.
settle_at 560 450
grab "$work/before-quit.ppm"
xdotool click 1
await_capture "$work/before-quit.ppm" differs "Quit showed no message box"
xdotool key Escape
await_capture "$work/before-quit.ppm" "the screen beneath the Quit box did not come back"
xdotool click 1
await_capture "$work/before-quit.ppm" differs "Quit showed no message box the second time"
settle_at 283 258
xdotool click 1
await_end 0 exit

expect_dumped 1000 widget 10 items
expect_dumped 4 widget 10 selected
expect_dumped 5 widget 10 top
expect_dumped "Item 4" widget 10 text
expect_dumped "Chose Item 4" widget 12 text
expect_dumped 60 widget 30 value
expect_dumped 1 widget 32 state
echo "window gallery test: passed"
