#!/usr/bin/env bash
# The layers as the dynamic linker sees them: the converter loads no SDL,
# and a program built on the toolkit alone loads neither SDL nor libpng.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 CONVERTER TOOLKIT-PROGRAM" >&2
  exit 2
fi
converter=$1
toolkit_program=$2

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
ldd "$converter" | grep -q 'libc\.so' || { echo "layers test: ldd cannot read $converter" >&2; exit 1; }

refuse "$converter" 'libSDL2'
refuse "$toolkit_program" 'libSDL2|libpng'
exit $status
