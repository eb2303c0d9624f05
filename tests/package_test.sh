#!/usr/bin/env bash
# Installs the toolkit into a fresh prefix, builds the greeter example on
# its own against the installed CMake package, and runs it headless with
# the installed data files.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD-DIR SOURCE-DIR" >&2
  exit 2
fi
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"
cmake -S "$source/examples/greeter" -B "$work/greeter" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/prefix" > "$work/configure.log" 2>&1 ||
  fail "configuring the example failed: $(cat "$work/configure.log")"
cmake --build "$work/greeter" > "$work/build.log" 2>&1 ||
  fail "building the example failed: $(cat "$work/build.log")"

data=$work/prefix/share/sixteen
for file in Cursor.Cur Default.MAP check.bsv; do
  [ -s "$data/$file" ] || fail "$file was not installed"
done
[ -x "$work/prefix/bin/sixteen-convert" ] || fail "the converter was not installed"

# Type a name, ask for evenings, shout, greet twice over, then quit.
cat > "$work/script.txt" << 'SCRIPT'
type "Ada"
click 210 140
wait 50
click 80 100
wait 50
click 410 210
wait 50
click 60 270
wait 50
click 560 430
wait 50
SCRIPT
(cd "$data" && "$work/greeter/sixteen-greeter" --headless --script "$work/script.txt" \
  --state "$work/end.json") > "$work/run.log" 2>&1 || fail "the example failed: $(cat "$work/run.log")"

grep -q '"ended": "exit"' "$work/end.json" || fail "Quit did not end the example"
grep -q '"text": "GOOD EVENING, ADA! GOOD EVENING, ADA!"' "$work/end.json" ||
  fail "unexpected greeting: $(grep -o '"text": "[^"]*GOOD[^"]*"' "$work/end.json" || echo none)"
echo "package test: passed"
