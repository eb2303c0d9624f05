#!/usr/bin/env bash
# Installs the toolkit into a fresh prefix and builds the program of
# tests/package/main.cpp the way a user of pkg-config would, with nothing
# but the compiler and the flags of the installed sixteen.pc; it runs
# headless from an empty folder, where its start-up files can only come
# from the installed data folder, also when PKG_CONFIG_PATH is relative
# (and so the -I pkg-config gives). Then the prefix moves elsewhere and the
# same holds there, and a window opens through the prefix's window module.
# The installed programs and package files carry the version CMakeLists.txt
# sets.
set -euo pipefail
source "$(dirname "$0")/support/window_module.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 BUILD-DIR SOURCE-DIR VERSION" >&2
  exit 2
fi
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "pkg-config test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"

# Builds and runs the program against the prefix, naming the case. The
# third argument, when given, is PKG_CONFIG_PATH as the build's own folder
# sees it, a relative one, which makes every -I relative too.
build_and_run() {
  local name=$1 prefix=$2 given=${3:-$2/lib/pkgconfig}
  mkdir "$work/$name" "$work/$name/run"
  cd "$work/$name"
  export PKG_CONFIG_PATH=$given
  local found
  found=$(pkg-config --modversion sixteen 2>&1) || fail "$name: pkg-config finds no sixteen: $found"
  [ "$found" = "$version" ] || fail "$name: sixteen.pc says version $found, not $version"
  local cflags
  cflags=$(pkg-config --cflags sixteen)
  [[ " $cflags " == *" -std=c++20 "* ]] || fail "$name: no -std=c++20 among the cflags: $cflags"
  # Of the prefix, only its include folder: none of the toolkit's own.
  local folder
  for folder in $(pkg-config --cflags-only-I sixteen); do
    folder=$(realpath -m "${folder#-I}")
    [[ "$folder" != "$(realpath -m "$prefix")"/* ]] || [ "$folder" = "$(realpath -m "$prefix/include")" ] ||
      fail "$name: the cflags name $folder beside PREFIX/include: $cflags"
  done
  cp "$source/tests/package/main.cpp" "$work/$name/app.cpp"
  (c++ app.cpp $(pkg-config --cflags --libs sixteen) > build.log 2>&1) ||
    fail "$name: building failed: $(cat "$work/$name/build.log")"
  unset PKG_CONFIG_PATH
  cd "$work"
  # The OK button ends the program through the event loop.
  printf 'click 20 16\nwait 50\n' > "$work/$name/script.txt"
  local status=0
  (cd "$work/$name/run" && ../a.out --headless --script ../script.txt --state ../end.json \
    > ../out.txt 2> ../err.txt) || status=$?
  [ "$status" -eq 0 ] ||
    fail "$name: the program ended with status $status: $(cat "$work/$name/err.txt")"
  grep -q '"ended": "exit"' "$work/$name/end.json" ||
    fail "$name: the press on OK did not end the program: $(grep '"ended"' "$work/$name/end.json")"
  window_module_of "$work/$name/run" "$prefix/lib/sixteen/sixteen-window.so" ../a.out
}

build_and_run installed "$work/prefix"
build_and_run relative "$work/prefix" ../prefix/lib/pkgconfig
moved=$work/elsewhere/prefix
mkdir "$work/elsewhere"
mv "$work/prefix" "$moved"
build_and_run moved "$moved"

# The one version everywhere it is shown.
for program in sixteen-demo sixteen-convert; do
  shown=$("$moved/bin/$program" --version) || fail "$program --version failed"
  [ "$shown" = "$program (Sixteen) $version" ] || fail "$program --version says: $shown"
done
grep -q "^set(PACKAGE_VERSION \"$version\")" \
  "$moved/lib/cmake/sixteen/sixteenConfigVersion.cmake" ||
  fail "the CMake package's version file does not carry $version"
grep -q "inline constexpr std::string_view VERSION = \"$version\";" \
  "$moved/include/sixteen/version.h" ||
  fail "sixteen/version.h does not carry $version"
# sixteen.h gives programs no part of the machine layer: each name is
# unknown with it alone, and the host authors' header declares it.
export PKG_CONFIG_PATH=$moved/lib/pkgconfig
for use in 'Machine* m = nullptr' 'MouseRegisters r' 'InstallMachine(nullptr)' 'OutPort(0x3C8, 0)'; do
  printf '#include <sixteen/sixteen.h>\nvoid f() { using namespace sixteen; %s; }\n' "$use" > "$work/hidden.cpp"
  # shellcheck disable=SC2046 # the flags are words
  ! c++ -fsyntax-only "$work/hidden.cpp" $(pkg-config --cflags sixteen) 2> /dev/null ||
    fail "sixteen/sixteen.h lets a program write: $use"
done
printf '#include <sixteen/machine.h>\nvoid f() { sixteen::Machine* m = nullptr; sixteen::MouseRegisters r; (void)m; (void)r; }\n' > "$work/machine.cpp"
# shellcheck disable=SC2046 # the flags are words
c++ -fsyntax-only "$work/machine.cpp" $(pkg-config --cflags sixteen) ||
  fail "sixteen/machine.h does not declare the machine layer"
unset PKG_CONFIG_PATH
echo "pkg-config test: passed"
