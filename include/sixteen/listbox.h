// List boxes: a sunken field of 8-pixel rows, one of which may be selected,
// with a vertical scroll bar inside its right edge when the items do not
// fit.
#pragma once

#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// Items of all list boxes together, and the characters an item keeps.
inline constexpr int16_t LIST_ITEM_CAPACITY = 4000;
inline constexpr int LIST_ITEM_TEXT_SIZE = 60;

// An empty list with nothing selected. Nothing is created, and it is
// reported, when the box has no room for one row ({0, 0} comes back then,
// else the given size).
Size CreateListBox(int16_t x, int16_t y, int16_t width, int16_t height, WidgetId id);
// Appends an item; a longer text is cut to LIST_ITEM_TEXT_SIZE, and an
// item beyond LIST_ITEM_CAPACITY is refused, both reported.
void AddListItem(WidgetId id, std::string_view text);
// Every item goes; nothing is selected.
void ClearList(WidgetId id);

// With a mouse the box that hears the keys (FocusedWidget) moves its
// selection with Up, Down, Page Up, Page Down, Home and End (posting
// Changed) and confirms it with Enter (posting Entered); the wheel over a
// box scrolls its rows one per notch, the selection staying.

}  // namespace sixteen
