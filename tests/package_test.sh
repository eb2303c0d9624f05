#!/usr/bin/env bash
# Installs the toolkit into a fresh prefix and builds programs against the
# installed CMake package alone, each in a project of its own: the greeter
# example, the program of tests/package/main.cpp and the first program of
# docs/guide.md. Each runs headless from an empty folder, so its start-up
# files come from the installed data folder.
set -euo pipefail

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
internal=$(cd "$include" && find . -name '*_internal.h' -o -name png.h -o -name script.h \
  -o -name host.h -o -name mouse_driver.h -o -name headless_host.h -o -name window_input.h \
  -o -name input.h -o -name real_time.h)
[ -z "$internal" ] || fail "internal headers were installed: $internal"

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
grep -qF "$module" "$work/greeter/sixteen-greeter" || fail "the greeter does not name $module"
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

# The gallery, every kind on one form, played by its mouse script: the
# installed package gives the same end as the build tree.
build_project gallery "$source/examples/gallery"
run_from_empty_folder gallery "$work/gallery/sixteen-gallery" --headless \
  --script "$source/tests/gallery/gallery.txt" --state "$work/gallery-end.json"
[ "$status" -eq 0 ] || fail "the gallery ended with status $status: $(cat "$work/gallery.err")"
cmp -s "$work/gallery-end.json" "$source/tests/gallery/expected/gallery/final.json" ||
  fail "the gallery's end differs from tests/gallery/expected/gallery/final.json"

# The program as printed in tests/package/main.cpp: a second widget with id
# 1 is reported on stderr, and with no script the run ends at once.
build_project program "$source/tests/package"
run_from_empty_folder program "$work/program/app" --headless
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.err")"
grep -q '^sixteen: CreatePushButton, id 1: the id is already registered' "$work/program.err" ||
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
echo "package test: passed"
