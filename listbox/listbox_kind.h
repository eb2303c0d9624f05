// What the list box's own files, the kinds table and the tests use. Not
// installed.
#pragma once

#include <cstdint>
#include <string>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "sixteen/listbox.h"
#include "scrollbar/scrollbar_kind.h"

namespace sixteen {

struct ListBoxRecord {
  Rect rect;              // the field, bevel included
  int16_t first = 0;      // the place of its first item among all items
  int16_t count = 0;      // its items
  int16_t selected = -1;  // the selected item, -1 none
  int16_t top = 0;        // the item in the first row shown
  ScrollBarRecord bar;    // kept while the items do not fit
};

// The list-box table, slots 1 .. 30; slot 0 is the empty record.
ListBoxRecord& ListBoxAt(int16_t slot);

extern const KindOperations LIST_BOX_KIND;

inline constexpr int LIST_ROW_HEIGHT = 8;
// The scroll bar's thickness, wide enough for its arrow glyphs.
inline constexpr int16_t LIST_BAR_WIDTH = 16;
// The outline and bevel take this much on each side of the rows.
inline constexpr int LIST_INSET = 3;

// The rows the field shows whole.
int ListRows(const ListBoxRecord& box);
// Whether the scroll bar is there: items do not fit and the box is high
// enough for a bar.
bool ListHasBar(const ListBoxRecord& box);
// All items of all boxes.
int16_t ListItemsUsed();

}  // namespace sixteen
