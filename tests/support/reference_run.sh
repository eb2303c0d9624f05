# Reference runs, shared by the tests that keep them: a script played
# headless in a folder of its own that holds the data files, and every file
# the run leaves there (its own shots and states, the final screenshot and
# dump, its status and what it wrote on stderr) compared byte for byte with
# the stored ones. SIXTEEN_UPDATE_REFERENCES=1 stores them instead.
#
# Sourced, after setting $test_name for the messages, by a test called
# with PROGRAM DATA-FOLDER SOURCE-TESTS-FOLDER: it sets $program, $data,
# $tests and a scratch $work. Each reference_run leaves its folder in $run
# and counts a run that differs in $failures.

if [ $# -ne 3 ]; then
  echo "usage: $0 PROGRAM DATA-FOLDER SOURCE-TESTS-FOLDER" >&2
  exit 2
fi
program=$(realpath "$1")
data=$(realpath "$2")
tests=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# reference_run NAME EXPECTED-FOLDER ARGUMENT... (after --headless)
reference_run() {
  local name=$1 expected=$2 status=0
  shift 2
  run=$work/$name
  mkdir -p "$run"
  cp "$data"/*.bsv "$data"/*.Cur "$data"/*.MAP "$run"/
  (cd "$run" && "$program" --headless "$@" --screenshot final.png --state final.json \
     > /dev/null 2> stderr.txt) || status=$?
  echo "$status" > "$run/status.txt"
  rm -f "$run"/*.bsv "$run"/*.Cur "$run"/*.MAP
  if [ -n "${SIXTEEN_UPDATE_REFERENCES:-}" ]; then
    rm -rf "$expected"
    mkdir -p "$expected"
    cp "$run"/* "$expected"/
    return
  fi
  if ! diff -r "$expected" "$run" > "$work/diff.txt"; then
    echo "$test_name: $name differs from $expected:" >&2
    sed 's/^/  /' "$work/diff.txt" >&2
    failures=$((failures + 1))
  fi
}
