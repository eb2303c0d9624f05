#!/usr/bin/env bash
# Files from outside that cannot be used: a folder, a pipe, /dev/zero, a
# file that may not be read, a file over its kind's limit. The
# demonstration and the converter each answer at once with the file's name
# and the cause and the right status, and the demonstration still leaves
# the final state dump and screenshot, saying how it ended. Also: a 10 MB
# typed text stays well under 100 MB, and SIGTERM ends a run with its files.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM CONVERTER DATA-FOLDER" >&2
  exit 2
fi
program=$1
converter=$2
data=$3

fail() {
  echo "outside files test: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Anyone may enter and write here, so that a run as nobody can.
chmod 777 "$work"

# As root a file's permissions stop nobody else, so that run is nobody's.
as_other_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_other_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

# A fresh copy of the data files to spoil one of.
fresh_data() {
  rm -rf "$work/data"
  mkdir "$work/data"
  cp "$data"/*.bsv "$data"/*.Cur "$data"/*.MAP "$work/data"
  chmod -R a+rwX "$work/data"
}

# The ways to spoil a file: each replaces $1 with something unusable.
spoil() {
  local how=$1 file=$2
  rm -rf "$file"
  case $how in
    folder) mkdir "$file" ;;
    pipe) mkfifo "$file" ;;
    zero) ln -s /dev/zero "$file" ;;
    locked) echo "1=1,1,1" > "$file"; chmod 000 "$file" ;;
    large) head -c "$3" /dev/zero | tr '\0' '#' > "$file" ;;
  esac
}
cause_of() {
  case $1 in
    folder) echo "Is a directory" ;;
    pipe | zero) echo "not a regular file" ;;
    locked) echo "Permission denied" ;;
    large) echo "too large: more than $2 bytes" ;;
  esac
}

# Runs a command under a time limit (a pipe or a device must not hold it),
# keeping its status and stderr.
run() {
  status=0
  timeout 20 "$@" 2> "$work/err" > /dev/null || status=$?
  [ "$status" -ne 124 ] || fail "$* did not end: it waited on something"
  err=$(cat "$work/err")
}
expect_run() {
  local want_status=$1 want_err=$2
  [ "$status" -eq "$want_status" ] || fail "status $status, not $want_status, with: $err"
  grep -qF -- "$want_err" <<< "$err" || fail "expected '$want_err' on stderr, got: $err"
}
expect_dump() {
  local ending=$1 want_status=$2
  [ -s "$work/state.json" ] || fail "no state dump after '$ending'"
  [ -s "$work/screen.png" ] || fail "no screenshot after '$ending'"
  grep -qF "\"ended\": \"$ending\"" "$work/state.json" || fail "not ended '$ending': $(head -3 "$work/state.json")"
  grep -qF "\"status\": $want_status" "$work/state.json" || fail "not status $want_status in the dump"
}
demo() {
  rm -f "$work/state.json" "$work/screen.png"
  local prefix=()
  if [ "${1:-}" = "as-other-user" ]; then
    prefix=("${as_other_user[@]}")
    shift
  fi
  cd "$work/data"
  run "${prefix[@]}" "$program" --headless --state "$work/state.json" \
    --screenshot "$work/screen.png" "$@"
  cd - > /dev/null
}

# Start-up and picture files: "File not found" ends the run with status 1,
# and stderr names the file and the real cause.
for file in Default.MAP check.bsv Cursor.Cur Aboutu.bsv; do
  for how in folder pipe zero locked; do
    fresh_data
    spoil "$how" "$work/data/$file"
    runner=()
    [ "$how" = locked ] && runner=(as-other-user)
    demo "${runner[@]}"
    if [ "$file" = Cursor.Cur ]; then
      # Without its shape file the pointer keeps its built-in arrow.
      [ "$status" -eq 0 ] || fail "$how Cursor.Cur: status $status: $err"
      grep -qF "Cursor.Cur: $(cause_of "$how")" <<< "$err" || fail "$how Cursor.Cur: $err"
      continue
    fi
    expect_run 1 "$file: $(cause_of "$how")"
    expect_dump "file not found" 1
  done
done
# Each kind's limit, exactly at it and one past it.
fresh_data
spoil large "$work/data/Default.MAP" $((1 << 20))
demo
[ "$status" -eq 0 ] || fail "a colour map of exactly 1 MiB was refused: $err"
spoil large "$work/data/Default.MAP" $(((1 << 20) + 1))
demo
expect_run 1 "Default.MAP: $(cause_of large $((1 << 20)))"
expect_dump "file not found" 1
fresh_data
{ cat "$data/check.bsv"; head -c $((65542 - $(stat -c %s "$data/check.bsv") + 1)) /dev/zero; } > "$work/data/check.bsv"
demo
expect_run 1 "check.bsv: $(cause_of large 65542)"
fresh_data
{ cat "$data/Cursor.Cur"; printf x; } > "$work/data/Cursor.Cur"
demo
grep -qF "Cursor.Cur: $(cause_of large 264)" <<< "$err" || fail "a long Cursor.Cur: $err"

# Scripts: status 2, the file and the cause, and the files all the same.
fresh_data
for how in folder pipe zero locked; do
  spoil "$how" "$work/script.txt"
  runner=()
  [ "$how" = locked ] && runner=(as-other-user)
  demo "${runner[@]}" --script "$work/script.txt"
  expect_run 2 "$work/script.txt: $(cause_of "$how")"
  expect_dump "script failed" 2
done
spoil large "$work/script.txt" $(((16 << 20) + 1))
demo --script "$work/script.txt"
expect_run 2 "$work/script.txt: $(cause_of large $((16 << 20)))"
expect_dump "script failed" 2

# The converter: status 1, the file and the cause.
fresh_data
for how in folder pipe zero locked; do
  for source in art.art pic.bsv arrow.Cur shot.png; do
    spoil "$how" "$work/$source"
    runner=()
    [ "$how" = locked ] && runner=("${as_other_user[@]}")
    case $source in
      *.bsv | *.Cur) output=$work/out.png ;;
      *) output=$work/out.bsv ;;
    esac
    run "${runner[@]}" "$converter" "$work/$source" -o "$output"
    expect_run 1 "$work/$source: cannot be read: $(cause_of "$how")"
  done
  spoil "$how" "$work/map.MAP"
  run "${runner[@]}" "$converter" "$data/Aboutu.bsv" -m "$work/map.MAP" -o "$work/out.png"
  expect_run 1 "$work/map.MAP: cannot be read: $(cause_of "$how")"
done
spoil large "$work/pic.bsv" 65543
run "$converter" "$work/pic.bsv" -o "$work/out.png"
expect_run 1 "$work/pic.bsv: cannot be read: $(cause_of large 65542)"
spoil large "$work/art.art" $(((4 << 20) + 1))
run "$converter" "$work/art.art" -o "$work/out.bsv"
expect_run 1 "$work/art.art: cannot be read: $(cause_of large $((4 << 20)))"

# A 10 MB typed text: the steps stay small while the keys are played, and
# SIGTERM ends the run with its files, saying so.
fresh_data
# The waits keep it running (the headless clock is quick) until SIGTERM.
{
  printf 'type "'
  head -c 10000000 /dev/zero | tr '\0' 'a'
  printf '"\n'
  for _ in $(seq 1000); do echo "wait 86400000"; done
} > "$work/script.txt"
rm -f "$work/state.json" "$work/screen.png"
(cd "$work/data" && exec "$program" --headless --script "$work/script.txt" \
  --state "$work/state.json" --screenshot "$work/screen.png" 2> "$work/err") &
pid=$!
sleep 3
peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2> /dev/null) ||
  fail "the run with a 10 MB text ended early: $(cat "$work/err") $(head -3 "$work/state.json")"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 143 ] || fail "SIGTERM gave status $status, not 143"
expect_dump terminated 143
[ -n "$peak" ] && [ "$peak" -lt 100000 ] || fail "a 10 MB typed text took ${peak:-?} kB at its peak"

echo "outside files test: passed (the 10 MB text peaked at $peak kB)"
