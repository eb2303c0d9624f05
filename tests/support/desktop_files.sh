# Checks what a desktop user finds in an installed tree (sourced by the
# package tests): each program's manual page, which man renders and which
# holds every option of the program's --help, every document README.md
# names, and the demonstration's menu entry and 48-pixel icon. Calls the
# sourcing test's fail on the first fault.
check_desktop_files() {
  local root=$1 work=$2 source=$3 program page option doc
  for program in sixteen-demo sixteen-convert; do
    page=$root/share/man/man1/$program.1
    [ -s "$page" ] || fail "no manual page $page"
    MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings=all -l "$page" > "$work/$program.man" 2> "$work/$program.manerr" ||
      fail "man cannot show $page: $(cat "$work/$program.manerr")"
    [ ! -s "$work/$program.manerr" ] || fail "man warns about $page: $(cat "$work/$program.manerr")"
    grep -q "^NAME" "$work/$program.man" || fail "$page has no NAME section"
    # Every option the program lists is on its page (man hyphenates none at this width).
    "$root/bin/$program" --help | grep -oE '^ +(-[a-z], )?--[a-z-]+' | sed 's/^ *//' |
      while read -r option; do
        grep -qF -- "$option" "$work/$program.man" || fail "$page lacks $option of $program --help"
      done
  done
  local named
  named=$(grep -oE '(docs/)?[A-Za-z_-]+\.md' "$source/README.md" | sed 's|^docs/||' | sort -u)
  [ -n "$named" ] || fail "README.md names no document"
  for doc in $named; do
    [ -s "$root/share/doc/sixteen/$doc" ] || fail "$doc, which README.md names, is not in share/doc/sixteen"
  done
  local entry=$root/share/applications/sixteen-demo.desktop
  [ -s "$entry" ] || fail "no desktop entry $entry"
  desktop-file-validate "$entry" > "$work/desktop.err" 2>&1 || fail "the desktop entry is not valid: $(cat "$work/desktop.err")"
  grep -qx 'Exec=sixteen-demo' "$entry" || fail "the desktop entry does not start sixteen-demo"
  local icon=$root/share/icons/hicolor/48x48/apps/sixteen-demo.png header
  [ -s "$icon" ] || fail "no icon $icon"
  # The PNG signature, then the width and height of the header: 48 by 48.
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "${header:32:16}" = 0000003000000030 ] || fail "$icon is not 48x48: ${header:32:16}"
}

# Fails when a file of the installed tree names the build tree it was made
# in, which means nothing once the package is elsewhere. Compiled files are
# left out: their debugging information names the sources' tree as every
# build's does.
check_no_build_tree() {
  local root=$1 build naming
  build=$(realpath "$2")
  naming=$(grep -rlIF -- "$build" "$root" || true)
  [ -z "$naming" ] || fail "installed files name the build tree $build: $naming"
}
