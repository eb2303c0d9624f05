// What the menu's own file, the kinds table and the tests use. Not
// installed.
#pragma once

#include <string>
#include <vector>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "sixteen/menu.h"

namespace sixteen {

struct MenuBarRecord {
  Rect rect;  // the bar along the top of the screen
};

extern const KindOperations MENU_BAR_KIND;

// Where a pull-down goes, and where its entries lie.
struct PullDown {
  Rect box;          // the raised box under the title
  int entries = 0;   // items and separators, in order
};
// The title cell of the menu at this place on the bar (0 first), and its
// pull-down; index -1 for a point on no title.
int MenuTitleAt(int16_t x, int16_t y);
Rect MenuTitleCell(int menu);
PullDown MenuPullDown(int menu);
// The entry of the open menu under the point, -1 for none.
int MenuEntryAt(int menu, int16_t x, int16_t y);
int MenuCount();

// The bar's menus as the page's mirror of the form tells them: each
// title, at the centre of its cell, with its items (separators left out),
// each at the point of the pull-down a press takes it at.
void MenuBarParts(int16_t slot, MirrorParts& parts);

}  // namespace sixteen
