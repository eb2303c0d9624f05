#!/usr/bin/env bash
# The program's file holds no large initialised data: state that starts at
# zero, as the screen's 307,200 pixels do, belongs in .bss, which takes no
# room in the file. A field with another starting value moves the whole of
# its struct into .data.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PROGRAM" >&2
  exit 2
fi
program=$1
limit=65536

# nm -S -t d: address, size (decimal), type, name; d and D are initialised data.
symbols=$(nm -S -C -t d "$program")
[ -n "$symbols" ] || { echo "zero data test: nm reads no symbols from $program" >&2; exit 1; }
large=$(awk -v limit="$limit" '$3 ~ /^[dD]$/ && $2 + 0 >= limit' <<< "$symbols")
if [ -n "$large" ]; then
  echo "zero data test: initialised data of $limit bytes or more in $(basename "$program"):" >&2
  echo "$large" >&2
  exit 1
fi
# The screen is there, in .bss.
awk -v limit="$limit" '$3 ~ /^[bB]$/ && $2 + 0 >= 307200 { found = 1 } END { exit !found }' \
  <<< "$symbols" || { echo "zero data test: no screen-sized object in .bss" >&2; exit 1; }
echo "zero data test: no initialised object of $limit bytes or more"
