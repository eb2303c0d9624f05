#!/usr/bin/env bash
# The window host at its edges, on virtual X displays of its own: a press
# that follows a release in one batch of events after an arrow hold still
# acts; SIGTERM and a lost display each end the program with its final
# files, saying how it ended.
set -euo pipefail
source "$(dirname "$0")/support/window_test_support.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER WINDOW-CAPTURE-TOOL" >&2
  exit 2
fi
program=$1
data=$2
window_capture=$3

begin_window_test "window edges test"

cd "$data"
dump=$work/state.json
shot=$work/screen.png

# Waits for the program to end and checks its status and its files.
await_end() {
  local want_status=$1 ending=$2 status=0
  for _ in $(seq 100); do
    kill -0 "$app" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2> /dev/null && fail "the program did not end ($ending)"
  wait "$app" || status=$?
  app=
  [ "$status" -eq "$want_status" ] || fail "status $status, not $want_status ($ending)"
  [ -s "$dump" ] || fail "no state dump ($ending)"
  [ -s "$shot" ] || fail "no screenshot ($ending)"
  grep -qF "\"ended\": \"$ending\"" "$dump" || fail "not ended '$ending': $(head -3 "$dump")"
}
row() { grep "\"id\": $1," "$dump" || fail "no widget $1 in the dump"; }

start_display

# Hold the left arrow of bar 601, then let go, move to "Transfer Data" and
# press there in one batch, with no pause between; the press must act.
start_program
point_at 110 414
await 110 414 125 434 15 "the pointer did not reach the arrow"
xdotool mousedown 1
sleep 1
xdotool mouseup 1 mousemove --window "$window" $(at 100 260) mousedown 1
xdotool mouseup 1
await 70 457 77 470 5 "Transfer Data did not write the greeting"
kill -TERM "$app"
await_end 143 terminated
grep -qF '"value": 60,' <<< "$(row 601)" || fail "the arrow hold did not reach the minimum: $(row 601)"
grep -qF '"text": "Hello ."' <<< "$(row 499)" ||
  fail "the press after the release was lost: $(row 499)"

# The display goes away under the program.
start_program
point_at 600 20
await 600 20 615 40 15 "the pointer did not follow the mouse"
kill "$xvfb"
wait "$xvfb" 2> /dev/null || true
xvfb=
await_end 3 "display lost"
grep -qF '"x": 600, "y": 20' "$dump" || fail "the dump is not the last state: $(grep '"pointer"' "$dump")"
echo "window edges test: passed"
