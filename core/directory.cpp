// The widget directory, the kind tables and hit testing.
#include "core/directory_internal.h"

#include <cassert>
#include <string>

#include "platform/messages.h"

namespace sixteen {

namespace {

// One table per kind: slot 0 stays empty, slots 1 .. count hold records.
template <typename Record>
struct KindTable {
  std::array<Record, KIND_CAPACITY + 1> records{};  // slot 0 never a widget
  int16_t count = 0;                                // slots in use
};

struct DirectoryState {
  std::array<WidgetEntry, DIRECTORY_CAPACITY + 1> rows{};  // row 0 is the empty entry
  int16_t count = 0;                                       // rows in use
  KindTable<PushButtonRecord> pushButtons;
  KindTable<PictureButtonRecord> pictureButtons;
  KindTable<CheckBoxRecord> checkBoxes;
  KindTable<OptionButtonRecord> optionButtons;
  KindTable<ScrollBarRecord> scrollBars;
  KindTable<LabelRecord> labels;
  KindTable<TextBoxRecord> textBoxes;
};
DirectoryState state;

// Calls action with the table of the kind; false for kinds without one.
template <typename Action>
bool WithTable(WidgetKind kind, Action&& action) {
  switch (kind) {
    case WidgetKind::PushButton: action(state.pushButtons); return true;
    case WidgetKind::PictureButton: action(state.pictureButtons); return true;
    case WidgetKind::CheckBox: action(state.checkBoxes); return true;
    case WidgetKind::OptionButton: action(state.optionButtons); return true;
    case WidgetKind::ScrollBar: action(state.scrollBars); return true;
    case WidgetKind::Label: action(state.labels); return true;
    case WidgetKind::TextBox: action(state.textBoxes); return true;
    case WidgetKind::None: break;
  }
  return false;
}

template <typename Record>
Record& At(KindTable<Record>& table, int16_t slot) {
  assert(slot >= 0 && slot <= KIND_CAPACITY && "slot outside its kind's table");
  return table.records[static_cast<std::size_t>(slot)];
}

// The first row with the id takes the flag; later rows with it keep theirs.
void SetDisabled(WidgetId id, int16_t disabled) {
  for (int16_t row = 1; row <= state.count; ++row) {
    WidgetEntry& entry = state.rows[static_cast<std::size_t>(row)];
    if (entry.id == id) {
      entry.disabled = disabled;
      return;
    }
  }
}

bool HitTestable(WidgetKind kind) {
  return kind != WidgetKind::None && kind != WidgetKind::Label;
}

// The tables' capacities, the one thing registration itself refuses on.
bool HasRoom(std::string_view operation, WidgetKind kind, WidgetId id) {
  if (state.count >= DIRECTORY_CAPACITY) {
    ReportMisuse(operation, id,
                 std::string(KindName(kind)) + " not created: the directory holds " +
                     std::to_string(DIRECTORY_CAPACITY) + " widgets already");
    return false;
  }
  if (KindCount(kind) >= KIND_CAPACITY) {
    ReportMisuse(operation, id,
                 std::string(KindName(kind)) + " not created: the " + KindName(kind) +
                     " table holds " + std::to_string(KIND_CAPACITY) + " already");
    return false;
  }
  return true;
}

}  // namespace

void ReportMisuse(std::string_view operation, WidgetId id, std::string_view fault) {
  PrintMessage(std::string(operation) + ", id " + std::to_string(id) + ": " + std::string(fault));
}

bool CanRegister(std::string_view operation, WidgetKind kind, WidgetId id) {
  if (!HasRoom(operation, kind, id)) return false;
  if (id < FIRST_WIDGET_ID || id > LAST_WIDGET_ID) {
    ReportMisuse(operation, id,
                 "the id is outside " + std::to_string(FIRST_WIDGET_ID) + " .. " +
                     std::to_string(LAST_WIDGET_ID) + ", so presses on it are never dispatched");
  }
  if (const int16_t row = FindWidget(id); row != 0) {
    ReportMisuse(operation, id,
                 std::string("the id is already registered (") +
                     KindName(state.rows[static_cast<std::size_t>(row)].kind) +
                     "); lookups by id now find the new widget");
  }
  return true;
}

int16_t RegisterWidget(WidgetId id, WidgetKind kind) {
  if (!HasRoom("RegisterWidget", kind, id)) return 0;
  int16_t slot = 0;
  bool known = WithTable(kind, [&](auto& table) {
    slot = ++table.count;
    table.records[static_cast<std::size_t>(slot)] = {};
  });
  assert(known && "registering a widget of no kind");
  if (!known) return 0;
  WidgetEntry& row = state.rows[static_cast<std::size_t>(++state.count)];
  row = WidgetEntry{id, kind, slot, 0};
  return slot;
}

int16_t FindWidget(WidgetId id) {
  int16_t found = 0;
  for (int16_t row = 1; row <= state.count; ++row) {
    if (state.rows[static_cast<std::size_t>(row)].id == id) found = row;
  }
  return found;
}

void EnableWidget(WidgetId id) { SetDisabled(id, 0); }

void DisableWidget(WidgetId id) { SetDisabled(id, 1); }

WidgetId HitTest(int16_t x, int16_t y) {
  for (int16_t row = 1; row <= state.count; ++row) {
    const WidgetEntry& entry = state.rows[static_cast<std::size_t>(row)];
    if (!HitTestable(entry.kind)) continue;
    Rect r = WidgetRect(row);
    // Widened to int: the far edges of a widget near 32767 must not wrap.
    if (r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height) {
      return entry.disabled != 0 ? static_cast<WidgetId>(entry.id | DISABLED_ID_BIT) : entry.id;
    }
  }
  return 0;
}

const char* KindName(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::PushButton: return "push button";
    case WidgetKind::PictureButton: return "picture button";
    case WidgetKind::CheckBox: return "check box";
    case WidgetKind::OptionButton: return "option button";
    case WidgetKind::ScrollBar: return "scroll bar";
    case WidgetKind::Label: return "label";
    case WidgetKind::TextBox: return "text box";
    case WidgetKind::None: break;
  }
  return "none";
}

int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }

int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }

int16_t DirectoryCount() { return state.count; }

const WidgetEntry& DirectoryRow(int16_t row) {
  if (row < 0 || row > state.count) return state.rows[0];
  return state.rows[static_cast<std::size_t>(row)];
}

int16_t KindCount(WidgetKind kind) {
  int16_t count = 0;
  WithTable(kind, [&](auto& table) { count = table.count; });
  return count;
}

Rect WidgetRect(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  Rect rect;
  WithTable(entry.kind, [&](auto& table) { rect = At(table, entry.slot).rect; });
  return rect;
}

PushButtonRecord& PushButtonAt(int16_t slot) { return At(state.pushButtons, slot); }
PictureButtonRecord& PictureButtonAt(int16_t slot) { return At(state.pictureButtons, slot); }
CheckBoxRecord& CheckBoxAt(int16_t slot) { return At(state.checkBoxes, slot); }
OptionButtonRecord& OptionButtonAt(int16_t slot) { return At(state.optionButtons, slot); }
ScrollBarRecord& ScrollBarAt(int16_t slot) { return At(state.scrollBars, slot); }
LabelRecord& LabelAt(int16_t slot) { return At(state.labels, slot); }
TextBoxRecord& TextBoxAt(int16_t slot) { return At(state.textBoxes, slot); }

void UnregisterRow(int16_t row) {
  if (row < 1 || row > state.count) return;
  const WidgetEntry removed = state.rows[static_cast<std::size_t>(row)];
  // The kind's later records move down a slot, and so do their rows' slots.
  WithTable(removed.kind, [&](auto& table) {
    for (int16_t slot = removed.slot; slot < table.count; ++slot) {
      table.records[static_cast<std::size_t>(slot)] = table.records[static_cast<std::size_t>(slot + 1)];
    }
    table.records[static_cast<std::size_t>(table.count)] = {};
    --table.count;
  });
  for (int16_t other = 1; other <= state.count; ++other) {
    WidgetEntry& entry = state.rows[static_cast<std::size_t>(other)];
    if (entry.kind == removed.kind && entry.slot > removed.slot) --entry.slot;
  }
  for (int16_t other = row; other < state.count; ++other) {
    state.rows[static_cast<std::size_t>(other)] = state.rows[static_cast<std::size_t>(other + 1)];
  }
  state.rows[static_cast<std::size_t>(state.count)] = {};
  --state.count;
}

void ClearDirectory() { state = DirectoryState{}; }

void ResetDirectory() { ClearDirectory(); }

}  // namespace sixteen
