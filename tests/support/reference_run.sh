# Reference runs, shared by the tests that keep them: a script played
# headless in a folder of its own that holds the data files, and every file
# the run leaves there (its own shots and states, the final screenshot and
# dump, its status and what it wrote on stderr) compared byte for byte with
# the stored ones. SIXTEEN_UPDATE_REFERENCES=1 stores them instead.
#
# Sourced after setting $program, $data and $work and $test_name (for the
# messages); each call leaves its folder in $run and counts a run that
# differs in $failures.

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
  if [ "${SIXTEEN_UPDATE_REFERENCES:-}" = 1 ]; then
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
