// The widget directory: its rows, registration through the kinds' tables,
// lookups and hit testing.
#include "core/directory_rows.h"

#include <array>
#include <string>

#include "core/expect.h"
#include "core/interaction.h"
#include "platform/messages.h"
#include "sixteen/pointer.h"
#include "platform/stages.h"

namespace sixteen {

namespace {

struct DirectoryState {
  std::array<WidgetEntry, DIRECTORY_CAPACITY + 1> rows{};  // row 0 is the empty entry
  int16_t count = 0;                                       // rows in use
  int16_t hitX = 0;                                        // the point HitTest was last asked about
  int16_t hitY = 0;
};
DirectoryState state;

WidgetEntry& RowAt(int16_t row) {
  SIXTEEN_EXPECT(row >= 0 && row <= DIRECTORY_CAPACITY, "a row lies within the directory");
  return state.rows[static_cast<std::size_t>(row)];
}

// The first row with the id takes the flag; later rows with it keep theirs:
// the one exception to the rule that an operation by id acts on the last
// row with it (sixteen/directory.h).
// Under Extended the widget shows the change: a disabled one gives up the
// focus and is dimmed, an enabled one is drawn at rest again.
void SetDisabled(WidgetId id, int16_t disabled) {
  for (int16_t row = 1; row <= state.count; ++row) {
    WidgetEntry& entry = state.rows[static_cast<std::size_t>(row)];
    if (entry.id != id) continue;
    const bool changed = entry.disabled != disabled;
    entry.disabled = disabled;
    if (!changed || !ExtendedInteraction()) return;
    if (disabled != 0 && FocusRow() == row) MoveFocus(0);
    RedrawResting(row);
    PointerCall(POINTER_SHOW);
    return;
  }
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

void ReportNegativeSize(std::string_view operation, WidgetId id, int width, int height) {
  if (width >= 0 && height >= 0) return;
  ReportMisuse(operation, id,
               "a size of " + std::to_string(width) + " x " + std::to_string(height) +
                   " is negative; the widget spans back from its corner as given");
}

void ReportCaptionRoom(std::string_view operation, WidgetId id, std::size_t characters, int room) {
  const int needed = 8 * static_cast<int>(characters);
  if (needed <= room) return;
  ReportMisuse(operation, id,
               "a caption of " + std::to_string(characters) + " characters needs " +
                   std::to_string(needed) + " pixels and the face has " + std::to_string(room) +
                   "; the rest is drawn beyond it");
}

void ReportCaptionPastScreen(std::string_view operation, WidgetId id, std::size_t characters, int far,
                             int screenEdge) {
  if (far <= screenEdge) return;
  ReportMisuse(operation, id,
               "a caption of " + std::to_string(characters) + " characters sizes the face to end at " +
                   std::to_string(far) + ", past the screen's last pixel at " + std::to_string(screenEdge));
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
  const KindOperations& operations = KindOf(kind);
  SIXTEEN_EXPECT(operations.takeSlot != nullptr,
                 "a widget is registered only with an installed kind "
                 "(OpenSession or ResetToolkit installs them)");
  if (!HasRoom("RegisterWidget", kind, id)) return 0;
  const int16_t slot = operations.takeSlot();
  ++state.count;
  RowAt(state.count) = WidgetEntry{id, kind, slot, 0};
  return slot;
}

// The last row with the id, which every operation by id but enabling acts on.
int16_t FindWidget(WidgetId id) {
  int16_t found = 0;
  for (int16_t row = 1; row <= state.count; ++row) {
    if (state.rows[static_cast<std::size_t>(row)].id == id) found = row;
  }
  return found;
}

void EnableWidget(WidgetId id) {
  if (!Reached("EnableWidget", Stage::Toolkit)) return;
  SetDisabled(id, 0);
}

void DisableWidget(WidgetId id) {
  if (!Reached("DisableWidget", Stage::Toolkit)) return;
  SetDisabled(id, 1);
}

void SetWidgetFocusable(WidgetId id, bool focusable) {
  if (!Reached("SetWidgetFocusable", Stage::Toolkit)) return;
  const int16_t row = FindWidget(id);
  if (row == 0) {
    ReportMisuse("SetWidgetFocusable", id, "no widget has the id");
    return;
  }
  RowAt(row).unfocusable = focusable ? 0 : 1;
  // A widget that has the focus and may take it no more gives it up, as a
  // disabled one does.
  if (!focusable && ExtendedInteraction() && FocusRow() == row) MoveFocus(0);
}

WidgetId FocusedWidget() {
  if (!Reached("FocusedWidget", Stage::Toolkit)) return 0;
  return DirectoryRow(FocusRow()).id;
}

WidgetId HitTest(int16_t x, int16_t y) {
  if (!Reached("HitTest", Stage::Toolkit)) return 0;
  state.hitX = x;
  state.hitY = y;
  for (int16_t row = 1; row <= state.count; ++row) {
    const WidgetEntry& entry = state.rows[static_cast<std::size_t>(row)];
    if (!KindOf(entry.kind).hitTestable) continue;
    Rect r = WidgetRect(row);
    // Widened to int: the far edges of a widget near 32767 must not wrap.
    if (r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height) {
      return entry.disabled != 0 ? static_cast<WidgetId>(entry.id | DISABLED_ID_BIT) : entry.id;
    }
  }
  return 0;
}

void LastHitPoint(int16_t& x, int16_t& y) {
  x = state.hitX;
  y = state.hitY;
}

const char* KindName(WidgetKind kind) { return KindOf(kind).name; }

int16_t MaxInt(int16_t a, int16_t b) { return a > b ? a : b; }

int16_t MinInt(int16_t a, int16_t b) { return a < b ? a : b; }

int16_t DirectoryCount() { return state.count; }

const WidgetEntry& DirectoryRow(int16_t row) {
  if (row < 0 || row > state.count) return state.rows[0];
  return state.rows[static_cast<std::size_t>(row)];
}

int16_t KindCount(WidgetKind kind) {
  const KindOperations& operations = KindOf(kind);
  return operations.count != nullptr ? operations.count() : 0;
}

Rect WidgetRect(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& operations = KindOf(entry.kind);
  return operations.rect != nullptr ? operations.rect(entry.slot) : Rect{};
}

void UnregisterRow(int16_t row) {
  if (row < 1 || row > state.count) return;
  const WidgetEntry removed = RowAt(row);
  FocusLeaves(row);
  // The kind's later records move down a slot, and so do their rows' slots.
  const KindOperations& operations = KindOf(removed.kind);
  if (operations.dropSlot != nullptr) operations.dropSlot(removed.slot);
  for (int16_t other = 1; other <= state.count; ++other) {
    WidgetEntry& entry = RowAt(other);
    if (entry.kind == removed.kind && entry.slot > removed.slot) --entry.slot;
  }
  for (int16_t other = row; other < state.count; ++other) RowAt(other) = RowAt(static_cast<int16_t>(other + 1));
  RowAt(state.count) = {};
  --state.count;
}

void ClearDirectory() {
  FocusLeaves(0);
  state = DirectoryState{};
  for (std::size_t code = 0; code < KIND_CODES; ++code) {
    const KindOperations& operations = KindOf(static_cast<WidgetKind>(code));
    if (operations.reset != nullptr) operations.reset();
  }
}

}  // namespace sixteen
