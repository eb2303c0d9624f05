#!/usr/bin/env bash
# Plays one script twice through the headless host and requires the same
# screenshot and state dump, byte for byte, and a screen that the script
# changed; then a malformed script must stop the run with its line number
# and status 2.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER SCRIPT" >&2
  exit 2
fi
program=$1
data=$2
script=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "headless repeat test: $*" >&2
  exit 1
}

cd "$data"
: > "$work/empty.txt"
for run in first second empty; do
  input=$script
  [ "$run" = empty ] && input=$work/empty.txt
  "$program" --headless --script "$input" --screenshot "$work/$run.png" --state "$work/$run.json" ||
    fail "the $run run ended with status $?"
done

cmp "$work/first.png" "$work/second.png" || fail "the two screenshots differ"
cmp "$work/first.json" "$work/second.json" || fail "the two state dumps differ"
if cmp -s "$work/first.png" "$work/empty.png"; then
  fail "the script left the screen as an empty script does"
fi

printf 'move 10 10\nclick 1 2\n# fine so far\nmove here 5\n' > "$work/bad.txt"
status=0
"$program" --headless --script "$work/bad.txt" 2> "$work/bad.err" || status=$?
[ "$status" -eq 2 ] || fail "a malformed script ended with status $status, expected 2"
expected="$work/bad.txt:4: x must be a whole number, not 'here'"
grep -qxF "$expected" "$work/bad.err" ||
  fail "expected the message \"$expected\", got \"$(cat "$work/bad.err")\""
echo "headless repeat test: passed"
