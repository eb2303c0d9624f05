#!/usr/bin/env bash
# The include arrows: every #include "..." of the product code follows the
# table of docs/architecture.md; and the check, run with that same table
# over a small tree of planted includes, refuses each wrong arrow and lets
# the right ones pass.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 SOURCE-DIR [PYTHON]" >&2
  exit 2
fi
source_dir=$1
python=${2:-python3}
check=$source_dir/tools/check_includes.py
document=$source_dir/docs/architecture.md

"$python" "$check" "$source_dir" "$document" ||
  { echo "include arrows: the product code breaks the layers of docs/architecture.md" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# plant FILE INCLUDE [PLACE]: a tree with FILE holding the one include, and
# the included file present at PLACE (the include's own path unless given).
plant() {
  local place=${3:-$2}
  rm -rf "$work/tree"
  mkdir -p "$(dirname "$work/tree/$1")" "$(dirname "$work/tree/$place")"
  printf '#include "%s"\n' "$2" > "$work/tree/$1"
  touch "$work/tree/$place"
}
refused() {
  local out
  plant "$@"
  if out=$("$python" "$check" "$work/tree" "$document"); then
    echo "include arrows: $1 including $2 passed; expected it refused" >&2
    status=1
  elif ! grep -qF "$1:1:" <<< "$out"; then
    echo "include arrows: $1 including $2 was refused without naming it: $out" >&2
    status=1
  fi
}
allowed() {
  local out
  plant "$@"
  out=$("$python" "$check" "$work/tree" "$document") ||
    { echo "include arrows: $1 including $2 was refused; expected it to pass: $out" >&2; status=1; }
}

# Upwards (also to the installed header of the area above), sideways
# between kinds, another folder's internal header, an installed header
# that needs one that is not installed, and outside every folder of the
# table.
refused core/dispatch.cpp controls/controls.h
refused core/dispatch.cpp sixteen/controls.h include/sixteen/controls.h
refused platform/surface.cpp sixteen/directory.h include/sixteen/directory.h
refused progressbar/progressbar.cpp sixteen/textbox.h include/sixteen/textbox.h
refused toolkit/kinds.cpp textbox/textbox_internal.h
refused app/form.cpp core/directory_rows.h
refused app/form.cpp core/kind_author.h
refused app/form.cpp toolkit/kinds.h
refused include/sixteen/menu.h core/kind_author.h
refused hosts/headless/script.cpp hosts/sdl/window_host.h
refused core/directory.cpp vendor/thing.h
# Downwards, within a folder (also an internal header), the audience's
# header, and a header beside the file.
allowed core/dispatch.cpp platform/surface_access.h
allowed controls/labels.cpp controls/controls_internal.h
allowed listbox/listbox.cpp scrollbar/scrollbar_kind.h
allowed scrollbar/drawing.cpp sixteen/controls.h include/sixteen/controls.h
allowed include/sixteen/menu.h sixteen/directory.h include/sixteen/directory.h
allowed app/form.cpp sixteen/sixteen.h include/sixteen/sixteen.h
allowed app/start_up.cpp sixteen/machine.h include/sixteen/machine.h
allowed examples/greeter/main.cpp greeter.h examples/greeter/greeter.h
exit $status
