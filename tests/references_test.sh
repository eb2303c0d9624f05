#!/usr/bin/env bash
# The demonstration's reference runs: every script under
# tests/references/scripts (and the tour and the web page's paths) played
# headless with the mouse and with the keyboard pointer. Every screenshot
# and state dump a run writes, its own shots and states and the final pair,
# must equal the stored one in tests/references/expected byte for byte.
# SIXTEEN_UPDATE_REFERENCES=1 rewrites the stored files instead.
set -euo pipefail

test_name="references test"
# shellcheck source=support/reference_run.sh
. "$(dirname "$0")/support/reference_run.sh"
expected_root=$tests/references/expected

scripts=("$tests"/references/scripts/*.txt "$tests/scripts/tour.txt" "$tests/web/path.txt"
         "$tests/web/keyboard.txt")
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  reference_run "$name.mouse" "$expected_root/$name.mouse" --script "$script"
  reference_run "$name.keyboard" "$expected_root/$name.keyboard" --keyboard --script "$script"
done
[ "$failures" -eq 0 ] || { echo "references test: $failures runs differ" >&2; exit 1; }
echo "references test: passed"
