#!/usr/bin/env bash
# The toolkit built with 1000 widgets of each kind: the tests of the
# directory, the kinds, creation, the text boxes, removal and access pass
# there too, refusing the 1001st of a kind with the misuse line.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SOURCE-DIR BUILD-DIR" >&2
  exit 2
fi
source=$1
build=$2
tests=(directory_test kinds_test controls_test textbox_test removal_test access_test)

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSIXTEEN_BENCHMARKS=OFF -DSIXTEEN_KIND_CAPACITY=1000 > "$build.configure.log" 2>&1 ||
  { echo "kind capacity test: configuring failed: $(tail -5 "$build.configure.log")" >&2; exit 1; }
cmake --build "$build" -j 4 --target "${tests[@]}" > "$build.build.log" 2>&1 ||
  { echo "kind capacity test: building failed: $(grep -m 5 error "$build.build.log")" >&2; exit 1; }
grep -q 'SIXTEEN_KIND_CAPACITY:STRING=1000' "$build/CMakeCache.txt" ||
  { echo "kind capacity test: the build did not take the capacity" >&2; exit 1; }

status=0
for test in "${tests[@]}"; do
  (cd "$build/tests" && "./$test" --gtest_brief=1 > "$build.$test.log" 2>&1) ||
    { echo "kind capacity test: $test failed at 1000 per kind:" >&2; grep -A8 Failure "$build.$test.log" | head -40 >&2; status=1; }
done
exit $status
