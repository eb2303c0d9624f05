// Menus: a bar along the top rows of the screen with titles, each opening
// a pull-down of items when pressed.
#pragma once

#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// Menus of all bars together, and their items together.
inline constexpr int MENU_CAPACITY = 16;
inline constexpr int MENU_ITEM_CAPACITY = 160;

// The bar, 640 pixels wide and MENU_BAR_HEIGHT + 1 high at the top of the
// screen, with no titles yet. A second bar is refused and reported.
void CreateMenuBar(WidgetId id);
// A title at the end of the bar; menu names its pull-down for AddMenuItem.
void AddMenu(WidgetId bar, std::string_view title, WidgetId menu);
// An item at the end of the menu's pull-down; an empty text is a
// separator. Releasing the button on the item (or, without a mouse, Enter
// on it) activates item: the event loop's reaction hears item.
void AddMenuItem(WidgetId menu, std::string_view text, WidgetId item);
// A disabled item is drawn dim and refused as a disabled widget is.
void EnableMenuItem(WidgetId item, bool enabled);

inline constexpr int16_t MENU_BAR_HEIGHT = 15;

}  // namespace sixteen
