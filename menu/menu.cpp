// Menus: the bar as a widget, its menus and their items in fixed tables,
// and the press that opens pull-downs over a saved block of the screen.
#include "menu/menu_kind.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "controls/controls_kind.h"
#include "core/expect.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/events.h"
#include "sixteen/font.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

constexpr int TITLE_LEFT = 8;     // where the first title starts
constexpr int TITLE_PAD = 8;      // blank each side of a title's text
constexpr int ITEM_HEIGHT = 12;   // an item's row in a pull-down
constexpr int SEPARATOR_HEIGHT = 6;
constexpr int ITEM_PAD = 10;      // blank each side of an item's text
constexpr int MIN_PULL_DOWN_WIDTH = 80;
constexpr std::size_t SAVE_CAPACITY = 4 + SCREEN_HEIGHT * 4 * (SCREEN_WIDTH / 8);

struct MenuRecord {
  WidgetId bar = 0;   // the bar it hangs from
  WidgetId id = 0;    // named by AddMenuItem
  std::string title;  // shown on the bar
};

struct MenuItemRecord {
  WidgetId menu = 0;     // the menu it belongs to
  WidgetId id = 0;       // activated by a release on it; 0 for a separator
  std::string text;      // empty for a separator
  bool enabled = true;   // a disabled item is refused
};

struct MenuState {
  KindRecords<MenuBarRecord> bars;
  std::array<MenuRecord, MENU_CAPACITY> menus{};  // 0 .. menuCount - 1, in bar order
  int menuCount = 0;
  std::array<MenuItemRecord, MENU_ITEM_CAPACITY> items{};  // in the order added
  int itemCount = 0;
  std::array<uint8_t, SAVE_CAPACITY> beneath{};  // the screen under the open pull-down
};
MenuState state;

KindRecords<MenuBarRecord>& Table() { return state.bars; }
using Records = TableOperations<MenuBarRecord, Table>;

// The items of a menu, in order, by their place in the items table.
template <typename Visit>
void ForEachEntry(int menu, Visit visit) {
  const WidgetId id = state.menus[static_cast<std::size_t>(menu)].id;
  int entry = 0;
  for (int i = 0; i < state.itemCount; ++i) {
    if (state.items[static_cast<std::size_t>(i)].menu == id) visit(entry++, state.items[static_cast<std::size_t>(i)]);
  }
}

int EntryHeight(const MenuItemRecord& item) { return item.text.empty() ? SEPARATOR_HEIGHT : ITEM_HEIGHT; }

void DrawBar(int16_t slot) {
  const Rect& r = state.bars.At(slot).rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  ButtonFace(r.x, r.y, r.width, r.height);
  for (int m = 0; m < state.menuCount; ++m) {
    const Rect cell = MenuTitleCell(m);
    DrawText(state.menus[static_cast<std::size_t>(m)].title, cell.x + TITLE_PAD, cell.y + 4, cell.width - TITLE_PAD,
             8, COLOUR_OUTLINE, -1, 0);
  }
}

// The pull-down of an open menu, the entry under the pointer inverted.
void DrawPullDown(int menu, int highlighted) {
  const PullDown pull = MenuPullDown(menu);
  const Rect& b = pull.box;
  ButtonFace(b.x, b.y, b.width, b.height);
  int y = b.y + 3;
  ForEachEntry(menu, [&](int entry, const MenuItemRecord& item) {
    if (item.text.empty()) {
      DrawLine(b.x + 4, y + 2, b.x + b.width - 4, y + 2, COLOUR_DARK);
      DrawLine(b.x + 4, y + 3, b.x + b.width - 4, y + 3, COLOUR_LIGHT);
    } else {
      uint8_t ink = item.enabled ? COLOUR_OUTLINE : COLOUR_DARK;
      if (entry == highlighted && item.enabled) {
        FillBox(b.x + 3, y, b.x + b.width - 3, y + ITEM_HEIGHT - 1, COLOUR_DARK);
      }
      DrawText(item.text, b.x + ITEM_PAD, y + 2, b.width - 2 * ITEM_PAD, 8, ink, -1, 0);
    }
    y += EntryHeight(item);
  });
}

// The entry's item, or nullptr.
const MenuItemRecord* EntryItem(int menu, int entry) {
  const MenuItemRecord* found = nullptr;
  ForEachEntry(menu, [&](int e, const MenuItemRecord& item) {
    if (e == entry) found = &item;
  });
  return found;
}

// Opening saves the screen under the pull-down and shows the title
// sunken; closing puts both back.
void OpenMenu(int menu) {
  const Rect cell = MenuTitleCell(menu);
  const Rect& b = MenuPullDown(menu).box;
  PointerCall(POINTER_HIDE);
  const std::size_t saved = SaveBlock(b.x, b.y, b.x + b.width, b.y + b.height, state.beneath);
  SIXTEEN_EXPECT(saved != 0, "a pull-down is never larger than the screen it saves");
  SunkenBevel(cell.x, cell.y, cell.width, cell.height);
  DrawPullDown(menu, -1);
  PointerCall(POINTER_SHOW);
}

void CloseMenu(int menu, int16_t barSlot) {
  if (menu < 0) return;
  const Rect& b = MenuPullDown(menu).box;
  PointerCall(POINTER_HIDE);
  const std::size_t size = ImageBlockSize(b.width + 1, b.height + 1);
  PutBlock(b.x, b.y, std::span<const uint8_t>(state.beneath.data(), size));
  DrawBar(barSlot);
  PointerCall(POINTER_SHOW);
}

bool IsEsc(const std::string& key) { return key.size() == 1 && static_cast<uint8_t>(key[0]) == KEY_ESC; }

// Holds control until the menus close. Moving along the bar opens the
// title under the pointer; a release on an enabled item activates it
// (posted, as the bar itself is not activated); a release on the title
// just opened keeps its menu open for a second press, which is how a
// click, or Enter without a mouse, uses menus; any other release, a
// press off the menus, or Esc closes them.
int16_t PressMenuBar(int16_t row) {
  const int16_t slot = DirectoryRow(row).slot;
  int open = -1;
  int highlighted = -1;
  bool held = true;      // the button is down
  bool clicked = false;  // the title was released on once already
  WidgetId activated = 0;
  // The menu whose title the press began on opens at once, even when the
  // pointer has moved on towards its items before the first poll.
  int16_t pressX = 0;
  int16_t pressY = 0;
  LastHitPoint(pressX, pressY);
  if (const int pressed = MenuTitleAt(pressX, pressY); pressed >= 0) {
    open = pressed;
    OpenMenu(open);
  }
  while (!CurrentMachine().QuitRequested()) {
    std::string key;
    const PointerState s = PointerStatus(&key);
    if (IsEsc(key) || (MousePresent() == 0 && s.buttons == 2)) break;
    const int title = MenuTitleAt(s.x, s.y);
    const int entry = open >= 0 ? MenuEntryAt(open, s.x, s.y) : -1;
    const bool down = (s.buttons & 1) != 0;
    if (down && !held) {
      held = true;
      if (title < 0 && entry < 0) break;
      if (title == open) clicked = true;
    }
    if (title >= 0 && title != open) {
      CloseMenu(open, slot);
      open = title;
      highlighted = -1;
      clicked = false;
      OpenMenu(open);
    }
    if (open >= 0 && entry != highlighted) {
      highlighted = entry;
      PointerCall(POINTER_HIDE);
      DrawPullDown(open, highlighted);
      PointerCall(POINTER_SHOW);
    }
    if (!down && held) {
      held = false;
      if (const MenuItemRecord* item = entry >= 0 ? EntryItem(open, entry) : nullptr) {
        if (!item->text.empty() && item->enabled) activated = item->id;
        break;
      }
      if (title >= 0 && title == open && !clicked) {
        clicked = true;
        continue;
      }
      break;
    }
  }
  CloseMenu(open, slot);
  if (activated != 0) PostEvent({activated, EventKind::Activated, 0});
  return 0;
}

void MenuBarFields(int16_t, StateFields& fields) {
  fields.push_back({"menus", state.menuCount});
  fields.push_back({"items", state.itemCount});
}

// The bar's menus and their items go with it.
void RemovingMenuBar(int16_t row) {
  const WidgetId bar = DirectoryRow(row).id;
  int keptMenus = 0;
  for (int m = 0; m < state.menuCount; ++m) {
    const MenuRecord menu = state.menus[static_cast<std::size_t>(m)];
    if (menu.bar != bar) {
      state.menus[static_cast<std::size_t>(keptMenus++)] = menu;
      continue;
    }
    int keptItems = 0;
    for (int i = 0; i < state.itemCount; ++i) {
      if (state.items[static_cast<std::size_t>(i)].menu != menu.id) {
        state.items[static_cast<std::size_t>(keptItems++)] = state.items[static_cast<std::size_t>(i)];
      }
    }
    state.itemCount = keptItems;
  }
  state.menuCount = keptMenus;
}

void ResetMenus() {
  state.bars = KindRecords<MenuBarRecord>{};
  for (MenuRecord& menu : state.menus) menu = MenuRecord{};
  for (MenuItemRecord& item : state.items) item = MenuItemRecord{};
  state.menuCount = 0;
  state.itemCount = 0;
}

int MenuIndex(WidgetId id) {
  for (int m = 0; m < state.menuCount; ++m) {
    if (state.menus[static_cast<std::size_t>(m)].id == id) return m;
  }
  return -1;
}

int16_t BarSlot() { return state.bars.count > 0 ? 1 : 0; }

void Redraw() {
  if (BarSlot() == 0) return;
  const bool wasShown = PointerShown();
  DrawBar(BarSlot());
  if (wasShown) PointerCall(POINTER_SHOW);
}

}  // namespace

constinit const KindOperations MENU_BAR_KIND{
    .kind = WidgetKind::MenuBar,
    .name = "menu bar",
    .hitTestable = true,
    .press = PressMenuBar,
    .draw = DrawBar,
    .erase = Records::EraseRect,
    .removing = RemovingMenuBar,
    .stateFields = MenuBarFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = ResetMenus,
    .role = "menubar",
    .mirrorParts = MenuBarParts,
};

int MenuCount() { return state.menuCount; }

Rect MenuTitleCell(int menu) {
  int x = TITLE_LEFT;
  for (int m = 0; m < menu; ++m) {
    x += 8 * static_cast<int>(state.menus[static_cast<std::size_t>(m)].title.size()) + 2 * TITLE_PAD;
  }
  const int width = 8 * static_cast<int>(state.menus[static_cast<std::size_t>(menu)].title.size()) + 2 * TITLE_PAD;
  return {static_cast<int16_t>(x), 0, static_cast<int16_t>(width), MENU_BAR_HEIGHT};
}

int MenuTitleAt(int16_t x, int16_t y) {
  if (BarSlot() == 0) return -1;
  for (int m = 0; m < state.menuCount; ++m) {
    if (RectCovers(MenuTitleCell(m), x, y)) return m;
  }
  return -1;
}

PullDown MenuPullDown(int menu) {
  int longest = 0, height = 5, entries = 0;
  ForEachEntry(menu, [&](int, const MenuItemRecord& item) {
    longest = std::max(longest, static_cast<int>(item.text.size()));
    height += EntryHeight(item);
    ++entries;
  });
  const int width = std::max(MIN_PULL_DOWN_WIDTH, 8 * longest + 2 * ITEM_PAD);
  const int x = std::min<int>(MenuTitleCell(menu).x, SCREEN_WIDTH - 1 - width);
  return {{static_cast<int16_t>(x), static_cast<int16_t>(MENU_BAR_HEIGHT + 1), static_cast<int16_t>(width),
           static_cast<int16_t>(height)},
          entries};
}

void MenuBarParts(int16_t, MirrorParts& parts) {
  for (int menu = 0; menu < state.menuCount; ++menu) {
    const Rect cell = MenuTitleCell(menu);
    MirrorPart title{state.menus[static_cast<std::size_t>(menu)].title, true,
                     static_cast<int16_t>(cell.x + cell.width / 2),
                     static_cast<int16_t>(cell.y + cell.height / 2), {}};
    const Rect b = MenuPullDown(menu).box;
    int top = b.y + 3;
    ForEachEntry(menu, [&](int, const MenuItemRecord& item) {
      if (!item.text.empty()) {
        title.parts.push_back({item.text, item.enabled, static_cast<int16_t>(b.x + b.width / 2),
                               static_cast<int16_t>(top + EntryHeight(item) / 2), {}});
      }
      top += EntryHeight(item);
    });
    parts.push_back(std::move(title));
  }
}

int MenuEntryAt(int menu, int16_t x, int16_t y) {
  const Rect b = MenuPullDown(menu).box;
  if (x < b.x + 3 || x > b.x + b.width - 3) return -1;
  int found = -1;
  int top = b.y + 3;
  ForEachEntry(menu, [&](int entry, const MenuItemRecord& item) {
    if (y >= top && y < top + EntryHeight(item)) found = entry;
    top += EntryHeight(item);
  });
  return found;
}

void CreateMenuBar(WidgetId id) {
  if (!Reached("CreateMenuBar", Stage::Toolkit)) return;
  if (state.bars.count > 0) {
    ReportMisuse("CreateMenuBar", id, "menu bar not created: the screen has one already");
    return;
  }
  if (!CanRegister("CreateMenuBar", WidgetKind::MenuBar, id)) return;
  const int16_t slot = RegisterWidget(id, WidgetKind::MenuBar);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  state.bars.At(slot).rect = {0, 0, SCREEN_WIDTH - 1, MENU_BAR_HEIGHT};
  DrawBar(slot);
  PointerCall(POINTER_SHOW);
}

void AddMenu(WidgetId bar, std::string_view title, WidgetId menu) {
  if (!Reached("AddMenu", Stage::Toolkit)) return;
  if (DirectoryRow(FindWidget(bar)).kind != WidgetKind::MenuBar) {
    ReportMisuse("AddMenu", bar, "no menu bar has this id");
    return;
  }
  if (state.menuCount >= MENU_CAPACITY) {
    ReportMisuse("AddMenu", bar, "menu not added: the bar holds " + std::to_string(MENU_CAPACITY) + " menus already");
    return;
  }
  if (MenuIndex(menu) >= 0) {
    ReportMisuse("AddMenu", menu, "menu not added: a menu has this id already");
    return;
  }
  state.menus[static_cast<std::size_t>(state.menuCount++)] = {bar, menu, std::string(title)};
  if (MenuTitleCell(state.menuCount - 1).x + MenuTitleCell(state.menuCount - 1).width >= SCREEN_WIDTH) {
    ReportMisuse("AddMenu", menu, "the title reaches past the right edge of the screen");
  }
  Redraw();
}

void AddMenuItem(WidgetId menu, std::string_view text, WidgetId item) {
  if (!Reached("AddMenuItem", Stage::Toolkit)) return;
  if (MenuIndex(menu) < 0) {
    ReportMisuse("AddMenuItem", menu, "no menu has this id");
    return;
  }
  if (state.itemCount >= MENU_ITEM_CAPACITY) {
    ReportMisuse("AddMenuItem", menu,
                 "item not added: the menus hold " + std::to_string(MENU_ITEM_CAPACITY) + " items already");
    return;
  }
  const WidgetId id = text.empty() ? 0 : item;
  state.items[static_cast<std::size_t>(state.itemCount++)] = {menu, id, std::string(text), true};
}

void EnableMenuItem(WidgetId item, bool enabled) {
  if (!Reached("EnableMenuItem", Stage::Toolkit)) return;
  for (int i = 0; i < state.itemCount; ++i) {
    MenuItemRecord& it = state.items[static_cast<std::size_t>(i)];
    if (it.id == item && item != 0) {
      it.enabled = enabled;
      return;
    }
  }
  ReportMisuse("EnableMenuItem", item, "no menu item has this id");
}

}  // namespace sixteen
