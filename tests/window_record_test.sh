#!/usr/bin/env bash
# A window session recorded with --record over the whole form (its
# scroll bars by the wheel), by widget,
# replays headless on the demonstration with every widget moved by a few
# pixels to the state dump the window session ended with, apart from the
# widgets' rectangles; and on the demonstration itself to the same dump
# and final screen. Then keys typed faster than the program takes them,
# and a key typed while the button is down on another text box: the
# record holds exactly the keys the program used, a full buffer is said
# once, and the replay ends where the window did. Driven with xdotool on
# a virtual X display; every step waits on what the window shows, with a
# time limit.
set -euo pipefail
source "$(dirname "$0")/support/window_test_support.sh"

if [ $# -ne 4 ]; then
  echo "usage: $0 PROGRAM MOVED-PROGRAM DATA-FOLDER WINDOW-CAPTURE-TOOL" >&2
  exit 2
fi
program=$1
moved=$2
data=$3
window_capture=$4

begin_window_test "window record test"
start_display
cd "$data"

launch_program --record "$work/session.txt"
await_form
click_at 560 60
await 282 100 305 112 5 "the check box's reaction did not show"
xdotool type --delay 20 'Ada'
await 38 46 45 53 5 "the name box did not show the typing"
click_at 275 210
xdotool type --delay 20 'Kim'
await 202 206 209 213 5 "the second box did not show the typing"
# Three notches down on 602: 500 becomes 515, which its caption shows in 402.
point_at 500 115
xdotool click 5 click 5 click 5
sleep 0.3
click_at 70 160
await 39 157 41 159 14 "There was not selected"
click_at 100 260
await 70 457 77 470 5 "Transfer Data did not write the greeting"
click_at 530 320
sleep 0.3
click_at 530 440
await 489 437 491 439 14 "Enable was not selected"
click_at 450 410
await_end
expect_dumped exit ended
expect_dumped "Hello Ada." widget 499 text
expect_dumped "Kim" widget 501 text
expect_dumped 515 widget 602 value

session=$work/session.txt
for step in 'click-widget 201' 'type-into 500 "Ada"' 'click-widget 501' 'type-into 501 "Kim"' \
            'wheel-widget 602 1' 'click-widget 302' 'click-widget 102' 'click-widget 701' 'click-widget 399' 'click-widget 101'; do
  grep -qxF "$step" "$session" || fail "the record has no '$step': $(cat "$session")"
done
grep -Eq '^(down|up|wheel )' "$session" && fail "the record has a step by place: $(cat "$session")"

# The dump without the widgets' rectangles.
without_rects() {
  python3 - "$1" << 'EOF_PYTHON'
import json, sys
dump = json.load(open(sys.argv[1], encoding="utf-8"))
for widget in dump["widgets"]:
    del widget["rect"]
print(json.dumps(dump, indent=1, sort_keys=True))
EOF_PYTHON
}

# On the form as it was, the replay is the window session's to the byte.
"$program" --headless --script "$session" --state "$work/replay.json" --screenshot "$work/replay.png" \
  2> "$work/replay.err" || fail "the replay failed: $(cat "$work/replay.err")"
diff "$dump" "$work/replay.json" > "$work/same.diff" || fail "the replay's dump differs: $(cat "$work/same.diff")"
cmp -s "$screen" "$work/replay.png" || fail "the replay's final screen differs"

# On the moved form, every rectangle has moved and nothing else has changed.
"$moved" --headless --script "$session" --state "$work/moved.json" 2> "$work/moved.err" ||
  fail "the replay on the moved form failed: $(cat "$work/moved.err")"
python3 - "$dump" "$work/moved.json" << 'EOF_PYTHON' || fail "the rectangles did not all move"
import json, sys
before, after = (json.load(open(path, encoding="utf-8"))["widgets"] for path in sys.argv[1:])
assert len(before) == len(after)
for b, a in zip(before, after):
    assert (a["rect"]["x"], a["rect"]["y"]) == (b["rect"]["x"] + 6, b["rect"]["y"] + 4), (b, a)
EOF_PYTHON
without_rects "$dump" > "$work/window.txt"
without_rects "$work/moved.json" > "$work/moved.txt"
diff "$work/window.txt" "$work/moved.txt" > "$work/moved.diff" ||
  fail "the replay on the moved form ends elsewhere: $(cat "$work/moved.diff")"

# The two text boxes' texts at the end of a window session and of its
# replay: replay_agrees WHAT.
replay_agrees() {
  local window_texts replay_texts
  window_texts="$(dumped widget 500 text)|$(dumped widget 501 text)"
  "$program" --headless --script "$session" --state "$work/replay.json" 2> "$work/replay.err" ||
    fail "the replay of $1 failed: $(cat "$work/replay.err")"
  replay_texts="$(dump=$work/replay.json dumped widget 500 text)|$(dump=$work/replay.json dumped widget 501 text)"
  [ "$window_texts" = "$replay_texts" ] || fail "$1: the window ended with '$window_texts', its replay with '$replay_texts'"
}

# 62 keys at 5 ms a key, faster than the program draws them.
typed=abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789
launch_program --record "$work/fast.txt"
session=$work/fast.txt
await_form
click_at 220 50
xdotool type --delay 5 "$typed"
sleep 1
kill -TERM "$app"
await_end 143 terminated
kept=$(dumped widget 500 text)
[ -n "$kept" ] || fail "no typed key reached the box"
lost=$(grep -c 'the keyboard buffer is full' "$work/program.err" || true)
if [ "${#kept}" -lt "${#typed}" ]; then
  [ "$lost" -eq 1 ] || fail "keys were lost (the box holds '$kept') and it was said $lost times"
else
  [ "$lost" -eq 0 ] || fail "no key was lost and yet it was said"
fi
replay_agrees "fast typing"

# A key typed while the button is down on the other text box goes to it,
# in the window and in the replay.
launch_program --record "$work/edge.txt"
session=$work/edge.txt
await_form
click_at 220 50
xdotool type --delay 20 'Ada'
await 38 46 45 53 5 "the name box did not show the typing"
xdotool mousemove --window "$window" $(at 275 210) mousedown 1 type z
xdotool mouseup 1
await 202 206 209 213 5 "the key typed at the press did not reach the second box"
kill -TERM "$app"
await_end 143 terminated
expect_dumped Ada widget 500 text
expect_dumped z widget 501 text
replay_agrees "a key at a press"

echo "window record test: passed"
