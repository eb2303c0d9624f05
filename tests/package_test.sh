#!/usr/bin/env bash
# Installs the toolkit into a fresh prefix and builds programs against the
# installed CMake package alone, each in a project of its own: the greeter
# and the tip calculator examples, the program of tests/package/main.cpp,
# the first program of docs/guide.md and its program with arguments of its
# own. Each runs
# headless from an empty folder, so its start-up files come from the
# installed data folder. Then tests written with the installed driver: the
# greeter's own, the first test of docs/testing.md, and an application
# writer's test of the demonstration's form (tests/package/driver/), the
# last also built with pkg-config. The manual pages, the documentation, the
# desktop entry and the icon are installed and valid.
set -euo pipefail
source "$(dirname "$0")/support/desktop_files.sh"
source "$(dirname "$0")/support/window_module.sh"

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD-DIR SOURCE-DIR" >&2
  exit 2
fi
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"

data=$work/prefix/share/sixteen
for file in Cursor.Cur Default.MAP check.bsv; do
  [ -s "$data/$file" ] || fail "$file was not installed"
done
[ -x "$work/prefix/bin/sixteen-convert" ] || fail "the converter was not installed"
module=$(find "$work/prefix" -name sixteen-window.so)
[ -n "$module" ] || fail "the window module was not installed"
include=$work/prefix/include/sixteen
[ -f "$include/sixteen.h" ] || fail "sixteen/sixteen.h was not installed"
# Headers only the toolkit's own files, its hosts or its tests use.
internal=$(cd "$include" && find . -name '*_internal.h' -o -name '*_kind.h' -o -name '*_access.h' \
  -o -name kind_author.h -o -name directory_rows.h -o -name window_host.h -o -name png.h -o -name script.h \
  -o -name host.h -o -name mouse_driver.h -o -name headless_host.h -o -name window_input.h \
  -o -name input.h -o -name real_time.h)
[ -z "$internal" ] || fail "internal headers were installed: $internal"
check_desktop_files "$work/prefix" "$work" "$source"
check_no_build_tree "$work/prefix" "$build"

# Configures and builds one project against the prefix.
build_project() {
  local name=$1 project=$2
  cmake -S "$project" -B "$work/$name" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
    > "$work/$name-configure.log" 2>&1 ||
    fail "configuring $name failed: $(cat "$work/$name-configure.log")"
  cmake --build "$work/$name" > "$work/$name-build.log" 2>&1 ||
    fail "building $name failed: $(cat "$work/$name-build.log")"
}

# Runs a program headless from a fresh empty folder; the status is in $status.
run_from_empty_folder() {
  local name=$1
  shift
  mkdir "$work/$name-run"
  status=0
  (cd "$work/$name-run" && "$@" > "$work/$name.out" 2> "$work/$name.err") || status=$?
}

# The greeter: type a name, ask for evenings, shout, greet twice over, quit.
build_project greeter "$source/examples/greeter"
# It opens its windows through the installed module, not the build's.
mkdir "$work/greeter-window"
window_module_of "$work/greeter-window" "$module" "$work/greeter/sixteen-greeter"
cat > "$work/script.txt" << 'SCRIPT'
type "Ada"
click 210 140
wait 50
click 80 100
wait 50
click 410 173
wait 50
click 60 214
wait 50
click 560 430
wait 50
SCRIPT
run_from_empty_folder greeter "$work/greeter/sixteen-greeter" --headless \
  --script "$work/script.txt" --state "$work/end.json"
[ "$status" -eq 0 ] || fail "the greeter ended with status $status: $(cat "$work/greeter.err")"
grep -q '"ended": "exit"' "$work/end.json" || fail "Quit did not end the greeter"
grep -q '"text": "GOOD EVENING, ADA! GOOD EVENING, ADA!"' "$work/end.json" ||
  fail "unexpected greeting: $(grep -o '"text": "[^"]*GOOD[^"]*"' "$work/end.json" || echo none)"
# Its tests, written with the installed driver, pass from an empty folder.
[ -x "$work/greeter/greeter_test" ] || fail "the greeter's tests were not built against the driver"
run_from_empty_folder greeter-test "$work/greeter/greeter_test"
[ "$status" -eq 0 ] || fail "the greeter's tests failed: $(cat "$work/greeter-test.out" "$work/greeter-test.err")"

# The to-do list's tests, on the installed driver with its menus and
# dialogs pressed by id, pass from an empty folder.
build_project todo "$source/examples/todo"
[ -x "$work/todo/todo_test" ] || fail "the to-do list's tests were not built against the driver"
run_from_empty_folder todo-test "$work/todo/todo_test"
[ "$status" -eq 0 ] || fail "the to-do list's tests failed: $(cat "$work/todo-test.out" "$work/todo-test.err")"

# The gallery, every kind on one form, played by its mouse script: the
# installed package gives the same end as the build tree.
build_project gallery "$source/examples/gallery"
run_from_empty_folder gallery "$work/gallery/sixteen-gallery" --headless \
  --script "$source/tests/gallery/gallery.txt" --state "$work/gallery-end.json"
[ "$status" -eq 0 ] || fail "the gallery ended with status $status: $(cat "$work/gallery.err")"
cmp -s "$work/gallery-end.json" "$source/tests/gallery/expected/gallery/final.json" ||
  fail "the gallery's end differs from tests/gallery/expected/gallery/final.json"

# The tip calculator with its own argument, its events and its timer: the
# installed package gives the same end as the build tree.
build_project tips "$source/examples/tips"
run_from_empty_folder tips "$work/tips/sixteen-tips" --headless \
  --script "$source/tests/tips/tips.txt" --tip 20 --state "$work/tips-end.json"
[ "$status" -eq 0 ] || fail "the tip calculator ended with status $status: $(cat "$work/tips.err")"
cmp -s "$work/tips-end.json" "$source/tests/tips/expected/final.json" ||
  fail "the tip calculator's end differs from tests/tips/expected/final.json"

# The program as printed in tests/package/main.cpp: a second widget with id
# 1 is reported on stderr under the program's own name, and with no script
# the run ends at once.
build_project program "$source/tests/package"
run_from_empty_folder program "$work/program/app" --headless
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.err")"
grep -q '^app: CreatePushButton, id 1: the id is already registered' "$work/program.err" ||
  fail "no duplicate-id warning on stderr: $(cat "$work/program.err")"

# The guide's first program, compiled as printed.
mkdir "$work/guide-source"
cp "$source/tests/package/CMakeLists.txt" "$work/guide-source/"
awk '/^```cpp$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' \
  "$source/docs/guide.md" > "$work/guide-source/main.cpp"
[ -s "$work/guide-source/main.cpp" ] || fail "docs/guide.md has no C++ program"
build_project guide "$work/guide-source"
run_from_empty_folder guide "$work/guide/app" --headless
[ "$status" -eq 0 ] || fail "the guide's program ended with status $status: $(cat "$work/guide.err")"
# The first test of docs/testing.md, compiled as printed with the greeter's
# sources: once with SIXTEEN_UPDATE_REFERENCES to write its reference screen,
# then against it.
mkdir "$work/first-source"
cp "$source/examples/greeter/greeter.cpp" "$source/examples/greeter/greeter.h" "$work/first-source/"
awk '/^```cpp$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' \
  "$source/docs/testing.md" > "$work/first-source/greeter_first_test.cpp"
{
  printf 'cmake_minimum_required(VERSION 3.20)\nproject(first_test LANGUAGES CXX)\n'
  awk '/^```cmake$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' "$source/docs/testing.md"
} > "$work/first-source/CMakeLists.txt"
grep -q TEST "$work/first-source/greeter_first_test.cpp" || fail "docs/testing.md has no first test"
build_project first "$work/first-source"
mkdir "$work/first-run"
(cd "$work/first-run" && SIXTEEN_UPDATE_REFERENCES=1 "$work/first/greeter_first_test" > "$work/first.out" 2>&1) ||
  fail "the first test failed writing its reference: $(cat "$work/first.out")"
[ -f "$work/first-run/screens/greeted.png" ] || fail "the first test wrote no reference screen"
(cd "$work/first-run" && "$work/first/greeter_first_test" > "$work/first.out" 2>&1) ||
  fail "the first test failed against its reference: $(cat "$work/first.out")"
# An application writer's GoogleTest file drives the demonstration's form,
# built against the package alone, once with CMake and once with nothing
# but the compiler and pkg-config: the demonstration's sources see only the
# installed headers, and its greeting screen is the toolkit's own reference.
mkdir -p "$work/demo-source/app"
cp "$source/tests/package/driver/CMakeLists.txt" "$source/tests/package/driver/demonstration_test.cpp" \
  "$work/demo-source/"
for file in demo.h form.cpp start_up.cpp; do
  sed -E 's|^#include "sixteen/(.*)"$|#include <sixteen/\1>|' \
    "$source/app/$file" > "$work/demo-source/app/$file"
done
build_project demo "$work/demo-source"
export PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig
# shellcheck disable=SC2046 # the flags are words
c++ -o "$work/demo-pkg-config" -I"$work/demo-source" "$work/demo-source/demonstration_test.cpp" \
  "$work/demo-source/app/form.cpp" "$work/demo-source/app/start_up.cpp" \
  $(pkg-config --cflags --libs sixteen-testing gtest_main) > "$work/demo-pkg-config.log" 2>&1 ||
  fail "building the demonstration's test with pkg-config failed: $(cat "$work/demo-pkg-config.log")"
for test in "$work/demo/demonstration_test" "$work/demo-pkg-config"; do
  run=$(mktemp -d "$work/demo-run.XXXX")
  mkdir "$run/screens"
  cp "$source/tests/golden/driver_greeting.png" "$run/screens/greeting.png"
  (cd "$run" && "$test" > "$run/out.txt" 2>&1) || fail "$test failed: $(cat "$run/out.txt")"
  grep -q '^\[  PASSED  \] 2 tests' "$run/out.txt" || fail "$test ran other tests: $(cat "$run/out.txt")"
done

# The guide's program with an argument of its own, compiled as printed:
# the toolkit takes its options and leaves --bill; --help gives both.
mkdir "$work/bill-source"
cp "$source/tests/package/CMakeLists.txt" "$work/bill-source/"
awk '/^## A program.s own arguments$/ { section = 1 } section && /^```cpp$/ { inside = 1; next }
     inside && /^```$/ { exit } inside { print }' "$source/docs/guide.md" > "$work/bill-source/main.cpp"
[ -s "$work/bill-source/main.cpp" ] || fail "docs/guide.md has no program with arguments of its own"
build_project bill "$work/bill-source"
run_from_empty_folder bill "$work/bill/app" --bill 42.50 --headless --state "$work/bill.json"
[ "$status" -eq 0 ] || fail "the bill program ended with status $status: $(cat "$work/bill.err")"
grep -qF '"text": "Bill: 42.50"' "$work/bill.json" || fail "the bill program did not get --bill"
status=0
(cd "$work/bill-run" && "$work/bill/app" --help > "$work/bill-help.out") || status=$?
[ "$status" -eq 0 ] || fail "the bill program's --help ended with status $status"
grep -qF -- '--headless' "$work/bill-help.out" && grep -qF -- '--bill AMOUNT' "$work/bill-help.out" ||
  fail "the bill program's --help lacks the toolkit's options or its own: $(cat "$work/bill-help.out")"
echo "package test: passed"
