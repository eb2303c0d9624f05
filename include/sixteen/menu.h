// Menus: a bar along the top rows of the screen with titles, each opening
// a pull-down of items when pressed, or by keys.
//
// Keys: F10 opens the first menu; Left and Right move along the bar, Up
// and Down within the pull-down (past separators and disabled items),
// Enter or Space takes the item lit, Esc or F10 closes. A title or item
// written with "&" before a letter ("&File") has that letter underlined
// while the menus are worked by keys: Alt and a title's letter opens its
// menu, an item's letter alone takes it from the open pull-down. "&&" is
// an "&"; an "&" before anything but a letter or digit stays as written.
// Under Extended, Tab brings the focus to the bar, and Enter, Space or
// Down opens its first menu.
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
// A title longer than the bar's room is cut, one with no room refused,
// each reported.
void AddMenu(WidgetId bar, std::string_view title, WidgetId menu);
// An item at the end of the menu's pull-down; an empty text is a
// separator. Releasing the button on the item (or, without a mouse, Enter
// on it) activates item: the event loop's reaction hears item. A text
// wider than the screen is cut, and an item that would take the pull-down
// past the screen's bottom refused, each reported.
void AddMenuItem(WidgetId menu, std::string_view text, WidgetId item);
// The key, named as keys.h names them ("Ctrl+S", "F5", "Alt+X"), that
// activates the item from anywhere, as a release on it does, whenever no
// widget takes the key (a text box with the focus takes no Ctrl key). The
// pull-down shows it right-aligned while the menus are worked by keys. An
// empty name takes the shortcut away. Refused and reported: a key no name
// gives, one that typing, moving or the menus use (a character, Space,
// Enter, Tab, Backspace, Esc, the arrows, Home, End, PageUp, PageDown,
// Insert, Delete, F10), and one another item has.
void SetMenuShortcut(WidgetId item, std::string_view key);
// A disabled item is drawn dim and refused as a disabled widget is.
void EnableMenuItem(WidgetId item, bool enabled);

inline constexpr int16_t MENU_BAR_HEIGHT = 15;

}  // namespace sixteen
