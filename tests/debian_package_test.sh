#!/usr/bin/env bash
# Builds the Debian package with CPack, checks what it names and holds,
# unpacks it into a scratch root (dpkg -x, as no install would) and runs
# the demonstration from there headless in an empty folder: its data files
# can only come from the unpacked data folder, and its screen must be the
# one the build's own demonstration draws; in a window it loads the
# unpacked window module. A program built with the unpacked pkg-config
# file runs too, headless and in a window.
set -euo pipefail
source "$(dirname "$0")/support/window_module.sh"
source "$(dirname "$0")/support/desktop_files.sh"

if [ $# -ne 4 ]; then
  echo "usage: $0 BUILD-DIR SOURCE-DIR VERSION SCRIPT" >&2
  exit 2
fi
build=$1
source=$2
version=$3
script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "Debian package test: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
shopt -s nullglob
debs=("$work"/packages/sixteen_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] ||
  fail "expected one sixteen_${version}_ARCH.deb, made: $(ls "$work/packages")"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = sixteen ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package has version $(field Version)"
depends=$(field Depends)
# What the programs and the window module load, and what building on the
# static libraries needs.
for needed in 'libsdl2-2\.0-0' 'libpng16-16' 'libstdc\+\+6' 'libc6' 'libpng-dev'; do
  grep -Eq "(^|, )$needed( |,|$)" <<< "$depends" || fail "Depends does not name $needed: $depends"
done

# The package holds exactly what an install does, put under /usr.
dpkg -x "$deb" "$work/root"
cmake --install "$build" --prefix "$work/installed" > "$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"
files_under() { (cd "$1" && find . -type f | sort); }
diff <(files_under "$work/root/usr") <(files_under "$work/installed") > "$work/contents.diff" ||
  fail "the package and the install differ: $(cat "$work/contents.diff")"
usr=$work/root/usr
for file in bin/sixteen-demo bin/sixteen-convert \
            include/sixteen/sixteen.h include/sixteen/version.h \
            lib/libsixteen.a lib/cmake/sixteen/sixteenConfig.cmake \
            lib/cmake/sixteen/sixteenConfigVersion.cmake lib/pkgconfig/sixteen.pc \
            share/sixteen/Cursor.Cur share/sixteen/Default.MAP share/sixteen/check.bsv \
            share/sixteen/Aboutu.bsv share/sixteen/Aboutd.bsv share/doc/sixteen/LICENSE; do
  [ -s "$usr/$file" ] || fail "the package holds no /usr/$file"
done
for library in $(PKG_CONFIG_PATH=$usr/lib/pkgconfig pkg-config --libs-only-l sixteen); do
  [[ $library == -lsixteen* ]] || continue
  [ -s "$usr/lib/lib${library#-l}.a" ] ||
    fail "sixteen.pc links ${library#-l}, which the package lacks"
done

# What a desktop user looks for: manual pages, documentation, menu entry, icon.
check_desktop_files "$usr" "$work" "$source"
check_no_build_tree "$usr" "$build"

shown=$("$usr/bin/sixteen-demo" --version) || fail "sixteen-demo --version failed"
[ "$shown" = "sixteen-demo (Sixteen) $version" ] || fail "sixteen-demo --version says: $shown"

# The unpacked demonstration against the build's, on the same script.
mkdir "$work/run" "$work/reference"
status=0
(cd "$work/run" && "$usr/bin/sixteen-demo" --headless --script "$script" \
  --screenshot "$work/unpacked.png" --state "$work/unpacked.json" > out.txt 2> err.txt) || status=$?
[ "$status" -eq 0 ] ||
  fail "the unpacked demonstration ended with status $status: $(cat "$work/run/err.txt")"
(cd "$build/data" && "$build/app/sixteen-demo" --headless --script "$script" \
  --screenshot "$work/built.png" --state "$work/built.json") ||
  fail "the build's demonstration failed on $script"
cmp -s "$work/unpacked.png" "$work/built.png" ||
  fail "the unpacked demonstration's screen differs from the build's"
cmp -s "$work/unpacked.json" "$work/built.json" ||
  fail "the unpacked demonstration's state differs from the build's:" \
    "$(diff "$work/unpacked.json" "$work/built.json" | head -5)"

window_module_of "$work/run" "$usr/lib/sixteen/sixteen-window.so" "$usr/bin/sixteen-demo"

# A program of one's own on the unpacked package, through its pkg-config file.
mkdir "$work/program" "$work/program/run"
cp "$source/tests/package/main.cpp" "$work/program/app.cpp"
flags=$(PKG_CONFIG_PATH=$usr/lib/pkgconfig pkg-config --cflags --libs sixteen)
(cd "$work/program" && c++ app.cpp $flags > build.log 2>&1) ||
  fail "building on the unpacked package failed: $(cat "$work/program/build.log")"
status=0
(cd "$work/program/run" && ../a.out --headless > out.txt 2> err.txt) || status=$?
[ "$status" -eq 0 ] ||
  fail "the program on the unpacked package ended with status $status:" \
    "$(cat "$work/program/run/err.txt")"
window_module_of "$work/program/run" "$usr/lib/sixteen/sixteen-window.so" ../a.out
echo "Debian package test: passed"
