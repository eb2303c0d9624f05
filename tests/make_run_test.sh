#!/usr/bin/env bash
# `make run` on a fresh build folder builds the demonstration, its window
# module and its data and nothing else (no tests, no benchmarks), and
# starts the program in the folder make was called from.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 SOURCE-FOLDER" >&2
  exit 2
fi
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "make run test: $*" >&2
  exit 1
}

mkdir "$work/caller"
cd "$work/caller"
# A make above this test (make test) must not lend it its flags.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source" run BUILD_DIR="$work/build" JOBS=4 \
  ARGS="--headless --screenshot shot.png" > "$work/make.log" 2>&1 ||
  fail "make run failed: $(tail -n 20 "$work/make.log")"
[ -s "$work/caller/shot.png" ] || fail "the program did not run in the caller's folder"
for made in app/sixteen-demo lib/sixteen/sixteen-window.so data/Default.MAP data/check.bsv; do
  [ -e "$work/build/$made" ] || fail "make run did not build $made"
done
for unneeded in tests/host_session_test bench/sixteen-bench examples/greeter/sixteen-greeter; do
  [ ! -e "$work/build/$unneeded" ] || fail "make run built $unneeded, which the demonstration does not need"
done
echo "make run test: passed"
