#!/usr/bin/env bash
# The window as users of desktop programs expect it, under a window manager
# (openbox) on a virtual X display: a minimum size of the picture at
# factor 1; the system's pointer shown over the black borders and hidden
# over the picture; leaving fullscreen gives back the maximised window it
# came from; a paste's lines joined with spaces and what cannot be typed
# said once; F12 saves into the folder the program was started from and
# says so in the title for two seconds.
set -euo pipefail
source "$(dirname "$0")/support/window_test_support.sh"

if [ $# -ne 4 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER WINDOW-CAPTURE-TOOL DESKTOP-WINDOW-TOOL" >&2
  exit 2
fi
program=$1
data=$2
window_capture=$3
desktop_window=$4

begin_window_test "window desktop test" openbox xprop xclip
start_display

# The folder the program is started from, which F12 saves into; the
# colour map is there for the test's own reading of colours.
run=$work/run
mkdir "$run"
cp "$data"/Default.MAP "$run"
cd "$run"
dump=$work/state.json

read_size() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$window")
  width=$(sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p' <<< "$geometry")
  height=$(sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p' <<< "$geometry")
}
has_size() {
  read_size
  [ "$width" -eq "$1" ] && [ "$height" -eq "$2" ]
}
in_state() { xprop -id "$window" _NET_WM_STATE | grep -q "_NET_WM_STATE_$1"; }
pointer_is() { [ "$("$desktop_window" pointer)" = "$1" ]; }
title_is() { [[ "$(xdotool getwindowname "$window")" == $1 ]]; }

openbox > "$work/openbox.log" 2>&1 &
manager=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
within "openbox did not start" managed

start_program
xdotool windowactivate --sync "$window"

# The window cannot be made smaller than the picture at factor 1.
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'program specified minimum size: 640 by 480' ||
  fail "no minimum size of 640x480: $(xprop -id "$window" WM_NORMAL_HINTS)"
xdotool windowsize "$window" 300 200
sleep 0.5
read_size
[ "$width" -ge 640 ] && [ "$height" -ge 480 ] || fail "the window was made ${width}x$height"

# At 1000x700 the picture, at factor 1, is centred on black: the system's
# pointer shows over the black and not over the picture.
xdotool windowsize "$window" 1000 700
within "the window did not become 1000x700" has_size 1000 700
xdotool mousemove --window "$window" 500 350
within "the system pointer shows over the picture" pointer_is hidden
xdotool mousemove --window "$window" 60 350
within "the system pointer is hidden over the border" pointer_is shown
xdotool mousemove --window "$window" 500 680
within "the system pointer is hidden over the lower border" pointer_is shown
xdotool mousemove --window "$window" 500 350
within "the system pointer shows over the picture again" pointer_is hidden

# Maximised, then fullscreen and back: maximised again, at the same size.
"$desktop_window" maximise "$window" || fail "could not ask for the window to be maximised"
within "the window was not maximised" in_state MAXIMIZED_VERT
read_size
maximised_width=$width
maximised_height=$height
xdotool key F11
within "F11 did not make the window fullscreen" in_state FULLSCREEN
xdotool key F11
in_fullscreen() { in_state FULLSCREEN; }
within "F11 again did not leave fullscreen" eval '! in_fullscreen'
within "leaving fullscreen did not give back the maximised window" in_state MAXIMIZED_VERT
within "the maximised window came back at ${width}x$height, not ${maximised_width}x$maximised_height" \
  has_size "$maximised_width" "$maximised_height"

# A paste of two lines: the line break becomes a space, the one at the end
# goes, and the euro sign, which the text box cannot take, is said once.
printf 'Ann\r\nLee \xe2\x82\xac\n' | xclip -selection clipboard > /dev/null 2>&1
pasted() { [ "$(xclip -o -selection clipboard 2> /dev/null | head -c 3)" = Ann ]; }
within "the clipboard was not set" pasted
xdotool key ctrl+v
said() { grep -qx 'sixteen-demo: the paste left out 1 character that cannot be typed' "$work/program.err"; }
within "the paste's left-out character was not reported" said

# F12: the screenshot in the folder the program was started from, named
# in the title for two seconds, then the program's title again.
since=$(date +%s%N)
xdotool key F12
within "the title did not name the screenshot" title_is 'Saved sixteen-*.png'
shot=$(xdotool getwindowname "$window")
shot=${shot#Saved }
[ -s "$run/$shot" ] || fail "the screenshot $shot is not in the folder the program was started from"
within "the title did not come back" title_is Sixteen
shown=$((($(date +%s%N) - since) / 1000000))
[ "$shown" -ge 1800 ] && [ "$shown" -le 4000 ] || fail "the title named the screenshot for $shown ms"

xdotool key alt+F4
for _ in $(seq 500); do
  [ -e "/proc/$app" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$app/stat" 2> /dev/null || break
  sleep 0.02
done
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$(grep -c 'the paste left out' "$work/program.err")" -eq 1 ] || fail "the paste was reported more than once"
grep -qF '"id": 500, ' "$dump" || fail "no text box 500 in the dump"
grep -F '"id": 500, ' "$dump" | grep -qF '"text": "Ann Lee "' ||
  fail "the paste gave: $(grep -F '"id": 500, ' "$dump")"
echo "window desktop test: passed"
