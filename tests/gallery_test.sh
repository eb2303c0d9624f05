#!/usr/bin/env bash
# The gallery's reference runs: every script under tests/gallery played
# headless (a script whose name ends in .keyboard.txt with the keyboard
# pointer). Every screenshot and state dump a run writes, its own shots and
# the final pair, must equal the stored one in tests/gallery/expected byte
# for byte. SIXTEEN_UPDATE_REFERENCES=1 rewrites the stored files instead.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER SOURCE-TESTS-FOLDER" >&2
  exit 2
fi
program=$(realpath "$1")
data=$(realpath "$2")
tests=$(realpath "$3")
expected_root=$tests/gallery/expected

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
for script in "$tests"/gallery/*.txt; do
  name=$(basename "$script" .txt)
  options=()
  case "$name" in *.keyboard) options=(--keyboard) ;; esac
  run=$work/$name
  mkdir -p "$run"
  cp "$data"/*.bsv "$data"/*.Cur "$data"/*.MAP "$run"/
  status=0
  (cd "$run" && "$program" --headless "${options[@]}" --script "$script" \
     --screenshot final.png --state final.json > /dev/null 2> stderr.txt) || status=$?
  echo "$status" > "$run/status.txt"
  rm -f "$run"/*.bsv "$run"/*.Cur "$run"/*.MAP
  expected=$expected_root/$name
  if [ "${SIXTEEN_UPDATE_REFERENCES:-}" = 1 ]; then
    rm -rf "$expected"
    mkdir -p "$expected"
    cp "$run"/* "$expected"/
    continue
  fi
  # The screen beneath a message box comes back exactly.
  if [ -f "$run/before-box.png" ] && ! cmp -s "$run/before-box.png" "$run/list-chosen.png"; then
    echo "gallery test: $name: the screen after the message box differs from the one before it" >&2
    failures=$((failures + 1))
  fi
  if ! diff -r "$expected" "$run" > "$work/diff.txt"; then
    echo "gallery test: $name differs from $expected:" >&2
    sed 's/^/  /' "$work/diff.txt" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "gallery test: $failures runs differ" >&2; exit 1; }
echo "gallery test: passed"
