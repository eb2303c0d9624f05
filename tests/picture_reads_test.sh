#!/usr/bin/env bash
# Picture files are read once: the demonstration shows "About"'s up picture
# when it builds the form and its down picture at the first press, and
# opens neither file again however often the button is pressed. The files
# opened are seen through strace; without strace the test is skipped.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER" >&2
  exit 2
fi
program=$1
data=$2

if ! command -v strace > /dev/null || ! strace -o /dev/null true 2> /dev/null; then
  echo "picture reads test: skipped, strace cannot trace here"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "picture reads test: $*" >&2
  exit 1
}

# Five presses on "About", one of them moved off the button before release.
cat > "$work/about.txt" <<'SCRIPT'
click 537 325
click 537 325
down
move 537 325
move 100 100
up
click 537 325
click 537 325
state STATE
SCRIPT
sed -i "s|STATE|$work/end.json|" "$work/about.txt"

cd "$data"
strace -f -e trace=open,openat -o "$work/trace" "$program" --headless --script "$work/about.txt" ||
  fail "the run ended with status $?"
grep -q "'About' what?" "$work/end.json" || fail "the presses did not reach the button"
for file in Aboutu.bsv Aboutd.bsv; do
  opened=$(grep -c "\"$file\"" "$work/trace" || true)
  [ "$opened" -eq 1 ] || fail "$file opened $opened times, not once"
done
echo "picture reads test: each picture file opened once"
