#!/usr/bin/env bash
# Starts the demonstration in a window on a virtual X display, moves the
# mouse, clicks and types into it with xdotool as a user would, closes the
# window as a window manager would, and reads the state dump it left.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER CLOSE-WINDOW-TOOL" >&2
  exit 2
fi
program=$1
data=$2
close_window=$3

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
"$program" --state "$work/state.json" 2> "$work/program.err" &
app=$!
window=$(timeout 20 xdotool search --sync --name '^Sixteen$' | head -n 1) ||
  fail "no window appeared"

# Surface pixels to window coordinates: the centre of the pixel at the
# window's whole scale factor.
width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
scale=$((width / 640))
[ "$scale" -ge 1 ] || fail "unexpected window width $width"
at() { echo $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }

# The start-up message stays about two seconds before the form is built.
sleep 4
xdotool mousemove --window "$window" $(at 560 60)
sleep 0.3
xdotool click 1
sleep 0.3
xdotool type --delay 50 'Ada'
sleep 0.3
xdotool mousemove --window "$window" $(at 600 20)
sleep 0.5
"$close_window" "$window" || fail "could not ask the window to close"

status=0
for _ in $(seq 100); do
  kill -0 "$app" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$app" 2> /dev/null && fail "the program did not end when its window was closed"
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

dump=$work/state.json
[ -s "$dump" ] || fail "no state dump was written"
row() { grep "\"id\": $1," "$dump" || fail "no widget $1 in the dump"; }
expect() {
  grep -qF -- "$2" <<< "$1" || fail "expected $2 in: $1"
}
expect "$(grep '"ended"' "$dump")" '"ended": "closed"'
expect "$(grep '"pointer"' "$dump")" '"x": 600, "y": 20'
expect "$(grep '"pointer"' "$dump")" '"mode": "mouse"'
expect "$(row 201)" '"state": 0'
expect "$(row 401)" '"text": "Where are you?"'
expect "$(row 500)" '"text": "Ada"'
echo "window test: passed"
