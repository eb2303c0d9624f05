#!/usr/bin/env bash
# The programs' command line as a terminal user meets it: every message
# begins with the program's name and gives the system's reason; an output
# file that cannot be written stops the program before anything is played;
# a wrong option is one line and the way to the help, in both programs;
# and the demonstration in the build tree finds its data from any folder.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 DEMO CONVERTER DATA-FOLDER" >&2
  exit 2
fi
demo=$1
convert=$2
data=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "command line test: $*" >&2
  exit 1
}

# Runs a program from the empty folder, keeping its status and stderr.
mkdir "$work/empty"
run() {
  status=0
  (cd "$work/empty" && "$@") > "$work/out" 2> "$work/err" || status=$?
  err=$(cat "$work/err")
}
expect_err() {
  local want_status=$1 want=$2
  [ "$status" -eq "$want_status" ] || fail "status $status, not $want_status: $err"
  [ "$err" = "$want" ] || fail "expected on stderr:
$want
got:
$err"
}

# A wrong option or value: one line, then the way to the help.
run "$demo" --bogus
expect_err 2 "sixteen-demo: unknown option '--bogus'
Try 'sixteen-demo --help'."
run "$demo" --scale 0
expect_err 2 "sixteen-demo: option '--scale' needs a whole number from 1 to 16
Try 'sixteen-demo --help'."
run "$convert" --bogus a.art -o a.bsv
expect_err 2 "sixteen-convert: unknown option '--bogus'
Try 'sixteen-convert --help'."
run "$convert" a.art
expect_err 2 "sixteen-convert: no output given (-o FILE)
Try 'sixteen-convert --help'."

# Files that cannot be read: the program, the file, the system's reason.
run "$demo" --headless --script nonexist.txt
expect_err 2 "sixteen-demo: nonexist.txt: No such file or directory"
run "$convert" nonexist.art -o x.bsv
expect_err 1 "sixteen-convert: nonexist.art: cannot be read: No such file or directory"
# A script's own faults keep the compiler's location line.
printf 'click 10 10\nclick here 5\n' > "$work/empty/bad.txt"
run "$demo" --headless --script bad.txt
expect_err 2 "bad.txt:2: x must be a whole number, not 'here'"

# Output files are checked before the run: the script's own screenshot
# step, which would come first, is never played.
printf 'shot played.png\n' > "$work/empty/shot.txt"
mkdir "$work/empty/folder"
for output in "--screenshot /nonexistent/dir/x.png" "--state folder" "--state shot.txt/x.json"; do
  # shellcheck disable=SC2086
  run "$demo" --headless --script shot.txt $output
  [ "$status" -eq 2 ] || fail "$output: status $status, not 2"
  [[ "$err" == "sixteen-demo: "*": cannot be written (--"*"): "* ]] || fail "$output: $err"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$output: more than one line: $err"
  [ ! -e "$work/empty/played.png" ] || fail "$output: the script was played"
done
run "$demo" --headless --script shot.txt --state /nonexistent/dir/x.json
expect_err 2 "sixteen-demo: /nonexistent/dir/x.json: cannot be written (--state): No such file or directory"

# The help: the options, the host keys, the exit statuses and the
# documentation; on stdout, with status 0.
for help in --help -h; do
  run "$demo" "$help"
  [ "$status" -eq 0 ] && [ -z "$err" ] || fail "$help: status $status: $err"
  for wanted in "-h, --help" "F11, Alt+Enter" "F12" "Ctrl+V" "middle button" "Exit status:" \
    "share/doc/sixteen"; do
    grep -qF -- "$wanted" "$work/out" || fail "$help lists no '$wanted'"
  done
done

# The demonstration in the build tree draws the same form from a folder
# with no data files as from its data folder.
run "$demo" --headless --screenshot "$work/anywhere.png"
[ "$status" -eq 0 ] || fail "the demonstration from an empty folder: status $status: $err"
(cd "$data" && "$demo" --headless --screenshot "$work/data.png")
cmp -s "$work/anywhere.png" "$work/data.png" || fail "the form from an empty folder is not the form"
echo "command line test: passed"
