// List boxes: a sunken field of 8-pixel rows, one of which may be selected,
// with a vertical scroll bar inside its right edge when the items do not
// fit. Each box keeps its own items, as many as memory allows, each of any
// length (drawn cut to the field's width). Items are counted from 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// An empty list with nothing selected. Nothing is created, and it is
// reported, when the box has no room for one row ({0, 0} comes back then,
// else the given size).
Size CreateListBox(int16_t x, int16_t y, int16_t width, int16_t height, WidgetId id);
// Appends an item.
void AddListItem(WidgetId id, std::string_view text);
// Every item goes; nothing is selected.
void ClearList(WidgetId id);

// Edits anywhere in the list. The selection stays on its item (removing
// the selected item selects nothing), and an edit above the first row
// shown keeps the same items in view. An index that is no item (for an
// insertion, one past the last is the end) is reported and changes
// nothing; GetListItem then answers "". An id that is no list box's is
// reported too, and the reads answer "", 0 or -1.
void InsertListItem(WidgetId id, int index, std::string_view text);
void RemoveListItem(WidgetId id, int index);
void SetListItem(WidgetId id, int index, std::string_view text);
std::string GetListItem(WidgetId id, int index);
int ListItemCount(WidgetId id);

// The item in the first row shown. Setting it scrolls without changing the
// selection; a row past the last full view is held at it.
int ListTopRow(WidgetId id);
void SetListTopRow(WidgetId id, int row);

// The selected item, -1 none, and its choice without an event, for lists
// of any length: GetWidgetState, SetWidgetState and the events' values are
// 16-bit, and give 32767 for any item beyond.
int ListSelection(WidgetId id);
void SelectListItem(WidgetId id, int index);

// What changes the items or the view is drawn once, before the program
// next polls or waits (or the screen is shot), however many changes came
// between: a list filled item by item is drawn once.

// With a mouse the box that hears the keys (FocusedWidget) moves its
// selection with Up, Down, Page Up, Page Down, Home and End (posting
// Changed) and confirms it with Enter (posting Entered); the wheel over a
// box scrolls its rows one per notch, the selection staying.

}  // namespace sixteen
