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
# plant FILE INCLUDE: a tree with FILE holding the one include, and the
# included file present.
plant() {
  rm -rf "$work/tree"
  mkdir -p "$(dirname "$work/tree/$1")" "$(dirname "$work/tree/$2")"
  printf '#include "%s"\n' "$2" > "$work/tree/$1"
  touch "$work/tree/$2"
}
refused() {
  local out
  plant "$1" "$2"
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
  plant "$1" "$2"
  out=$("$python" "$check" "$work/tree" "$document") ||
    { echo "include arrows: $1 including $2 was refused; expected it to pass: $out" >&2; status=1; }
}

# Upwards, sideways between kinds, another folder's internal header, and
# outside every folder of the table.
refused core/dispatch.cpp controls/controls.h
refused platform/surface.cpp core/directory.h
refused progressbar/progressbar.cpp textbox/textbox.h
refused sixteen/kinds.cpp textbox/textbox_internal.h
refused app/form.cpp core/widgets.h
refused hosts/headless/script.cpp hosts/sdl/window_host.h
refused core/directory.cpp vendor/thing.h
# Downwards, within a folder (also an internal header), the audience's
# header, and a header beside the file.
allowed core/dispatch.cpp platform/surface_access.h
allowed controls/labels.cpp controls/controls_internal.h
allowed listbox/listbox.cpp scrollbar/scrollbar_kind.h
allowed app/form.cpp sixteen/sixteen.h
plant examples/greeter/main.cpp greeter.h
mv "$work/tree/greeter.h" "$work/tree/examples/greeter/greeter.h"
"$python" "$check" "$work/tree" "$document" > /dev/null ||
  { echo "include arrows: a header beside its file was refused" >&2; status=1; }
exit $status
