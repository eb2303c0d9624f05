// Menus: the bar as a widget, its menus and their items in fixed tables,
// the press that opens pull-downs over a saved block of the screen, and
// the same menus worked by keys: F10, Alt with a title's letter, the
// items' letters and shortcuts.
#include "menu/menu_kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "controls/controls_kind.h"
#include "core/expect.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "core/overlays.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/events.h"
#include "sixteen/font.h"
#include "sixteen/keys.h"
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
constexpr int SHORTCUT_GAP = 16;  // between an item's text and its shortcut
constexpr int UNDERLINE_DROP = 8; // the mnemonic's line, below the text's top
constexpr int FOCUS_INSET = 2;    // the bar's focus mark inside its bevel
constexpr std::size_t SAVE_CAPACITY = 4 + SCREEN_HEIGHT * 4 * (SCREEN_WIDTH / 8);
// A pull-down hangs below the bar and ends on the screen's last row.
constexpr int PULL_DOWN_TOP = MENU_BAR_HEIGHT + 1;
constexpr int PULL_DOWN_MAX_HEIGHT = SCREEN_HEIGHT - 1 - PULL_DOWN_TOP;
// The longest item text a pull-down as wide as the screen shows whole.
constexpr int ITEM_TEXT_CAPACITY = (SCREEN_WIDTH - 1 - 2 * ITEM_PAD) / 8;

// A caption as written, "&File": the text shown and the place of the
// letter after the "&", which is underlined and picks the menu or item.
struct Caption {
  std::string text;   // without the marking "&"; "&&" is one "&"
  int mnemonic = -1;  // index into text, -1 for none
};

struct MenuRecord {
  WidgetId bar = 0;   // the bar it hangs from
  WidgetId id = 0;    // named by AddMenuItem
  Caption title;      // shown on the bar
};

struct MenuItemRecord {
  WidgetId menu = 0;     // the menu it belongs to
  WidgetId id = 0;       // activated by a release on it; 0 for a separator
  Caption text;          // empty for a separator
  bool enabled = true;   // a disabled item is refused
  std::string shortcut;  // the PC code of the key that activates it anywhere, empty for none
};

struct MenuState {
  KindRecords<MenuBarRecord> bars;
  std::array<MenuRecord, MENU_CAPACITY> menus{};  // 0 .. menuCount - 1, in bar order
  int menuCount = 0;
  std::array<MenuItemRecord, MENU_ITEM_CAPACITY> items{};  // in the order added
  int itemCount = 0;
  std::array<uint8_t, SAVE_CAPACITY> beneath{};  // the screen under the open pull-down
  Rect openBox{};          // where the open pull-down was drawn
  // The menus are worked by keys: the mnemonics are underlined and the
  // pull-downs show the shortcuts. A pointer's press never sets it, so
  // menus opened by the pointer look as they always have.
  bool keyHints = false;
  bool barFocused = false;  // the bar has the Extended focus: its mnemonics show too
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

int EntryHeight(const MenuItemRecord& item) { return item.text.text.empty() ? SEPARATOR_HEIGHT : ITEM_HEIGHT; }

Caption ParseCaption(std::string_view written) {
  Caption caption;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '&' && i + 1 < written.size()) {
      const char next = written[i + 1];
      if (next == '&') {
        caption.text += '&';
        ++i;
        continue;
      }
      // An "&" before a blank or a sign stays as written ("Salt & Pepper").
      if (caption.mnemonic < 0 && std::isalnum(static_cast<unsigned char>(next)) != 0) {
        caption.mnemonic = static_cast<int>(caption.text.size());
        continue;
      }
    }
    caption.text += written[i];
  }
  return caption;
}

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool HasMnemonic(const Caption& caption, char letter) {
  return caption.mnemonic >= 0 && SameLetter(caption.text[static_cast<std::size_t>(caption.mnemonic)], letter);
}

// The caption at (x, y), its mnemonic underlined while the menus show
// their keys.
void DrawCaption(const Caption& caption, int x, int y, int width, uint8_t ink) {
  DrawText(caption.text, x, y, width, 8, ink, -1, 0);
  const int under = x + 8 * caption.mnemonic;
  if ((state.keyHints || state.barFocused) && caption.mnemonic >= 0 && under + 7 < x + width) {
    DrawLine(under, y + UNDERLINE_DROP, under + 7, y + UNDERLINE_DROP, ink);
  }
}

// The letter of "Alt+F" or of "f" alone; 0 for any other key.
char KeyLetter(std::string_view name, bool alt) {
  constexpr std::string_view ALT = "Alt+";
  if (alt) return name.size() == ALT.size() + 1 && name.substr(0, ALT.size()) == ALT ? name.back() : '\0';
  return name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0 ? name[0] : '\0';
}

// The menu whose title has the letter of this Alt key, -1 for none.
int TitleWithMnemonic(std::string_view name) {
  const char letter = KeyLetter(name, true);
  if (letter == '\0') return -1;
  for (int m = 0; m < state.menuCount; ++m) {
    if (HasMnemonic(state.menus[static_cast<std::size_t>(m)].title, letter)) return m;
  }
  return -1;
}

void DrawBar(int16_t slot) {
  const Rect& r = state.bars.At(slot).rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  ButtonFace(r.x, r.y, r.width, r.height);
  for (int m = 0; m < state.menuCount; ++m) {
    const Rect cell = MenuTitleCell(m);
    DrawCaption(state.menus[static_cast<std::size_t>(m)].title, cell.x + TITLE_PAD, cell.y + 4,
                cell.width - TITLE_PAD, COLOUR_OUTLINE);
  }
  if (state.barFocused) DrawFocusBox(r, FOCUS_INSET);
}

// How wide the shortcuts' column of a menu is while the keys show: the
// longest name and the gap before it; 0 when no item has one.
int ShortcutColumn(int menu) {
  if (!state.keyHints) return 0;
  int longest = 0;
  ForEachEntry(menu, [&](int, const MenuItemRecord& item) {
    if (!item.shortcut.empty()) longest = std::max(longest, static_cast<int>(KeyName(item.shortcut).size()));
  });
  return longest > 0 ? 8 * longest + SHORTCUT_GAP : 0;
}

// The pull-down of an open menu, the entry under the pointer inverted.
void DrawPullDown(int menu, int highlighted) {
  const PullDown pull = MenuPullDown(menu);
  const Rect& b = pull.box;
  ButtonFace(b.x, b.y, b.width, b.height);
  const int column = ShortcutColumn(menu);
  int y = b.y + 3;
  ForEachEntry(menu, [&](int entry, const MenuItemRecord& item) {
    if (item.text.text.empty()) {
      DrawLine(b.x + 4, y + 2, b.x + b.width - 4, y + 2, COLOUR_DARK);
      DrawLine(b.x + 4, y + 3, b.x + b.width - 4, y + 3, COLOUR_LIGHT);
    } else {
      uint8_t ink = item.enabled ? COLOUR_OUTLINE : COLOUR_DARK;
      if (entry == highlighted && item.enabled) {
        FillBox(b.x + 3, y, b.x + b.width - 3, y + ITEM_HEIGHT - 1, COLOUR_DARK);
      }
      DrawCaption(item.text, b.x + ITEM_PAD, y + 2, b.width - 2 * ITEM_PAD - column, ink);
      if (column > 0 && !item.shortcut.empty()) {
        const std::string name = KeyName(item.shortcut);
        const int width = 8 * static_cast<int>(name.size());
        DrawText(name, b.x + b.width - ITEM_PAD - width, y + 2, width, 8, ink, -1, 0);
      }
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

// Whether Up and Down stop at the entry: an enabled item.
bool Selectable(int menu, int entry) {
  const MenuItemRecord* item = EntryItem(menu, entry);
  return item != nullptr && !item->text.text.empty() && item->enabled;
}

// The next entry Up (step -1) or Down (step 1) stops at from `from`,
// round the ends; from -1 Down gives the first. -1 when none can be.
int NextSelectable(int menu, int from, int step) {
  const int entries = MenuPullDown(menu).entries;
  for (int i = 1; i <= entries; ++i) {
    const int entry = from < 0 && step < 0 ? entries - i : ((from + step * i) % entries + entries) % entries;
    if (Selectable(menu, entry)) return entry;
  }
  return -1;
}

// The entry of an enabled item whose mnemonic is this letter, -1 for none.
int ItemWithMnemonic(int menu, char letter) {
  int found = -1;
  ForEachEntry(menu, [&](int entry, const MenuItemRecord& item) {
    if (found < 0 && item.enabled && HasMnemonic(item.text, letter)) found = entry;
  });
  return found;
}

// A title at the centre of its cell, named by its menu's id.
MirrorPart TitlePart(int menu) {
  const Rect cell = MenuTitleCell(menu);
  const MenuRecord& record = state.menus[static_cast<std::size_t>(menu)];
  MirrorPart title{record.title.text, true, static_cast<int16_t>(cell.x + cell.width / 2),
                   static_cast<int16_t>(cell.y + cell.height / 2), {}};
  title.id = record.id;
  return title;
}

// The menu's items (separators left out), each named by its id at the
// point of the pull-down a press takes it at.
MirrorParts ItemParts(int menu) {
  MirrorParts items;
  const Rect b = MenuPullDown(menu).box;
  int top = b.y + 3;
  ForEachEntry(menu, [&](int, const MenuItemRecord& item) {
    if (!item.text.text.empty()) {
      items.push_back({item.text.text, item.enabled, static_cast<int16_t>(b.x + b.width / 2),
                       static_cast<int16_t>(top + EntryHeight(item) / 2), {}});
      items.back().id = item.id;
    }
    top += EntryHeight(item);
  });
  return items;
}

// Opening saves the screen under the pull-down and shows the title
// sunken; closing puts both back.
void OpenMenu(int menu) {
  const Rect cell = MenuTitleCell(menu);
  const Rect& b = MenuPullDown(menu).box;
  PointerCall(POINTER_HIDE);
  const std::size_t saved = SaveBlock(b.x, b.y, b.x + b.width, b.y + b.height, state.beneath);
  SIXTEEN_EXPECT(saved != 0, "a pull-down is never larger than the screen it saves");
  state.openBox = b;
  SunkenBevel(cell.x, cell.y, cell.width, cell.height);
  DrawPullDown(menu, -1);
  // The bar's titles stay within reach while the pull-down is open.
  const MenuRecord& record = state.menus[static_cast<std::size_t>(menu)];
  ShowOverlay({"menu", record.id, record.title.text, {}, record.bar, ItemParts(menu)});
  PointerCall(POINTER_SHOW);
}

void CloseMenu(int menu, int16_t barSlot) {
  if (menu < 0) return;
  const Rect& b = state.openBox;
  PointerCall(POINTER_HIDE);
  const std::size_t size = ImageBlockSize(b.width + 1, b.height + 1);
  PutBlock(b.x, b.y, std::span<const uint8_t>(state.beneath.data(), size));
  CloseOverlay();
  DrawBar(barSlot);
  PointerCall(POINTER_SHOW);
}

void Highlight(int menu, int entry) {
  PointerCall(POINTER_HIDE);
  DrawPullDown(menu, entry);
  PointerCall(POINTER_SHOW);
}

// A wheel turned while the menus are up is for nothing beneath: taken, so
// that a host waiting for it to be taken goes on.
void SkipWheelTurns() {
  WheelTurn turn;
  while (CurrentMachine().TakeWheelTurn(turn)) {
  }
}

bool IsEsc(const std::string& key) { return key.size() == 1 && static_cast<uint8_t>(key[0]) == KEY_ESC; }

// The item whose shortcut this key is, nullptr for none.
const MenuItemRecord* ItemWithShortcut(std::string_view key) {
  for (int i = 0; i < state.itemCount; ++i) {
    const MenuItemRecord& item = state.items[static_cast<std::size_t>(i)];
    if (!item.shortcut.empty() && item.shortcut == key) return &item;
  }
  return nullptr;
}

// A press that closed the menus is not one on what lies beneath: it is
// held until the buttons are up.
void AwaitRelease() {
  while (!CurrentMachine().QuitRequested() && PointerStatus().buttons != 0) SkipWheelTurns();
}

// Holds control while the menus are worked by keys, from this menu open:
// Left and Right move along the bar, Up and Down within the pull-down,
// Enter or Space takes the item lit, an item's letter or shortcut takes
// it, Alt and a title's letter opens that menu; Esc or F10 closes them.
// The pointer works them too: a press on a title opens its menu, a press
// released on an item takes it, and a press anywhere else closes them.
void WorkMenusByKeys(int16_t slot, int menu) {
  state.keyHints = true;
  DrawBar(slot);
  int open = -1;
  int lit = -1;
  const auto openInstead = [&](int next) {
    CloseMenu(open, slot);
    open = next;
    OpenMenu(open);
    lit = NextSelectable(open, -1, 1);
    Highlight(open, lit);
  };
  openInstead(menu);
  WidgetId activated = 0;
  bool latched = true;  // a button is held: from before the menus opened, or pressed since
  int pressed = -1;     // the entry the held press began on, -1 for none
  while (!CurrentMachine().QuitRequested()) {
    SkipWheelTurns();
    std::string key;
    const PointerState s = PointerStatus(&key);
    // Without a mouse Esc comes as the right button.
    if (MousePresent() == 0 && s.buttons == 2) break;
    if (s.buttons != 0 && !latched) {
      latched = true;
      const int title = MenuTitleAt(s.x, s.y);
      pressed = MenuEntryAt(open, s.x, s.y);
      if (title < 0 && pressed < 0) {
        AwaitRelease();
        break;
      }
      if (title >= 0 && title != open) openInstead(title);
      continue;
    }
    if (s.buttons == 0 && latched) {
      latched = false;
      if (pressed >= 0 && MenuEntryAt(open, s.x, s.y) == pressed && Selectable(open, pressed)) {
        activated = EntryItem(open, pressed)->id;
        break;
      }
      pressed = -1;
    }
    if (key.empty()) continue;
    const std::string name = KeyName(key);
    if (name == "Esc" || name == "F10") break;
    int next = open;
    if (name == "Left") next = (open + state.menuCount - 1) % state.menuCount;
    if (name == "Right") next = (open + 1) % state.menuCount;
    if (const int titled = TitleWithMnemonic(name); titled >= 0) next = titled;
    if (next != open) {
      openInstead(next);
      continue;
    }
    if (name == "Up" || name == "Down") {
      lit = NextSelectable(open, lit, name == "Down" ? 1 : -1);
      Highlight(open, lit);
      continue;
    }
    if (const MenuItemRecord* item = ItemWithShortcut(key)) {
      if (item->enabled) activated = item->id;
      break;
    }
    int chosen = name == "Enter" || name == "Space" ? lit : -1;
    if (const char letter = KeyLetter(name, false); letter != '\0') chosen = ItemWithMnemonic(open, letter);
    if (const char letter = KeyLetter(name, true); letter != '\0') chosen = ItemWithMnemonic(open, letter);
    if (name == "Enter" || name == "Space" || chosen >= 0) {
      if (chosen >= 0) activated = EntryItem(open, chosen)->id;
      break;
    }
  }
  state.keyHints = false;
  CloseMenu(open, slot);
  if (activated != 0) PostEvent({activated, EventKind::Activated, 0});
}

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
    SkipWheelTurns();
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
      Highlight(open, highlighted);
    }
    if (!down && held) {
      held = false;
      if (const MenuItemRecord* item = entry >= 0 ? EntryItem(open, entry) : nullptr) {
        if (!item->text.text.empty() && item->enabled) activated = item->id;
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
  state.barFocused = false;
}

void ResetMenus() {
  state.bars = KindRecords<MenuBarRecord>{};
  for (MenuRecord& menu : state.menus) menu = MenuRecord{};
  for (MenuItemRecord& item : state.items) item = MenuItemRecord{};
  state.menuCount = 0;
  state.itemCount = 0;
  state.keyHints = false;
  state.barFocused = false;
}

// A key no widget took: F10 opens the first menu, Alt and a title's
// letter its menu, and an item's shortcut activates it as a release on it
// does (a disabled item's shortcut does nothing, and is not the
// program's either).
KeyOutcome MenuShortcut(int16_t row, std::string_view key) {
  if (state.menuCount == 0 || key.empty()) return KeyOutcome::Ignored;
  const int16_t slot = DirectoryRow(row).slot;
  const std::string name = KeyName(key);
  if (name == "F10") {
    WorkMenusByKeys(slot, 0);
    return KeyOutcome::Taken;
  }
  if (const int menu = TitleWithMnemonic(name); menu >= 0) {
    WorkMenusByKeys(slot, menu);
    return KeyOutcome::Taken;
  }
  const MenuItemRecord* item = ItemWithShortcut(key);
  if (item == nullptr) return KeyOutcome::Ignored;
  if (item->enabled) PostEvent({item->id, EventKind::Activated, 0});
  return KeyOutcome::Taken;
}

// Under Extended the focused bar opens its first menu on Enter, Space or
// Down.
KeyOutcome MenuBarKey(int16_t row, std::string_view key) {
  const std::string name = KeyName(key);
  if (state.menuCount == 0 || (name != "Enter" && name != "Space" && name != "Down")) return KeyOutcome::Ignored;
  WorkMenusByKeys(DirectoryRow(row).slot, 0);
  return KeyOutcome::Taken;
}

// The focused bar shows its mnemonics and a dotted box inside its bevel.
void DrawMenuBarFocus(int16_t row, bool focused) {
  state.barFocused = focused;
  PointerCall(POINTER_HIDE);
  DrawBar(DirectoryRow(row).slot);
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
    .key = MenuBarKey,
    .drawFocus = DrawMenuBarFocus,
    .shortcut = MenuShortcut,
    .role = "menubar",
    .mirrorParts = MenuBarParts,
};

int MenuCount() { return state.menuCount; }

Rect MenuTitleCell(int menu) {
  int x = TITLE_LEFT;
  for (int m = 0; m < menu; ++m) {
    x += 8 * static_cast<int>(state.menus[static_cast<std::size_t>(m)].title.text.size()) + 2 * TITLE_PAD;
  }
  const int width = 8 * static_cast<int>(state.menus[static_cast<std::size_t>(menu)].title.text.size()) + 2 * TITLE_PAD;
  return {static_cast<int16_t>(x), 0, static_cast<int16_t>(width), MENU_BAR_HEIGHT};
}

int MenuTitleAt(int16_t x, int16_t y) {
  if (BarSlot() == 0) return -1;
  for (int m = 0; m < state.menuCount; ++m) {
    if (RectCovers(MenuTitleCell(m), x, y)) return m;
  }
  return -1;
}

namespace {

int PullDownHeight(int menu) {
  int height = 5;
  ForEachEntry(menu, [&](int, const MenuItemRecord& item) { height += EntryHeight(item); });
  return height;
}

// The item with this id, nullptr for none (separators have none).
MenuItemRecord* ItemWithId(WidgetId id) {
  for (int i = 0; i < state.itemCount && id != 0; ++i) {
    if (state.items[static_cast<std::size_t>(i)].id == id) return &state.items[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

// Keys that typing, moving and the menus themselves use: none of them
// can be a shortcut, so that a shortcut never takes a key from a widget.
bool ReservedKey(const std::string& name) {
  static constexpr std::string_view RESERVED[] = {"Space", "Enter",  "Tab",    "Backspace", "Esc",      "Shift+Tab",
                                                  "Up",    "Down",   "Left",   "Right",     "Home",     "End",
                                                  "PageUp", "PageDown", "Insert", "Delete", "F10"};
  if (name.size() == 1) return true;
  return std::find(std::begin(RESERVED), std::end(RESERVED), name) != std::end(RESERVED);
}

}  // namespace

PullDown MenuPullDown(int menu) {
  int longest = 0, entries = 0;
  ForEachEntry(menu, [&](int, const MenuItemRecord& item) {
    longest = std::max(longest, static_cast<int>(item.text.text.size()));
    ++entries;
  });
  // Item texts are cut to what the screen's width holds; the shortcuts'
  // column, while the keys show, takes its room from the text.
  const int width = std::min(SCREEN_WIDTH - 1,
                             std::max(MIN_PULL_DOWN_WIDTH, 8 * longest + 2 * ITEM_PAD + ShortcutColumn(menu)));
  const int x = std::min<int>(MenuTitleCell(menu).x, SCREEN_WIDTH - 1 - width);
  return {{static_cast<int16_t>(x), static_cast<int16_t>(PULL_DOWN_TOP), static_cast<int16_t>(width),
           static_cast<int16_t>(PullDownHeight(menu))},
          entries};
}

void MenuBarParts(int16_t, MirrorParts& parts) {
  for (int menu = 0; menu < state.menuCount; ++menu) {
    MirrorPart title = TitlePart(menu);
    title.parts = ItemParts(menu);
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
  Caption caption = ParseCaption(title);
  // The title's cell ends on the bar: a longer title is cut to what fits,
  // and one with no room left is refused.
  const int left = state.menuCount == 0 ? TITLE_LEFT : MenuTitleCell(state.menuCount - 1).x + MenuTitleCell(state.menuCount - 1).width;
  const int room = (SCREEN_WIDTH - 1 - left - 2 * TITLE_PAD) / 8;
  if (room < 1) {
    ReportMisuse("AddMenu", menu, "menu not added: the bar has no room left for its title");
    return;
  }
  if (caption.text.size() > static_cast<std::size_t>(room)) {
    ReportMisuse("AddMenu", menu, "the title is cut to its first " + std::to_string(room) + " characters to fit the bar");
    caption.text.resize(static_cast<std::size_t>(room));
    if (caption.mnemonic >= room) caption.mnemonic = -1;
  }
  state.menus[static_cast<std::size_t>(state.menuCount++)] = {bar, menu, std::move(caption)};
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
  MenuItemRecord record{menu, text.empty() ? WidgetId{0} : item, ParseCaption(text), true, {}};
  // The pull-down stays on the screen: it ends on the last row, and an
  // item's text fits the screen's width.
  if (PullDownHeight(MenuIndex(menu)) + EntryHeight(record) > PULL_DOWN_MAX_HEIGHT) {
    ReportMisuse("AddMenuItem", menu, "item not added: the pull-down would reach past the bottom of the screen");
    return;
  }
  if (record.text.text.size() > static_cast<std::size_t>(ITEM_TEXT_CAPACITY)) {
    ReportMisuse("AddMenuItem", item,
                 "the text is cut to its first " + std::to_string(ITEM_TEXT_CAPACITY) + " characters to fit the screen");
    record.text.text.resize(ITEM_TEXT_CAPACITY);
    if (record.text.mnemonic >= ITEM_TEXT_CAPACITY) record.text.mnemonic = -1;
  }
  state.items[static_cast<std::size_t>(state.itemCount++)] = std::move(record);
}

void EnableMenuItem(WidgetId item, bool enabled) {
  if (!Reached("EnableMenuItem", Stage::Toolkit)) return;
  MenuItemRecord* found = ItemWithId(item);
  if (found == nullptr) {
    ReportMisuse("EnableMenuItem", item, "no menu item has this id");
    return;
  }
  found->enabled = enabled;
}

void SetMenuShortcut(WidgetId item, std::string_view key) {
  if (!Reached("SetMenuShortcut", Stage::Toolkit)) return;
  MenuItemRecord* found = ItemWithId(item);
  if (found == nullptr) {
    ReportMisuse("SetMenuShortcut", item, "no menu item has this id");
    return;
  }
  std::string code;
  if (!key.empty() && !KeyCode(key, code)) {
    ReportMisuse("SetMenuShortcut", item, "no key is named \"" + std::string(key) + "\"");
    return;
  }
  if (!code.empty() && ReservedKey(KeyName(code))) {
    ReportMisuse("SetMenuShortcut", item, KeyName(code) + " cannot be a shortcut: typing, moving or the menus use it");
    return;
  }
  for (int i = 0; i < state.itemCount && !code.empty(); ++i) {
    const MenuItemRecord& other = state.items[static_cast<std::size_t>(i)];
    if (&other != found && other.shortcut == code) {
      ReportMisuse("SetMenuShortcut", item, KeyName(code) + " is the shortcut of item " + std::to_string(other.id) + " already");
      return;
    }
  }
  found->shortcut = code;
}

}  // namespace sixteen
