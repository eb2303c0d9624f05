#!/usr/bin/env bash
# The window module's boundary: it leaves none of the toolkit's symbols to
# be found in the program and exports only its entry; a module of another
# ABI ends the program at once with one line naming both versions, and
# its final files; so does a module cut short, and one whose reason has no
# end, each named; a module planted in the current folder is never loaded.
set -euo pipefail
source "$(dirname "$0")/support/window_module.sh"

if [ $# -ne 5 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER WINDOW-MODULE MISMATCHED-MODULE UNENDED-MODULE" >&2
  exit 2
fi
program=$1
data=$2
module=$3
mismatched=$4
unended=$5

fail() {
  echo "window module test: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

undefined=$(nm -D --undefined-only -C "$module" | grep 'sixteen::' || true)
[ -z "$undefined" ] || fail "the module needs the toolkit's symbols from the program: $undefined"
exported=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBR]$/ {print $3}' | grep -v '^_' || true)
[ "$exported" = SixteenWindowOpen ] || fail "the module exports more than its entry: $exported"
if readelf -d "$program" | grep -q 'FLAGS.*EXPORT'; then fail "the program is linked to export its symbols"; fi

# A copy of the program with the module of another ABI beside it, which
# the loader tries first.
mkdir "$work/bin"
cp "$program" "$work/bin/"
cp "$mismatched" "$work/bin/sixteen-window.so"
status=0
(cd "$data" && env -u DISPLAY -u WAYLAND_DISPLAY "$work/bin/$(basename "$program")" \
  --state "$work/state.json" --screenshot "$work/screen.png" > "$work/out" 2> "$work/err") || status=$?
[ "$status" -eq 2 ] || fail "status $status, not 2, for a module of another ABI"
# The mismatched module is built one ABI version past the program's.
message=$(cat "$work/err")
pattern="the window module $work/bin/sixteen-window.so has ABI version ([0-9]+); this program needs version ([0-9]+)$"
[[ "$message" =~ $pattern ]] && [ "${BASH_REMATCH[1]}" -eq $((BASH_REMATCH[2] + 1)) ] ||
  fail "the message was '$message', not one naming the module's version and the program's"
ended=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["ended"])' "$work/state.json") ||
  fail "no state dump for a module of another ABI"
[ "$ended" = "no window" ] || fail "ended '$ended', not 'no window'"
[ -s "$work/screen.png" ] || fail "no screenshot for a module of another ABI"

# A damaged module beside the program: refused with a line naming it, as
# "no window" with the final files: run_beside MODULE-FILE DISPLAY.
run_beside() {
  cp "$1" "$work/bin/sixteen-window.so"
  rm -f "$work/state.json" "$work/screen.png"
  status=0
  (cd "$data" && env DISPLAY="$2" "$work/bin/$(basename "$program")" \
    --state "$work/state.json" --screenshot "$work/screen.png" > "$work/out" 2> "$work/err") || status=$?
  [ "$status" -eq 2 ] || fail "status $status, not 2, for $3: $(cat "$work/err")"
  grep -qF "$work/bin/sixteen-window.so" "$work/err" || fail "the message does not name the module, for $3: $(cat "$work/err")"
  [ -s "$work/state.json" ] && [ -s "$work/screen.png" ] || fail "no final files for $3"
}
size=$(stat -c %s "$module")
for cut in 0 64 $((size / 2)) $((size - 1)); do
  head -c "$cut" "$module" > "$work/cut.so"
  run_beside "$work/cut.so" :none "a module cut to $cut bytes"
  [ "$cut" -lt 64 ] || grep -q "cut short" "$work/err" || fail "a module cut to $cut bytes is not said to be cut short: $(cat "$work/err")"
done
run_beside "$unended" :none "a module whose reason has no end"
grep -qE "gave a reason without its end: x{512}$" "$work/err" ||
  fail "the reason without its end was not read to its buffer's end alone: $(cat "$work/err")"

# The same module planted in the current folder, and reached from it by a
# relative path, is not what the program opens.
mkdir -p "$work/planted/lib/sixteen"
cp "$data"/* "$work/planted/" 2> /dev/null || true
cp "$mismatched" "$work/planted/sixteen-window.so"
cp "$mismatched" "$work/planted/lib/sixteen/sixteen-window.so"
window_module_of "$work/planted" "$module" "$program"
echo "window module test: passed"
