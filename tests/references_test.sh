#!/usr/bin/env bash
# The demonstration's reference runs: every script under
# tests/references/scripts (and the tour and the web page's paths) played
# headless with the mouse and with the keyboard pointer. Every screenshot
# and state dump a run writes, its own shots and states and the final pair,
# must equal the stored one in tests/references/expected byte for byte.
# SIXTEEN_UPDATE_REFERENCES=1 rewrites the stored files instead.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER SOURCE-TESTS-FOLDER" >&2
  exit 2
fi
program=$(realpath "$1")
data=$(realpath "$2")
tests=$(realpath "$3")
expected_root=$tests/references/expected

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scripts=("$tests"/references/scripts/*.txt "$tests/scripts/tour.txt" "$tests/web/path.txt"
         "$tests/web/keyboard.txt")
failures=0
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  for mode in mouse keyboard; do
    run=$work/$name.$mode
    mkdir -p "$run"
    cp "$data"/*.bsv "$data"/*.Cur "$data"/*.MAP "$run"/
    options=()
    [ "$mode" = keyboard ] && options=(--keyboard)
    status=0
    (cd "$run" && "$program" --headless "${options[@]}" --script "$script" \
       --screenshot final.png --state final.json > /dev/null 2> stderr.txt) || status=$?
    echo "$status" > "$run/status.txt"
    rm -f "$run"/*.bsv "$run"/*.Cur "$run"/*.MAP
    expected=$expected_root/$name.$mode
    if [ "${SIXTEEN_UPDATE_REFERENCES:-}" = 1 ]; then
      rm -rf "$expected"
      mkdir -p "$expected"
      cp "$run"/* "$expected"/
      continue
    fi
    if ! diff -r "$expected" "$run" > "$work/diff.txt"; then
      echo "references test: $name in $mode mode differs from $expected:" >&2
      sed 's/^/  /' "$work/diff.txt" >&2
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] || { echo "references test: $failures runs differ" >&2; exit 1; }
echo "references test: passed"
