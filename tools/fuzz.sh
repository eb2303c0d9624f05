#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given seconds, on a
# working corpus seeded from tests/fuzz/corpus (the tree's seeds are left
# as they are), several at a time, and prints each target's executions.
# Ends with status 1 when any target found a fault.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 FUZZ-BUILD-DIR SECONDS JOBS" >&2
  exit 2
fi
build=$1
seconds=$2
jobs=$3
seeds=$(cd "$(dirname "$0")/../tests/fuzz/corpus" && pwd)
results=$build/fuzz-results
mkdir -p "$results"

run_one() {
  local name=$1 build=$2 seconds=$3 seeds=$4 results=$5
  local corpus=$build/fuzz-corpus/$name
  mkdir -p "$corpus"
  cd "$results"
  "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -max_len=70000 -artifact_prefix="$results/$name-" \
    "$corpus" "$seeds/$name" > "$results/$name.log" 2>&1
}
export -f run_one

names=$(cd "$seeds" && ls)
status=0
printf '%s\n' $names | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds" "$seeds" \
  "$results" || status=1

printf '%-16s %14s %14s  %s\n' target executions "per second" outcome
for name in $names; do
  log=$results/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  outcome=clean
  grep -q '^==[0-9]*==ERROR\|broken promise\|deadly signal\|ERROR: libFuzzer' "$log" && outcome="FAULT (see $log)"
  printf '%-16s %14s %14s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$outcome"
done
exit $status
