// What the list box's own files, the kinds table and the tests use. Not
// installed.
#pragma once

#include <cstdint>
#include <string>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "listbox/list_items.h"
#include "sixteen/listbox.h"
#include "scrollbar/scrollbar_kind.h"

namespace sixteen {

struct ListBoxRecord {
  Rect rect;               // the field, bevel included
  ListItems items;         // its own, in order
  int selected = -1;       // the selected item, -1 none
  int top = 0;             // the item in the first row shown
  ScrollBarRecord bar;     // kept while the items do not fit
  bool drawOwed = false;   // changed since drawn: drawn at DrawOwed
};

// The list-box table, slots 1 .. 30; slot 0 is the empty record.
ListBoxRecord& ListBoxAt(int16_t slot);

extern const KindOperations LIST_BOX_KIND;

inline constexpr int LIST_ROW_HEIGHT = 8;
// The outline and bevel take this much on each side of the rows.
inline constexpr int LIST_INSET = 3;

// The rows the field shows whole.
int ListRows(const ListBoxRecord& box);
// Whether the scroll bar is there: items do not fit and the box is high
// enough for a bar.
bool ListHasBar(const ListBoxRecord& box);
// The last item the first row may show, so that the rows stay full.
int ListLastTop(const ListBoxRecord& box);
// The bar's value is 16-bit: a list whose last top lies beyond it moves
// the bar one unit for this many rows.
int ListRowsPerBarUnit(const ListBoxRecord& box);

}  // namespace sixteen
