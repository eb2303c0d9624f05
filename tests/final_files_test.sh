#!/usr/bin/env bash
# The files a run writes, when they cannot be written: each failure of the
# final screenshot, the final state dump, a script's `shot` and `state` and
# the converter's output gives its exit status and names the file and the
# cause; the file that had the name stays byte for byte; a name that is no
# regular file (a pipe, a folder) is refused and stays what it was; no
# temporary is left behind.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM CONVERTER DATA-FOLDER" >&2
  exit 2
fi
program=$1
converter=$2
data=$3

fail() {
  echo "final files test: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
chmod 777 "$work"

# Copies outside the build tree, where anyone may run them: the program
# there finds no data but its folder's and the current one's, so that a
# colour map taken away stays missing.
mkdir "$work/bin"
cp "$program" "$converter" "$work/bin/"
program=$work/bin/$(basename "$program")
converter=$work/bin/$(basename "$converter")
chmod -R a+rx "$work/bin"

# As root a folder's permissions stop nobody, so those runs are nobody's.
as_other_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_other_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

mkdir "$work/data"
cp "$data"/*.bsv "$data"/*.Cur "$data"/*.MAP "$work/data"
chmod -R a+rwX "$work/data"
echo 'click 110 260' > "$work/script.txt"
chmod a+r "$work/script.txt"

# The targets: a file whose bytes must survive, in a folder nobody may
# write in; a pipe; a folder; a folder that does not exist.
mkdir "$work/locked"
printf 'old bytes\0kept\n' > "$work/locked/old.png"
printf 'old bytes\0kept\n' > "$work/locked/old.json"
cp "$work/locked/old.png" "$work/expected"
chmod 555 "$work/locked"
chmod a+r "$work/locked"/*
mkfifo "$work/pipe.png"
mkdir "$work/folder.png"

run() {
  status=0
  (cd "$work/data" && timeout 20 "$@" > /dev/null 2> "$work/err") || status=$?
  [ "$status" -ne 124 ] || fail "$* did not end: it waited on something"
  err=$(cat "$work/err")
}
expect() {
  local what=$1 want_status=$2 want_err=$3
  [ "$status" -eq "$want_status" ] || fail "$what: status $status, not $want_status, with: $err"
  grep -qF -- "$want_err" <<< "$err" || fail "$what: expected '$want_err' on stderr, got: $err"
}
# Nothing was replaced, removed or left behind.
unchanged() {
  local what=$1
  cmp -s "$work/locked/old.png" "$work/expected" || fail "$what: the old screenshot changed"
  cmp -s "$work/locked/old.json" "$work/expected" || fail "$what: the old dump changed"
  [ -p "$work/pipe.png" ] || fail "$what: the pipe was replaced or removed"
  [ -d "$work/folder.png" ] && [ -z "$(ls -A "$work/folder.png")" ] || fail "$what: the folder changed"
  local stray
  stray=$(find "$work" -name '*.tmp')
  [ -z "$stray" ] || fail "$what: temporaries left behind: $stray"
}

# Each final file that cannot be written, and its cause. An output whose
# folder refuses it is found before the run (status 2); one that turns out
# to be no regular file fails at the end: a run that ended well ends with
# status 2, one that already failed keeps its own status.
while IFS='|' read -r option target cause user when; do
  prefix=()
  [ "$user" = other ] && prefix=("${as_other_user[@]}")
  kind=screenshot
  [ "$option" = --state ] && kind="state dump"
  message="cannot write the $kind '$target': $cause"
  [ "$when" = before ] && message="$target: cannot be written ($option): $cause"
  run "${prefix[@]}" "$program" --headless --script "$work/script.txt" "$option" "$target"
  expect "$option $target" 2 "$message"
  unchanged "$option $target"
  # Without the colour map the run ends with status 1 and keeps it, unless
  # the output was refused before the run began.
  mv "$work/data/Default.MAP" "$work/Default.MAP"
  run "${prefix[@]}" "$program" --headless --script "$work/script.txt" "$option" "$target"
  mv "$work/Default.MAP" "$work/data/Default.MAP"
  want_status=1
  [ "$when" = before ] && want_status=2
  expect "$option $target without a colour map" "$want_status" "$message"
  unchanged "$option $target without a colour map"
done <<EOF
--screenshot|$work/locked/old.png|Permission denied|other|before
--state|$work/locked/old.json|Permission denied|other|before
--screenshot|$work/pipe.png|not a regular file||end
--state|$work/pipe.png|not a regular file||end
--screenshot|$work/folder.png|Is a directory||before
--state|$work/folder.png|Is a directory||before
--screenshot|$work/missing/x.png|No such file or directory||before
--state|$work/missing/x.json|No such file or directory||before
EOF

# Both at once, each failing at the end: both named, status 2.
run "$program" --headless --script "$work/script.txt" --screenshot "$work/pipe.png" --state "$work/pipe.png"
expect "both final files" 2 "cannot write the screenshot '$work/pipe.png': not a regular file"
expect "both final files" 2 "cannot write the state dump '$work/pipe.png': not a regular file"
unchanged "both final files"

# A script's own files stop the run with status 2 at their line.
for step in "shot $work/pipe.png" "state $work/folder.png"; do
  printf 'wait 1\n%s\n' "$step" > "$work/steps.txt"
  run "$program" --headless --script "$work/steps.txt"
  expect "$step" 2 "steps.txt:2: cannot write the"
  unchanged "$step"
done

# The converter's outputs: status 1, the old file kept.
for target in "$work/locked/old.png" "$work/pipe.png" "$work/folder.png"; do
  prefix=()
  [ "$target" = "$work/locked/old.png" ] && prefix=("${as_other_user[@]}")
  status=0
  "${prefix[@]}" "$converter" "$work/data/check.bsv" -o "$target" > /dev/null 2> "$work/err" || status=$?
  err=$(cat "$work/err")
  [ "$status" -ne 0 ] || fail "the converter wrote over $target"
  grep -qF "$target: cannot be written" <<< "$err" || fail "converter to $target: $err"
  unchanged "converter to $target"
done

# SIGTERM and SIGKILL close behind it, twenty times: the final files are
# each either the old file or a whole new one, never a part.
printf 'old bytes\n' > "$work/old"
printf 'wait 86400000\n' > "$work/long.txt"
whole_png() { [ "$(tail -c 8 "$1" | od -An -tx1 | tr -d ' ')" = "49454e44ae426082" ]; }
for trial in $(seq 1 20); do
  cp "$work/old" "$work/kill.json"
  cp "$work/old" "$work/kill.png"
  (cd "$work/data" && exec "$program" --headless --script "$work/long.txt" \
     --state "$work/kill.json" --screenshot "$work/kill.png" > /dev/null 2>&1) &
  pid=$!
  sleep 0.3
  kill -TERM "$pid" 2> /dev/null || true
  sleep "0.00$((trial % 4))"
  kill -KILL "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  for file in "$work/kill.json" "$work/kill.png"; do
    cmp -s "$file" "$work/old" && continue
    case $file in
      *.json) grep -q '"ended": "terminated"' "$file" && [ "$(tail -c 2 "$file")" = "}" ] ||
                fail "trial $trial: a part of the state dump was left: $(tail -c 80 "$file")" ;;
      *.png) whole_png "$file" || fail "trial $trial: a part of the screenshot was left" ;;
    esac
  done
done
find "$work" -name '*.tmp' -delete

echo "final files test: passed"
