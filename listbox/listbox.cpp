// List boxes: creation, the edits of each box's own items, the one drawer
// (put off over a run of edits), presses, keys, the wheel and state.
#include "listbox/listbox_kind.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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

// The boxes' records, whose selection starts at -1; each keeps its items.
KindRecords<ListBoxRecord> boxes;

KindRecords<ListBoxRecord>& Table() { return boxes; }
using Records = TableOperations<ListBoxRecord, Table>;

// Captions take 8 pixels a character.
constexpr int CHARACTER_WIDTH = 8;

const std::string& ItemText(const ListBoxRecord& box, int item) { return ItemAt(box.items, item); }

// 16-bit answers (the state, the events' values) for an index of any size.
int16_t StateOfIndex(int index) { return static_cast<int16_t>(std::min<int>(index, INT16_MAX)); }

Rect BarRect(const ListBoxRecord& box) { return FieldBarRect(box.rect); }

// The bar follows the items and the first row shown; it is rebuilt, not
// kept, so its range always matches the items.
void SyncBar(ListBoxRecord& box) {
  const int lastTop = ListLastTop(box);
  box.top = std::clamp(box.top, 0, lastTop);
  if (ListHasBar(box)) {
    const int unit = ListRowsPerBarUnit(box);
    // Rounded up, so that the last full view is the bar's end.
    const auto unitsTo = [unit](int row) { return static_cast<int16_t>((row + unit - 1) / unit); };
    box.bar = BarInside(BarRect(box), 0, unitsTo(lastTop), unitsTo(box.top));
  } else {
    box.bar = ScrollBarRecord{};
  }
}

// The first row the bar's value stands for.
int TopOfBar(const ListBoxRecord& box) {
  return std::min(box.bar.value * ListRowsPerBarUnit(box), ListLastTop(box));
}

// The right edge of the rows: the bar's left, or the bevel's.
int RowsRight(const ListBoxRecord& box) {
  return ListHasBar(box) ? box.bar.rect.x - 1 : box.rect.x + box.rect.width - LIST_INSET;
}

// The rows shown alone, for a bar that scrolls them; the caller hides the
// pointer over the box. An item is cut to the characters the row shows.
void DrawRows(const ListBoxRecord& box) {
  const Rect& r = box.rect;
  const int left = r.x + LIST_INSET, right = RowsRight(box);
  FillBox(left, r.y + LIST_INSET, right, r.y + r.height - LIST_INSET, COLOUR_DARK);
  const int rows = std::min(ListRows(box), box.items.count - box.top);
  const auto shown = static_cast<std::size_t>((right - left) / CHARACTER_WIDTH + 1);
  for (int i = 0; i < rows; ++i) {
    const int item = box.top + i;
    const int rowY = r.y + LIST_INSET + i * LIST_ROW_HEIGHT;
    uint8_t ink = COLOUR_LIGHT;
    if (item == box.selected) {
      FillBox(left, rowY, right, rowY + LIST_ROW_HEIGHT - 1, COLOUR_LIGHT);
      ink = COLOUR_DARK;
    }
    const std::string_view text = std::string_view(ItemText(box, item)).substr(0, shown);
    DrawText(text, left + 1, rowY, right - left, LIST_ROW_HEIGHT, ink, -1, 0);
  }
}

// The whole box: field, rows and, when the items do not fit, the bar; the
// caller hides the pointer over it.
void PaintListBox(ListBoxRecord& box) {
  box.drawOwed = false;
  const Rect& r = box.rect;
  FillBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_DARK);
  DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, COLOUR_OUTLINE);
  SunkenBevel(r.x, r.y, r.width, r.height);
  DrawRows(box);
  if (ListHasBar(box)) DrawScrollBar(box.bar);
}

void DrawListBox(int16_t slot) {
  ListBoxRecord& box = boxes.At(slot);
  HideCursorIfOver(box.rect.x, box.rect.y, box.rect.width, box.rect.height);
  PaintListBox(box);
}

// The row of the box in this slot.
int16_t RowOfSlot(int16_t slot) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.kind == WidgetKind::ListBox && entry.slot == slot) return row;
  }
  return 0;
}

// Whether the box in this slot is hidden: its changes are kept, and
// showing it draws them.
bool Hidden(int16_t slot) { return DirectoryRow(RowOfSlot(slot)).hidden != 0; }

// Redrawn after a change, with its marks again under Extended.
void Redraw(int16_t slot) {
  if (Hidden(slot)) return;
  const bool wasShown = PointerShown();
  DrawListBox(slot);
  RestoreMarks(RowOfSlot(slot));
  if (wasShown) PointerCall(POINTER_SHOW);
}

// Every box changed since it was drawn, drawn once. This runs inside the
// toolkit's next poll or hide of the pointer, so it polls nothing itself:
// the pointer is hidden whole rather than asked where it is.
void DrawOwedBoxes() {
  const bool wasShown = PointerShown();
  PointerCall(POINTER_HIDE);
  for (int16_t slot = 1; slot <= boxes.count; ++slot) {
    if (!boxes.At(slot).drawOwed) continue;
    if (Hidden(slot)) {
      boxes.At(slot).drawOwed = false;
      continue;
    }
    PaintListBox(boxes.At(slot));
    RestoreMarks(RowOfSlot(slot));
  }
  if (wasShown) PointerCall(POINTER_SHOW);
}

// The program's edits come in runs (a list filled item by item): with a
// mouse the box is drawn once, before the program next polls or waits.
// Without one the pointer moves only when polled, and each drawing polls
// it: the box is drawn at each edit, so that the pointer keeps moving
// through a long fill as it always did.
void RedrawLater(int16_t slot) {
  ListBoxRecord& box = boxes.At(slot);
  SyncBar(box);
  if (MousePresent() == 0) {
    Redraw(slot);
    return;
  }
  box.drawOwed = true;
  OweDrawing(DrawOwedBoxes);
}

// Selects the item (-1 none) and scrolls it into view.
void Select(ListBoxRecord& box, int item) {
  box.selected = item;
  if (item >= 0) {
    if (item < box.top) box.top = item;
    if (item >= box.top + ListRows(box)) box.top = item - ListRows(box) + 1;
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
  return item < box.items.count ? item : -1;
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
      box.top = TopOfBar(box);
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
    PostEvent({id, EventKind::Entered, StateOfIndex(item)});
  } else {
    Select(box, item);
    Redraw(slot);
    PostEvent({id, EventKind::Changed, StateOfIndex(item)});
  }
  return 1;
}

int16_t SelectedItem(int16_t slot) { return StateOfIndex(boxes.At(slot).selected); }

std::string SelectedText(int16_t slot) {
  const ListBoxRecord& box = boxes.At(slot);
  return box.selected >= 0 ? ItemText(box, box.selected) : std::string();
}

// The box's answer to an index that is no item of its count (limit items,
// or one more for an insertion): reported for the operation.
bool IndexFits(std::string_view operation, WidgetId id, const ListBoxRecord& box, int index, int limit) {
  if (index >= 0 && index < limit) return true;
  ReportMisuse(operation, id,
               "the list box has " + std::to_string(box.items.count) + " items: " + std::to_string(index) +
                   " is not one " + (limit > box.items.count ? "to insert at" : "of them") + "; nothing changes");
  return false;
}

void SetSelected(int16_t row, int16_t value) {
  const WidgetId id = DirectoryRow(row).id;
  const int16_t slot = DirectoryRow(row).slot;
  ListBoxRecord& box = boxes.At(slot);
  if (value < -1 || value >= box.items.count) {
    ReportMisuse("SetWidgetState", id,
                 "the list box has " + std::to_string(box.items.count) + " items: " + std::to_string(value) +
                     " is neither one of them nor -1; nothing changes");
    return;
  }
  Select(box, value);
  DrawListBox(slot);
}

void ListBoxFields(int16_t slot, StateFields& fields) {
  const ListBoxRecord& box = boxes.At(slot);
  fields.push_back({"items", box.items.count});
  fields.push_back({"selected", box.selected});
  fields.push_back({"top", box.top});
  fields.push_back({"rows", ListRows(box)});
  fields.push_back({"text", SelectedText(slot)});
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

// The same, for an operation that draws nothing.
ListBoxRecord* BoxOf(std::string_view operation, WidgetId id) {
  int16_t slot = 0;
  return BoxOf(operation, id, slot);
}

// The items in order, for the page's mirror.
void ListBoxParts(int16_t slot, MirrorParts& parts) {
  const ListBoxRecord& box = boxes.At(slot);
  for (int i = 0; i < box.items.count; ++i) parts.push_back({ItemText(box, i), true, 0, 0, {}});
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
    if (box.selected >= 0) PostEvent({entry.id, EventKind::Entered, StateOfIndex(box.selected)});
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
    case SCAN_END: to = box.items.count - 1; break;
    default: return KeyOutcome::Ignored;
  }
  if (box.items.count == 0) return KeyOutcome::Taken;
  to = std::clamp(to, 0, box.items.count - 1);
  if (to == from) return KeyOutcome::Taken;
  Select(box, to);
  Redraw(entry.slot);
  PostEvent({entry.id, EventKind::Changed, StateOfIndex(to)});
  return KeyOutcome::Taken;
}

// The wheel over the box scrolls it one row per notch, towards its end for
// notches towards the user; the selection stays, and nothing is activated.
KeyOutcome WheelListBox(int16_t row, int16_t, int16_t, int16_t notches) {
  const int16_t slot = DirectoryRow(row).slot;
  ListBoxRecord& box = boxes.At(slot);
  const int top = std::clamp(box.top + notches, 0, ListLastTop(box));
  if (top != box.top) {
    box.top = top;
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
    .stateFields = ListBoxFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = Records::Reset,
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
  return box.items.count > ListRows(box) && box.rect.height - 4 > FIELD_BAR_WIDTH;
}

int ListLastTop(const ListBoxRecord& box) { return std::max(0, box.items.count - ListRows(box)); }

int ListRowsPerBarUnit(const ListBoxRecord& box) { return std::max(1, (ListLastTop(box) + INT16_MAX - 1) / INT16_MAX); }

Size CreateListBox(int16_t x, int16_t y, int16_t width, int16_t height, WidgetId id) {
  if (!Reached("CreateListBox", Stage::Toolkit)) return {};
  ListBoxRecord probe;
  probe.rect = {x, y, width, height};
  if (ListRows(probe) < 1 || width < 2 * LIST_INSET + FIELD_BAR_WIDTH) {
    ReportMisuse("CreateListBox", id,
                 "list box not created: " + std::to_string(width) + " x " + std::to_string(height) +
                     " has no room for a row of items beside a scroll bar (at least " +
                     std::to_string(2 * LIST_INSET + FIELD_BAR_WIDTH) + " x " +
                     std::to_string(2 * LIST_INSET - 1 + LIST_ROW_HEIGHT) + ")");
    return {};
  }
  if (!CanRegister("CreateListBox", WidgetKind::ListBox, id)) return {};
  const int16_t slot = RegisterWidget(id, WidgetKind::ListBox);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  ListBoxRecord& box = ListBoxAt(slot);
  box.rect = {x, y, width, height};
  DrawListBox(slot);
  PointerCall(POINTER_SHOW);
  return {width, height};
}

void AddListItem(WidgetId id, std::string_view text) {
  if (!Reached("AddListItem", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("AddListItem", id, slot);
  if (box == nullptr) return;
  InsertItem(box->items, box->items.count, text);
  RedrawLater(slot);
}

void InsertListItem(WidgetId id, int index, std::string_view text) {
  if (!Reached("InsertListItem", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("InsertListItem", id, slot);
  if (box == nullptr || !IndexFits("InsertListItem", id, *box, index, box->items.count + 1)) return;
  InsertItem(box->items, index, text);
  if (box->selected >= index) ++box->selected;
  // Above the view, the items shown stay in view.
  if (index < box->top) ++box->top;
  RedrawLater(slot);
}

void RemoveListItem(WidgetId id, int index) {
  if (!Reached("RemoveListItem", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("RemoveListItem", id, slot);
  if (box == nullptr || !IndexFits("RemoveListItem", id, *box, index, box->items.count)) return;
  RemoveItem(box->items, index);
  if (box->selected == index) {
    box->selected = -1;
  } else if (box->selected > index) {
    --box->selected;
  }
  if (index < box->top) --box->top;
  RedrawLater(slot);
}

void SetListItem(WidgetId id, int index, std::string_view text) {
  if (!Reached("SetListItem", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("SetListItem", id, slot);
  if (box == nullptr || !IndexFits("SetListItem", id, *box, index, box->items.count)) return;
  ReplaceItem(box->items, index, text);
  RedrawLater(slot);
}

std::string GetListItem(WidgetId id, int index) {
  if (!Reached("GetListItem", Stage::Toolkit)) return {};
  const ListBoxRecord* box = BoxOf("GetListItem", id);
  if (box == nullptr || !IndexFits("GetListItem", id, *box, index, box->items.count)) return {};
  return ItemText(*box, index);
}

int ListItemCount(WidgetId id) {
  if (!Reached("ListItemCount", Stage::Toolkit)) return 0;
  const ListBoxRecord* box = BoxOf("ListItemCount", id);
  return box == nullptr ? 0 : box->items.count;
}

int ListTopRow(WidgetId id) {
  if (!Reached("ListTopRow", Stage::Toolkit)) return 0;
  const ListBoxRecord* box = BoxOf("ListTopRow", id);
  return box == nullptr ? 0 : box->top;
}

void SetListTopRow(WidgetId id, int row) {
  if (!Reached("SetListTopRow", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("SetListTopRow", id, slot);
  // An empty list's first row is row 0 all the same.
  if (box == nullptr || !IndexFits("SetListTopRow", id, *box, row, std::max(1, box->items.count))) return;
  box->top = row;
  RedrawLater(slot);
}

int ListSelection(WidgetId id) {
  if (!Reached("ListSelection", Stage::Toolkit)) return -1;
  const ListBoxRecord* box = BoxOf("ListSelection", id);
  return box == nullptr ? -1 : box->selected;
}

void SelectListItem(WidgetId id, int index) {
  if (!Reached("SelectListItem", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("SelectListItem", id, slot);
  // -1 clears the selection, as SetWidgetState's does.
  if (box == nullptr || (index != -1 && !IndexFits("SelectListItem", id, *box, index, box->items.count))) return;
  Select(*box, index);
  RedrawLater(slot);
}

void ClearList(WidgetId id) {
  if (!Reached("ClearList", Stage::Toolkit)) return;
  int16_t slot = 0;
  ListBoxRecord* box = BoxOf("ClearList", id, slot);
  if (box == nullptr) return;
  ClearItems(box->items);
  box->selected = -1;
  box->top = 0;
  RedrawLater(slot);
}

}  // namespace sixteen
