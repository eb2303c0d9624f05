#!/usr/bin/env bash
# "Adding a widget kind" of docs/architecture.md against the code: a row
# for every field of KindOperations, and the list box's record as
# listbox/listbox.cpp holds it; and the check, over copies with a field the
# table lacks and a record line changed, refuses each.
set -euo pipefail

source_dir=${1:?usage: $0 SOURCE-DIR [PYTHON]}
python=${2:-python3}
check=$source_dir/tools/check_kind_doc.py

"$python" "$check" "$source_dir" ||
  { echo "kind doc: docs/architecture.md disagrees with the kinds' code" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# planted WHAT FILE SED: a copy of the three files with FILE changed by SED,
# which the check must refuse.
planted() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/core" "$work/tree/docs" "$work/tree/listbox"
  cp "$source_dir/core/kinds.h" "$work/tree/core/"
  cp "$source_dir/docs/architecture.md" "$work/tree/docs/"
  cp "$source_dir/listbox/listbox.cpp" "$work/tree/listbox/"
  sed -i "$3" "$work/tree/$2"
  if "$python" "$check" "$work/tree" > /dev/null; then
    echo "kind doc: the check let $1 pass" >&2
    status=1
  fi
}
planted "a field without its row" core/kinds.h \
  's/^  bool hitTestable = false;/&\n  void (*unlisted)(int16_t row) = nullptr;/'
planted "a record line the document does not show" listbox/listbox.cpp \
  's/^    .name = "list box",/&\n    .caption = nullptr,/'
planted "a row for a field the record lacks" docs/architecture.md \
  's/^| `kind` |/| `vanished` | gone | never |\n&/'
exit $status
