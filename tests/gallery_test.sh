#!/usr/bin/env bash
# The gallery's reference runs: every script under tests/gallery played
# headless (a script whose name ends in .keyboard.txt with the keyboard
# pointer). Every screenshot and state dump a run writes, its own shots and
# the final pair, must equal the stored one in tests/gallery/expected byte
# for byte. SIXTEEN_UPDATE_REFERENCES=1 rewrites the stored files instead.
set -euo pipefail

test_name="gallery test"
# shellcheck source=support/reference_run.sh
. "$(dirname "$0")/support/reference_run.sh"
expected_root=$tests/gallery/expected

for script in "$tests"/gallery/*.txt; do
  name=$(basename "$script" .txt)
  options=()
  case "$name" in *.keyboard) options=(--keyboard) ;; esac
  reference_run "$name" "$expected_root/$name" "${options[@]}" --script "$script"
  # The screen beneath a message box comes back exactly.
  if [ -f "$run/before-box.png" ] && ! cmp -s "$run/before-box.png" "$run/list-chosen.png"; then
    echo "gallery test: $name: the screen after the message box differs from the one before it" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "gallery test: $failures runs differ" >&2; exit 1; }
echo "gallery test: passed"
