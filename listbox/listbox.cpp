// List boxes: creation, the items of every box in one fixed pool, the one
// drawer, presses, keys, the wheel, state and removal.
#include "listbox/listbox_kind.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/interaction.h"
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

struct ListItem {
  uint8_t length = 0;                               // characters used
  std::array<char, LIST_ITEM_TEXT_SIZE> text = {};  // the first length are the item
};

// The boxes' records, whose selection starts at -1.
KindRecords<ListBoxRecord> boxes;

// The items of each box lie together, in the order added; a box's first
// and count say where. Boxes are not in pool order. Every field starts at
// zero, so that the pool's 240 KB lie in .bss and take no room in the
// program's file.
struct ListBoxState {
  std::array<ListItem, LIST_ITEM_CAPACITY> items;  // 0 .. used - 1 in use
  int16_t used = 0;
};
ListBoxState state;

KindRecords<ListBoxRecord>& Table() { return boxes; }
using Records = TableOperations<ListBoxRecord, Table>;

std::string_view ItemText(const ListBoxRecord& box, int item) {
  const ListItem& it = state.items[static_cast<std::size_t>(box.first + item)];
  return {it.text.data(), it.length};
}

int LastTop(const ListBoxRecord& box) { return std::max(0, box.count - ListRows(box)); }

Rect BarRect(const ListBoxRecord& box) {
  const Rect& r = box.rect;
  return {static_cast<int16_t>(r.x + r.width - 2 - LIST_BAR_WIDTH), static_cast<int16_t>(r.y + 2),
          LIST_BAR_WIDTH, static_cast<int16_t>(r.height - 4)};
}

// The bar follows the items and the first row shown; it is rebuilt, not
// kept, so its range always matches the items.
void SyncBar(ListBoxRecord& box) {
  box.top = static_cast<int16_t>(std::clamp<int>(box.top, 0, LastTop(box)));
  if (ListHasBar(box)) {
    box.bar = BarInside(BarRect(box), 0, static_cast<int16_t>(LastTop(box)), box.top);
  } else {
    box.bar = ScrollBarRecord{};
  }
}

// The right edge of the rows: the bar's left, or the bevel's.
int RowsRight(const ListBoxRecord& box) {
  return ListHasBar(box) ? box.bar.rect.x - 1 : box.rect.x + box.rect.width - LIST_INSET;
}

// The rows alone, for a bar that scrolls them; the caller hides the
// pointer over the box.
void DrawRows(const ListBoxRecord& box) {
  const Rect& r = box.rect;
  const int left = r.x + LIST_INSET, right = RowsRight(box);
  FillBox(left, r.y + LIST_INSET, right, r.y + r.height - LIST_INSET, COLOUR_DARK);
  const int rows = std::min(ListRows(box), box.count - box.top);
  for (int i = 0; i < rows; ++i) {
    const int item = box.top + i;
    const int rowY = r.y + LIST_INSET + i * LIST_ROW_HEIGHT;
    uint8_t ink = COLOUR_LIGHT;
    if (item == box.selected) {
      FillBox(left, rowY, right, rowY + LIST_ROW_HEIGHT - 1, COLOUR_LIGHT);
      ink = COLOUR_DARK;
    }
    DrawText(ItemText(box, item), left + 1, rowY, right - left, LIST_ROW_HEIGHT, ink, -1, 0);
  }
}

// The whole box: field, rows and, when the items do not fit, the bar.
void DrawListBox(int16_t slot) {
  const ListBoxRecord& box = boxes.At(slot);
  const Rect& r = box.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  FillBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_DARK);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_OUTLINE);
  SunkenBevel(r.x, r.y, r.width, r.height);
  DrawRows(box);
  if (ListHasBar(box)) DrawScrollBar(box.bar);
}

// The row of the box in this slot.
int16_t RowOfSlot(int16_t slot) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.kind == WidgetKind::ListBox && entry.slot == slot) return row;
  }
  return 0;
}

// Redrawn after a change, with its marks again under Extended.
void Redraw(int16_t slot) {
  const bool wasShown = PointerShown();
  DrawListBox(slot);
  RestoreMarks(RowOfSlot(slot));
  if (wasShown) PointerCall(POINTER_SHOW);
}

// Selects the item (-1 none) and scrolls it into view.
void Select(ListBoxRecord& box, int item) {
  box.selected = static_cast<int16_t>(item);
  if (item >= 0) {
    if (item < box.top) box.top = static_cast<int16_t>(item);
    if (item >= box.top + ListRows(box)) box.top = static_cast<int16_t>(item - ListRows(box) + 1);
  }
  SyncBar(box);
}

// The item in the row under a point of the field, -1 when none.
int ItemAt(const ListBoxRecord& box, int16_t px, int16_t py) {
  const Rect& r = box.rect;
  const int row = (py - (r.y + LIST_INSET)) / LIST_ROW_HEIGHT;
  if (py < r.y + LIST_INSET || px < r.x + LIST_INSET || px > RowsRight(box)) return -1;
  if (row >= ListRows(box)) return -1;
  const int item = box.top + row;
  return item < box.count ? item : -1;
}

// A press on the bar scrolls the rows with it and activates nothing. A
// press on a row selects it (Changed) or, when it was selected already,
// confirms it (Entered); either is an activation.
int16_t PressListBox(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const WidgetId id = entry.id;
  const int16_t slot = entry.slot;
  ListBoxRecord& box = boxes.At(slot);
  // Under Classic, with a mouse (without one the arrows move the pointer),
  // the pressed box takes the keys until the next press.
  if (MousePresent() != 0) TakeKeysUntilNextPress(row);
  const PointerState at = PointerStatus();
  if (ListHasBar(box) && RectCovers(box.bar.rect, at.x, at.y)) {
    TrackBarRecord(box.bar, false, [&box] {
      box.top = box.bar.value;
      HideCursorIfOver(box.rect.x, box.rect.y, box.rect.width, box.rect.height);
      DrawRows(box);
    });
    PointerCall(POINTER_SHOW);
    return 0;
  }
  const int item = ItemAt(box, at.x, at.y);
  // The choice is made where the press began; the release only ends it.
  if (MousePresent() != 0) {
    PointerState now = at;
    while (now.buttons != 0) now = PointerStatus();
  }
  if (item < 0) return 0;
  if (item == box.selected) {
    PostEvent({id, EventKind::Entered, static_cast<int16_t>(item)});
  } else {
    Select(box, item);
    Redraw(slot);
    PostEvent({id, EventKind::Changed, static_cast<int16_t>(item)});
  }
  return 1;
}

int16_t SelectedItem(int16_t slot) { return boxes.At(slot).selected; }

std::string SelectedText(int16_t slot) {
  const ListBoxRecord& box = boxes.At(slot);
  return box.selected >= 0 ? std::string(ItemText(box, box.selected)) : std::string();
}

void SetSelected(int16_t row, int16_t value) {
  const WidgetId id = DirectoryRow(row).id;
  const int16_t slot = DirectoryRow(row).slot;
  ListBoxRecord& box = boxes.At(slot);
  if (value < -1 || value >= box.count) {
    ReportMisuse("SetWidgetState", id,
                 "the list box has " + std::to_string(box.count) + " items: " + std::to_string(value) +
                     " is neither one of them nor -1; nothing changes");
    return;
  }
  Select(box, value);
  DrawListBox(slot);
}

void ListBoxFields(int16_t slot, StateFields& fields) {
  const ListBoxRecord& box = boxes.At(slot);
  fields.push_back({"items", box.count});
  fields.push_back({"selected", box.selected});
  fields.push_back({"top", box.top});
  fields.push_back({"rows", ListRows(box)});
  fields.push_back({"text", SelectedText(slot)});
}

// Takes the box's items out of the pool; the boxes after them move down.
void DropItems(ListBoxRecord& box) {
  const int end = box.first + box.count;
  std::copy(state.items.begin() + end, state.items.begin() + state.used, state.items.begin() + box.first);
  for (int16_t s = 1; s <= boxes.count; ++s) {
    ListBoxRecord& other = boxes.At(s);
    if (&other != &box && other.first >= end) other.first = static_cast<int16_t>(other.first - box.count);
  }
  state.used = static_cast<int16_t>(state.used - box.count);
  box.count = 0;
  box.first = 0;
  box.selected = -1;
  box.top = 0;
  SyncBar(box);
}

void RemovingListBox(int16_t row) { DropItems(boxes.At(DirectoryRow(row).slot)); }

void ResetListBoxes() {
  boxes = KindRecords<ListBoxRecord>{};
  state.used = 0;
}

// The box with the id, or nullptr (reported) for the operation.
ListBoxRecord* BoxOf(std::string_view operation, WidgetId id, int16_t& slot) {
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  if (entry.kind != WidgetKind::ListBox) {
    ReportMisuse(operation, id, "no list box has this id");
    return nullptr;
  }
  slot = entry.slot;
  return &boxes.At(slot);
}

// The items in order, for the page's mirror.
void ListBoxParts(int16_t slot, MirrorParts& parts) {
  const ListBoxRecord& box = boxes.At(slot);
  for (int i = 0; i < box.count; ++i) parts.push_back({std::string(ItemText(box, i)), true, 0, 0, {}});
}

// The keys of the box that is the key target, with a mouse (without one
// the arrows move the pointer): Up, Down, Page Up, Page Down, Home and End
// move the selection (posting Changed), Enter confirms it (posting
// Entered); the rest are not the box's.
KeyOutcome ListBoxKey(int16_t row, std::string_view key) {
  const WidgetEntry& entry = DirectoryRow(row);
  if (MousePresent() == 0 || entry.disabled != 0) return KeyOutcome::Ignored;
  ListBoxRecord& box = boxes.At(entry.slot);
  if (key.size() == 1 && static_cast<uint8_t>(key[0]) == KEY_ENTER) {
    if (box.selected >= 0) PostEvent({entry.id, EventKind::Entered, box.selected});
    return KeyOutcome::Taken;
  }
  if (key.size() != 2 || key[0] != '\0') return KeyOutcome::Ignored;
  const int page = std::max(1, ListRows(box) - 1);
  const int from = box.selected;
  int to = from;
  switch (static_cast<uint8_t>(key[1])) {
    case SCAN_UP: to = from < 0 ? 0 : from - 1; break;
    case SCAN_DOWN: to = from + 1; break;
    case SCAN_PAGE_UP: to = from - page; break;
    case SCAN_PAGE_DOWN: to = from + page; break;
    case SCAN_HOME: to = 0; break;
    case SCAN_END: to = box.count - 1; break;
    default: return KeyOutcome::Ignored;
  }
  if (box.count == 0) return KeyOutcome::Taken;
  to = std::clamp(to, 0, box.count - 1);
  if (to == from) return KeyOutcome::Taken;
  Select(box, to);
  Redraw(entry.slot);
  PostEvent({entry.id, EventKind::Changed, static_cast<int16_t>(to)});
  return KeyOutcome::Taken;
}

// The wheel over the box scrolls it one row per notch, towards its end for
// notches towards the user; the selection stays, and nothing is activated.
KeyOutcome WheelListBox(int16_t row, int16_t, int16_t, int16_t notches) {
  const int16_t slot = DirectoryRow(row).slot;
  ListBoxRecord& box = boxes.At(slot);
  const int top = std::clamp(box.top + notches, 0, LastTop(box));
  if (top != box.top) {
    box.top = static_cast<int16_t>(top);
    SyncBar(box);
    Redraw(slot);
  }
  return KeyOutcome::Taken;
}

// Extended: the focus mark, the outline drawn in dots of the light colour.
void DrawListBoxFocus(int16_t row, bool focused) {
  const Rect& r = boxes.At(DirectoryRow(row).slot).rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_OUTLINE);
  if (focused) DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_LIGHT, FOCUS_DOTS);
}

}  // namespace

constinit const KindOperations LIST_BOX_KIND{
    .kind = WidgetKind::ListBox,
    .name = "list box",
    .hitTestable = true,
    .press = PressListBox,
    .state = SelectedItem,
    .text = SelectedText,
    .setState = SetSelected,
    .draw = DrawListBox,
    .erase = Records::EraseRect,
    .removing = RemovingListBox,
    .stateFields = ListBoxFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = ResetListBoxes,
    .key = ListBoxKey,
    .drawFocus = DrawListBoxFocus,
    .role = "listbox",
    .labelledAbove = true,
    .mirrorParts = ListBoxParts,
    .wheel = WheelListBox,
};

ListBoxRecord& ListBoxAt(int16_t slot) { return boxes.At(slot); }

int ListRows(const ListBoxRecord& box) {
  return std::max(0, (box.rect.height - 2 * LIST_INSET + 1) / LIST_ROW_HEIGHT);
}

bool ListHasBar(const ListBoxRecord& box) {
  // A vertical bar must be higher than wide.
  return box.count > ListRows(box) && box.rect.height - 4 > LIST_BAR_WIDTH;
}

int16_t ListItemsUsed() { return state.used; }

Size CreateListBox(int16_t x, int16_t y, int16_t width, int16_t height, WidgetId id) {
  if (!Reached("CreateListBox", Stage::Toolkit)) return {};
  ListBoxRecord probe;
  probe.rect = {x, y, width, height};
  if (ListRows(probe) < 1 || width < 2 * LIST_INSET + LIST_BAR_WIDTH) {
    ReportMisuse("CreateListBox", id,
                 "list box not created: " + std::to_string(width) + " x " + std::to_string(height) +
                     " has no room for a row of items beside a scroll bar (at least " +
                     std::to_string(2 * LIST_INSET + LIST_BAR_WIDTH) + " x " +
                     std::to_string(2 * LIST_INSET - 1 + LIST_ROW_HEIGHT) + ")");
    return {};
  }
  if (!CanRegister("CreateListBox", WidgetKind::ListBox, id)) return {};
  const int16_t slot = RegisterWidget(id, WidgetKind::ListBox);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  ListBoxRecord& box = ListBoxAt(slot);
  box.rect = {x, y, width, height};
  box.first = state.used;
  DrawListBox(slot);
  PointerCall(POINTER_SHOW);
  return {width, height};
}

void AddListItem(WidgetId id, std::string_view text) {
  if (!Reached("AddListItem", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("AddListItem", id, slot);
  if (box == nullptr) return;
  if (state.used >= LIST_ITEM_CAPACITY) {
    ReportMisuse("AddListItem", id,
                 "item not added: the list boxes hold " + std::to_string(LIST_ITEM_CAPACITY) +
                     " items already");
    return;
  }
  if (text.size() > LIST_ITEM_TEXT_SIZE) {
    ReportMisuse("AddListItem", id,
                 "an item of " + std::to_string(text.size()) + " characters is cut to its first " +
                     std::to_string(LIST_ITEM_TEXT_SIZE));
    text = text.substr(0, LIST_ITEM_TEXT_SIZE);
  }
  // The item goes after the box's last one; the items of boxes after it
  // move up one.
  const int at = box->count == 0 ? state.used : box->first + box->count;
  std::copy_backward(state.items.begin() + at, state.items.begin() + state.used,
                     state.items.begin() + state.used + 1);
  for (int16_t s = 1; s <= boxes.count; ++s) {
    ListBoxRecord& other = boxes.At(s);
    if (&other != box && other.count > 0 && other.first >= at) ++other.first;
  }
  ListItem& item = state.items[static_cast<std::size_t>(at)];
  item.length = static_cast<uint8_t>(text.size());
  text.copy(item.text.data(), text.size());
  if (box->count == 0) box->first = static_cast<int16_t>(at);
  ++box->count;
  ++state.used;
  SyncBar(*box);
  Redraw(slot);
}

void ClearList(WidgetId id) {
  if (!Reached("ClearList", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("ClearList", id, slot);
  if (box == nullptr) return;
  DropItems(*box);
  Redraw(slot);
}

}  // namespace sixteen
