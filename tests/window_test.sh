#!/usr/bin/env bash
# Starts the demonstration in a window on a virtual X display and uses it
# with xdotool as a person would (moves, clicks, a drag, typing), once
# closing the window and once ending through the exit button, and reads
# the state dump each run left.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER CLOSE-WINDOW-TOOL WINDOW-CAPTURE-TOOL" >&2
  exit 2
fi
program=$1
data=$2
close_window=$3
window_capture=$4

fail() {
  echo "window test: $*" >&2
  [ -s "${work:-/nonexistent}/program.err" ] && sed 's/^/  program: /' "$work/program.err" >&2
  exit 1
}
for tool in Xvfb xdotool timeout; do
  command -v "$tool" > /dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
xvfb=
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 2> "$work/xvfb.err" &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
export DISPLAY=":$(head -n 1 "$work/display")"

# Under the leak checker, the libraries behind the window (D-Bus among
# them) keep memory to the end on purpose.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

cd "$data"
dump=$work/state.json

# Starts the program in a window and works out its scale factor.
start_program() {
  rm -f "$dump" "$work/screen.png"
  "$program" --state "$dump" --screenshot "$work/screen.png" 2> "$work/program.err" &
  app=$!
  window=$(timeout 20 xdotool search --sync --name '^Sixteen$' | head -n 1) ||
    fail "no window appeared"
  width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  scale=$((width / 640))
  [ "$scale" -ge 1 ] || fail "unexpected window width $width"
  # The start-up message stays about two seconds before the form is built.
  sleep 5
}

# Surface pixels to window coordinates: the centre of the pixel at the
# window's whole scale factor.
at() { echo $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }

click_at() {
  xdotool mousemove --window "$window" $(at "$1" "$2")
  sleep 0.3
  xdotool click 1
  sleep 0.3
}

# Waits for the program to end by itself and checks it ended well.
await_end() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$app" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2> /dev/null && fail "the program did not end"
  wait "$app" || status=$?
  app=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ -s "$dump" ] || fail "no state dump was written"
}

row() { grep "\"id\": $1," "$dump" || fail "no widget $1 in the dump"; }
expect() {
  grep -qF -- "$2" <<< "$1" || fail "expected $2 in: $1"
}

# A click, typing and a move, then the window closed as a window manager would.
start_program
click_at 560 60
xdotool type --delay 50 'Ada'
sleep 0.3
xdotool mousemove --window "$window" $(at 600 20)
sleep 0.5
"$window_capture" grab "$window" "$work/window.ppm" || fail "could not capture the window"
"$close_window" "$window" || fail "could not ask the window to close"
await_end
# The window showed the screen the program ended with, scaled and in its
# colours, but for the pointer, which the program hides as it ends.
"$window_capture" compare "$work/window.ppm" "$work/screen.png" "$scale" 590 10 50 40 ||
  fail "the window did not show the program's screen"
expect "$(grep '"ended"' "$dump")" '"ended": "closed"'
expect "$(grep '"pointer"' "$dump")" '"x": 600, "y": 20'
expect "$(grep '"pointer"' "$dump")" '"mode": "mouse"'
expect "$(row 201)" '"state": 0'
expect "$(row 401)" '"text": "Where are you?"'
expect "$(row 500)" '"text": "Ada"'

# Typing, a drag of a thumb, "Transfer Data", then the exit button once
# "Enable" has enabled it.
start_program
xdotool type --delay 50 'Bob'
sleep 0.3
xdotool mousemove --window "$window" $(at 171 414)
sleep 0.3
xdotool mousedown 1
for x in 200 240 280 320 360; do
  xdotool mousemove --window "$window" $(at "$x" 414)
  sleep 0.1
done
xdotool mouseup 1
sleep 0.3
click_at 100 260
click_at 450 410
click_at 530 440
click_at 450 410
await_end
expect "$(grep '"ended"' "$dump")" '"ended": "exit"'
expect "$(row 601)" '"value": 120'
expect "$(row 403)" '"text": "120 Deg."'
expect "$(row 499)" '"text": "Hello Bob."'
expect "$(row 399)" '"state": 1'
echo "window test: passed"
