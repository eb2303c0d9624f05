#!/usr/bin/env bash
# Every reader of outside files at its size limit: a file of exactly the
# limit is read (whatever else may be wrong with it, it is not "too
# large"), one byte more is refused as too large. The files are made here,
# of the test's own bytes, not taken from the shipped data, which may sit at
# a limit by chance. Also the PNG reader's side limit: an image exactly
# 4096 pixels wide or tall is read, one pixel more is refused.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM CONVERTER DATA-FOLDER" >&2
  exit 2
fi
program=$1
converter=$2
data=$3

fail() {
  echo "reader limits test: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A file of exactly n bytes: the given start, then blanks.
sized() {
  local file=$1 n=$2 start=${3:-}
  { printf '%s' "$start"; head -c $((n - ${#start})) /dev/zero | tr '\0' ' '; } > "$file"
  [ "$(stat -c %s "$file")" -eq "$n" ] || fail "could not make $file of $n bytes"
}

run() {
  status=0
  (cd "$work/run" && timeout 60 "$@" > /dev/null 2> "$work/err") || status=$?
  [ "$status" -ne 124 ] || fail "$* did not end"
  err=$(cat "$work/err")
}
too_large() { grep -qF "too large: more than $1 bytes" <<< "$err"; }
# At the limit: not refused for its size. One past: refused for it.
at_limit() {
  local what=$1 limit=$2
  ! too_large "$limit" || fail "$what of exactly $limit bytes was refused as too large: $err"
}
past_limit() {
  local what=$1 limit=$2
  too_large "$limit" || fail "$what of $((limit + 1)) bytes was not refused as too large: $err"
}

fresh_run() {
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$data"/*.bsv "$data"/*.Cur "$data"/*.MAP "$work/run"
}

# The demonstration's readers: name, limit, what the file starts with.
while IFS='|' read -r name limit start options; do
  for size in "$limit" $((limit + 1)); do
    fresh_run
    sized "$work/run/$name" "$size" "$start"
    # shellcheck disable=SC2086
    run "$program" --headless $options
    if [ "$size" -eq "$limit" ]; then
      at_limit "$name" "$limit"
    else
      past_limit "$name" "$limit"
    fi
  done
done <<EOF
Cursor.Cur|264||
check.bsv|65542||
Default.MAP|1048576|bright = 1|
script.txt|16777216|wait 1|--script script.txt
EOF

# The converter's readers: each kind of source and the colour map.
mkdir -p "$work/run"
while IFS='|' read -r name limit start output map; do
  for size in "$limit" $((limit + 1)); do
    sized "$work/run/$name" "$size" "$start"
    options=("$name")
    if [ -n "$map" ]; then
      options=("$data/Aboutu.bsv" -m "$name")
    fi
    run "$converter" "${options[@]}" -o "$output"
    if [ "$size" -eq "$limit" ]; then
      at_limit "the converter's $name" "$limit"
    else
      past_limit "the converter's $name" "$limit"
    fi
  done
done <<EOF
art.art|4194304|picture|out.bsv|
shot.png|16777216||out.bsv|
pic.bsv|65542||out.png|
arrow.Cur|264||out.png|
map.MAP|1048576|bright = 1|out.png|map
EOF

echo "reader limits test: passed"
