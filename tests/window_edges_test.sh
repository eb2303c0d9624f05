#!/usr/bin/env bash
# The window host at its edges, on virtual X displays of its own: a press
# that follows a release in one batch of events after an arrow hold still
# acts; SIGTERM, a window destroyed by another client, a lost display and
# no display at all each end the program with its final files, saying how
# it ended.
set -euo pipefail
source "$(dirname "$0")/support/window_test_support.sh"

if [ $# -ne 4 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER WINDOW-CAPTURE-TOOL WINDOW-DESTROY-TOOL" >&2
  exit 2
fi
program=$1
data=$2
window_capture=$3
window_destroy=$4

begin_window_test "window edges test"

cd "$data"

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
expect_dumped 60 widget 601 value
expect_dumped "Hello ." widget 499 text

# Another client destroys the window: the program ends as for a closed one.
start_program
point_at 300 30
await 300 30 315 50 15 "the pointer did not follow the mouse"
"$window_destroy" "$window" || fail "could not destroy the window"
await_end 0 closed
expect_dumped 300 pointer x

# And so it does every time, wherever the destruction finds it: during
# the start-up message, idle, and while it redraws a held arrow with the
# mouse moving, at moments a few milliseconds apart.
for round in $(seq 12); do
  launch_program
  case $((round % 3)) in
    0) sleep "0.$((round * 7))" ;;
    1) await_form ;;
    2)
      await_form
      point_at 110 414
      xdotool mousedown 1
      for _ in $(seq 5); do point_at $((110 + RANDOM % 20)) $((410 + RANDOM % 10)); done
      ;;
  esac
  sleep "0.0$round"
  "$window_destroy" "$window" || fail "could not destroy the window (round $round)"
  await_end 0 closed
  xdotool mouseup 1 2> /dev/null || true
done

# The display goes away under the program.
start_program
point_at 600 20
await 600 20 615 40 15 "the pointer did not follow the mouse"
kill "$xvfb"
wait "$xvfb" 2> /dev/null || true
xvfb=
await_end 3 "display lost"
expect_dumped 600 pointer x
expect_dumped 20 pointer y

# No display at all, and no --headless: the program ends at once.
rm -f "$dump" "$screen"
since=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --state "$dump" --screenshot "$screen" 2> "$work/program.err" &
app=$!
await_end 2 "no window"
[ "$elapsed" -lt 5000 ] || fail "without a display the program took $elapsed ms to end"
grep -q '^sixteen-demo: cannot open a window: there is no display' "$work/program.err" ||
  fail "no reason given without a display: $(cat "$work/program.err")"
echo "window edges test: passed"
