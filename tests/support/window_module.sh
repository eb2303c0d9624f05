# Sourced by the tests of installed trees: which window module a program
# opens. The test defines fail.

# Runs a program in a window on SDL's offscreen driver from the folder
# given, and requires the window module it maps to be the one given.
window_module_of() {
  local folder=$1 expected=$2
  shift 2
  (cd "$folder" && SDL_VIDEODRIVER=offscreen exec "$@" > window.out 2> window.err) &
  local pid=$! mapped="" tries
  for tries in $(seq 100); do
    mapped=$(grep -o '/[^ ]*sixteen-window\.so' "/proc/$pid/maps" 2> /dev/null | head -1) || true
    [ -n "$mapped" ] && break
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.05
  done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  [ "$mapped" = "$(realpath "$expected")" ] ||
    fail "$* opened its window with '${mapped:-no module}', not $expected: $(cat "$folder/window.err")"
}
