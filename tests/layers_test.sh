#!/usr/bin/env bash
# The layers as the dynamic linker sees them: the converter loads no SDL,
# a program built on the toolkit alone loads neither SDL nor libpng, and the
# demonstration loads SDL only with its window module: not at start, and
# not at all in a headless run.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 CONVERTER TOOLKIT-PROGRAM DEMO DATA-DIR" >&2
  exit 2
fi
converter=$1
toolkit_program=$2
demo=$3
data=$4

status=0
# Fails when the program needs a library whose name matches the pattern.
refuse() {
  local program=$1 pattern=$2 found
  found=$(ldd "$program" | grep -E "$pattern" || true)
  if [ -n "$found" ]; then
    echo "layers test: $(basename "$program") loads $found" >&2
    status=1
  fi
}
# Shows that ldd reads the program at all: every one needs the C library.
# grep reads the whole list: with -q it would stop early, and under
# pipefail the cut-off ldd would fail the check.
ldd "$converter" | grep 'libc\.so' > /dev/null || { echo "layers test: ldd cannot read $converter" >&2; exit 1; }

refuse "$converter" 'libSDL2'
refuse "$toolkit_program" 'libSDL2|libpng'
refuse "$demo" 'libSDL2'

# Every library a headless run of the whole form opens, as the dynamic
# linker reports it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'click 110 260' > "$work/script.txt"
(cd "$data" && LD_DEBUG=files "$demo" --headless --script "$work/script.txt" 2> "$work/loaded.txt") ||
  { echo "layers test: the headless run failed: $(tail -3 "$work/loaded.txt")" >&2; exit 1; }
grep -q 'libpng' "$work/loaded.txt" || { echo "layers test: LD_DEBUG reported nothing" >&2; exit 1; }
if grep -E 'libSDL2|sixteen-window' "$work/loaded.txt" > /dev/null; then
  echo "layers test: a headless run loads $(grep -oE '[^ ]*(libSDL2|sixteen-window)[^ ]*' "$work/loaded.txt" | sort -u)" >&2
  status=1
fi
exit $status
