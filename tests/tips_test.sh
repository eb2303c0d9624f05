#!/usr/bin/env bash
# The tip calculator's reference run: tests/tips/tips.txt played headless
# with --tip 20, the program's own argument. Every screenshot and state
# dump it writes, its own shots and the final pair, must equal the stored
# one in tests/tips/expected byte for byte; SIXTEEN_UPDATE_REFERENCES=1
# rewrites the stored files instead. A wrong --tip ends the program with
# status 2 and its own message.
set -euo pipefail

test_name="tips test"
# shellcheck source=support/reference_run.sh
. "$(dirname "$0")/support/reference_run.sh"
expected=$tests/tips/expected

reference_run run "$expected" --script "$tests/tips/tips.txt" --tip 20
if [ -n "${SIXTEEN_UPDATE_REFERENCES:-}" ]; then
  echo "tips test: references rewritten"
  exit 0
fi
# The program's own argument is checked as the program's, after the
# toolkit's options.
for bad in "--tip 31" "--tip x" "--colour red"; do
  status=0
  # shellcheck disable=SC2086
  said=$(cd "$data" && "$program" --headless $bad 2>&1 > /dev/null) || status=$?
  if [ "$status" -ne 2 ] || [[ "$said" != sixteen-tips:* ]]; then
    echo "tips test: '$bad' gave status $status and said: $said" >&2
    failures=$((failures + 1))
  fi
done
# Keys no widget takes are the program's: Esc clears the bill typed,
# Ctrl+Q ends the program as Quit does.
keys_script=$(mktemp)
keys_state=$(mktemp)
trap 'rm -f "$keys_script" "$keys_state"' EXIT
printf 'wait 100\ntype "42"\nkey Esc\nstate %s\nkey Ctrl+Q\nwait 1000\n' "$keys_state.running" > "$keys_script"
(cd "$data" && "$program" --headless --script "$keys_script" --state "$keys_state") || failures=$((failures + 1))
if ! grep -q '"id": 2, "kind": 8, .*"text": "", "focus": 1' "$keys_state.running"; then
  echo "tips test: Esc did not clear the bill" >&2
  failures=$((failures + 1))
fi
if ! grep -q '"ended": "exit"' "$keys_state"; then
  echo "tips test: Ctrl+Q did not end the program" >&2
  failures=$((failures + 1))
fi
rm -f "$keys_state.running"
# It is checked before any host is opened: with no display to open a
# window on, the one line said is the program's own.
status=0
said=$(cd "$data" && env -u DISPLAY -u WAYLAND_DISPLAY "$program" --tip 31 2>&1 > /dev/null) || status=$?
if [ "$status" -ne 2 ] || [ "$said" != "sixteen-tips: --tip takes a whole percentage from 0 to 30" ]; then
  echo "tips test: --tip 31 without a display gave status $status and said: $said" >&2
  failures=$((failures + 1))
fi
# The help gives the program's option among the toolkit's, and the
# toolkit's pointer to the documentation last.
help=$("$program" --help) || { echo "tips test: --help failed" >&2; failures=$((failures + 1)); }
tip_line=$(grep -n -- '^  --tip PERCENT' <<< "$help" | cut -d: -f1)
version_line=$(grep -n -- '^  --version' <<< "$help" | cut -d: -f1)
if [ -z "$tip_line" ] || [ "$tip_line" -ne $((version_line + 1)) ] ||
   [[ "$(tail -n 3 <<< "$help" | head -n 1)" != Documentation:* ]]; then
  echo "tips test: --help does not list --tip after the toolkit's options and end with the documentation: $help" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || { echo "tips test: $failures checks failed" >&2; exit 1; }
echo "tips test: passed"
