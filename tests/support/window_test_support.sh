# What the window tests share, sourced by them: their start and cleanup, a
# virtual X display of their own, and the window's picture read and
# pointed at in surface pixels, the program started and awaited, and its
# state dump read as JSON. The picture's helpers read $window_capture (the
# window-capture tool), $window and $scale, and the colour map in the
# current folder.

# Begins a window test: failures named after it, the tools it needs, a
# work folder in $work with the names of the final files in it ($dump,
# $screen), and a cleanup that ends what runs of the program
# ($app), a window manager ($manager) and Xvfb ($xvfb):
# begin_window_test NAME TOOL...
begin_window_test() {
  test_name=$1
  shift
  local tool
  for tool in Xvfb xdotool timeout python3 "$@"; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
  done
  work=$(mktemp -d)
  dump=$work/state.json
  screen=$work/screen.png
  app=
  manager=
  xvfb=
  trap end_window_test EXIT
  # Under the leak checker, the libraries behind the window (D-Bus among
  # them) keep memory to the end on purpose.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
}

# Repeats a command until it succeeds, for at most ten seconds.
within() {
  local what=$1
  shift
  for _ in $(seq 500); do
    "$@" && return 0
    sleep 0.02
  done
  fail "$what"
}

# Ends the test with the reason, and what the program wrote to stderr.
fail() {
  echo "${test_name:-window test}: $*" >&2
  [ -s "${work:-/nonexistent}/program.err" ] && sed 's/^/  program: /' "$work/program.err" >&2
  exit 1
}

end_window_test() {
  [ -n "$app" ] && kill "$app" 2> /dev/null
  [ -n "$manager" ] && kill "$manager" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  rm -rf "$work"
}

# Starts Xvfb, which picks a free display itself and writes its number,
# and points DISPLAY at it; $xvfb is its process, for the test's cleanup.
start_display() {
  rm -f "$work/display"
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
}

# The colour the window shows for colour N of the colour map: its 6-bit
# components widened to 8 bits.
colour() {
  local line r g b
  line=$(grep -E "^$1=" Default.MAP | tr -d ' \r') || fail "colour $1 is not in Default.MAP"
  IFS=, read -r r g b <<< "${line#*=}"
  printf '%02x%02x%02x' $(((r << 2) | (r >> 4))) $(((g << 2) | (g >> 4))) $(((b << 2) | (b >> 4)))
}

# Waits until some pixel of the screen rectangle (X1, Y1)-(X2, Y2) shows
# colour N, with the picture at the window's whole scale from its top left
# corner: await X1 Y1 X2 Y2 N WHAT-FAILED.
await() {
  "$window_capture" await "$window" "$scale" 20000 "$1" "$2" "$3" "$4" "$(colour "$5")" ||
    fail "$6"
}

# Surface pixels to window coordinates: the centre of the pixel at the
# window's whole scale factor.
at() { echo $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }
point_at() { xdotool mousemove --window "$window" $(at "$1" "$2"); }
click_at() {
  point_at "$1" "$2"
  xdotool click 1
}

# Starts $program in a window with the options given, its state dump to
# $dump and its final screenshot to $screen, and reads the window's place
# and scale ($app, $window, $width, $height, $left, $top, $scale).
launch_program() {
  rm -f "$dump" "$screen"
  "$program" --state "$dump" --screenshot "$screen" "$@" 2> "$work/program.err" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sixteen$' | head -n 1) ||
    fail "no window appeared"
  read_geometry
  scale=$((width / 640))
  [ "$scale" -ge 1 ] || fail "unexpected window width $width"
}

read_geometry() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$window")
  width=$(sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p' <<< "$geometry")
  height=$(sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p' <<< "$geometry")
  left=$(sed -n 's/.*Position: \(-\?[0-9]*\),.*/\1/p' <<< "$geometry")
  top=$(sed -n 's/.*Position: -\?[0-9]*,\(-\?[0-9]*\).*/\1/p' <<< "$geometry")
}

# The start-up message stays about two seconds; then the form is built,
# the "About" picture last. Building reads the pointer, so input before
# that could be taken in before the event loop runs.
await_form() { await 505 305 570 345 3 "the form did not appear"; }

# launch_program, then waits for the form.
start_program() {
  launch_program "$@"
  await_form
}

# Whether the program still runs: neither gone nor a zombie. Its stat is
# read once, as it may vanish between two looks.
running() {
  local stat
  { read -r stat < "/proc/$app/stat"; } 2> /dev/null || return 1
  [[ ! "$stat" =~ ^[0-9]+\ \(.*\)\ Z ]]
}

# Waits for the program to end, for ten seconds at most, and checks its
# exit status (0 unless given); with an ending, also that it left both
# final files and the dump says it ended so. $elapsed is the time in
# milliseconds from $since, when that is set: await_end [STATUS [ENDING]].
await_end() {
  local want=${1:-0} ending=${2:-} status=0
  for _ in $(seq 5000); do
    running || break
    sleep 0.002
  done
  [ -n "${since:-}" ] && elapsed=$((($(date +%s%N) - since) / 1000000))
  running && fail "the program did not end${ending:+ ($ending)}"
  wait "$app" || status=$?
  app=
  [ "$status" -eq "$want" ] || fail "the program ended with status $status, not $want${ending:+ ($ending)}"
  [ -z "$ending" ] && return
  [ -s "$dump" ] || fail "no state dump ($ending)"
  [ -s "$screen" ] || fail "no final screenshot ($ending)"
  expect_dumped "$ending" ended
}

# A value of the state dump, read as JSON: dumped ended, dumped pointer x,
# dumped widget 601 value. Text comes as it is, other values as JSON.
dumped() {
  python3 - "$dump" "$@" << 'EOF_PYTHON'
import json, sys
value = json.load(open(sys.argv[1], encoding="utf-8"))
path = sys.argv[2:]
while path:
    key = path.pop(0)
    if key == "widget":
        wanted = int(path.pop(0))
        found = [widget for widget in value["widgets"] if widget["id"] == wanted]
        if not found:
            sys.exit("no widget %d in the dump" % wanted)
        value = found[-1]
    else:
        value = value[key]
text = value if isinstance(value, str) else json.dumps(value)
sys.stdout.buffer.write(text.encode("utf-8"))
EOF_PYTHON
}

# Fails unless the dump holds the value at the path: expect_dumped VALUE PATH...
expect_dumped() {
  local want=$1 found
  shift
  found=$(dumped "$@") || fail "the dump has no $*"
  [ "$found" = "$want" ] || fail "the dump's $* is '$found', not '$want'"
}
