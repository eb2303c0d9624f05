// The widget directory: its rows, registration through the kinds' tables,
// lookups and hit testing.
#include "core/directory_rows.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/expect.h"
#include "core/interaction.h"
#include "platform/messages.h"
#include "sixteen/pointer.h"
#include "sixteen/surface.h"
#include "platform/stages.h"

namespace sixteen {

namespace {

// The hit index: the screen in cells, each listing in row order the
// hit-testable rows whose rectangle reaches into it, so that HitTest
// looks only at rows that can contain the point.
constexpr int HIT_CELL = 32;  // pixels a side
constexpr int HIT_COLUMNS = (SCREEN_WIDTH + HIT_CELL - 1) / HIT_CELL;
constexpr int HIT_ROWS = (SCREEN_HEIGHT + HIT_CELL - 1) / HIT_CELL;
// Every 16-bit id has its place in the index from id to rows.
constexpr std::size_t ID_PLACES = 65536;

// The first and the last row registered under one id; 0 when none.
struct IdRows {
  int16_t first = 0;
  int16_t last = 0;
};

struct DirectoryState {
  // Row 0 is the empty entry. A deque, so that appending leaves every row
  // where it was for whoever holds one.
  std::deque<WidgetEntry> rows = std::deque<WidgetEntry>(1);
  int16_t count = 0;          // rows in use
  std::vector<IdRows> byId;   // by the id as 16 bits unsigned; made with the first row
  std::array<std::vector<int16_t>, static_cast<std::size_t>(HIT_COLUMNS * HIT_ROWS)> cells{};
  int16_t indexedRows = 0;    // rows 1 .. indexedRows are in the cells
  int16_t hitX = 0;           // the point HitTest was last asked about
  int16_t hitY = 0;
};
DirectoryState state;

WidgetEntry& RowAt(int16_t row) {
  SIXTEEN_EXPECT(row >= 0 && row <= state.count, "a row lies within the directory");
  return state.rows[static_cast<std::size_t>(row)];
}

IdRows& RowsOf(WidgetId id) {
  if (state.byId.empty()) state.byId.resize(ID_PLACES);
  return state.byId[static_cast<uint16_t>(id)];
}

bool Covers(const Rect& r, int16_t x, int16_t y) {
  // Widened to int: the far edges of a widget near 32767 must not wrap.
  return r.x <= x && x <= r.x + r.width && r.y <= y && y <= r.y + r.height;
}

WidgetId HitAnswer(const WidgetEntry& entry) {
  return entry.disabled != 0 ? static_cast<WidgetId>(entry.id | DISABLED_ID_BIT) : entry.id;
}

// Rows are indexed when HitTest first needs them, since a creation fills
// its record's rectangle after registering.
void IndexNewRows() {
  for (int16_t row = static_cast<int16_t>(state.indexedRows + 1); row <= state.count; ++row) {
    if (!KindOf(RowAt(row).kind).hitTestable) continue;
    const Rect r = WidgetRect(row);
    const int left = std::max<int>(r.x, 0);
    const int top = std::max<int>(r.y, 0);
    const int right = std::min(r.x + r.width, SCREEN_WIDTH - 1);
    const int bottom = std::min(r.y + r.height, SCREEN_HEIGHT - 1);
    for (int cy = top / HIT_CELL; top <= bottom && cy <= bottom / HIT_CELL; ++cy) {
      for (int cx = left / HIT_CELL; left <= right && cx <= right / HIT_CELL; ++cx) {
        state.cells[static_cast<std::size_t>(cy * HIT_COLUMNS + cx)].push_back(row);
      }
    }
  }
  state.indexedRows = state.count;
}

// After a removal the rows below it are numbered anew: the cells are
// filled again when next needed.
void ForgetHitIndex() {
  for (std::vector<int16_t>& cell : state.cells) cell.clear();
  state.indexedRows = 0;
}

// The first row with the id takes the flag; later rows with it keep theirs:
// the one exception to the rule that an operation by id acts on the last
// row with it (sixteen/directory.h).
// Under Extended the widget shows the change: a disabled one gives up the
// focus and is dimmed, an enabled one is drawn at rest again.
void SetDisabled(WidgetId id, int16_t disabled) {
  const int16_t row = RowsOf(id).first;
  if (row == 0) return;
  WidgetEntry& entry = RowAt(row);
  const bool changed = entry.disabled != disabled;
  entry.disabled = disabled;
  if (!changed || !ExtendedInteraction()) return;
  if (disabled != 0 && FocusRow() == row) MoveFocus(0);
  // A hidden widget shows its new look when it is shown.
  if (entry.hidden != 0) return;
  RedrawResting(row);
  PointerCall(POINTER_SHOW);
}

// The tables' capacities, the one thing registration itself refuses on.
bool HasRoom(std::string_view operation, WidgetKind kind, WidgetId id) {
  // The directory is tested before the kind's table, so one refusal prints one message even when
  // both are full.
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

// Prints and returns, leaving the caller to refuse or carry on. A line reads like "SetWidgetState,
// id 7: no widget has the id".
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
  // Ten characters need 80 pixels: a room of 80 passes without a word, 79 is reported.
  const int needed = 8 * static_cast<int>(characters);
  if (needed <= room) return;
  ReportMisuse(operation, id,
               "a caption of " + std::to_string(characters) + " characters needs " +
                   std::to_string(needed) + " pixels and the face has " + std::to_string(room) +
                   "; the rest is drawn beyond it");
}

void ReportCaptionPastScreen(std::string_view operation, WidgetId id, std::size_t characters, int far,
                             int screenEdge) {
  // Both values are pixel positions, so a face that ends exactly on the last pixel is not
  // reported.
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
                     KindName(RowAt(row).kind) +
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
  state.rows.push_back(WidgetEntry{id, kind, slot, 0});
  ++state.count;
  IdRows& rows = RowsOf(id);
  if (rows.first == 0) rows.first = state.count;
  rows.last = state.count;
  return slot;
}

// The last row with the id, which every operation by id but enabling acts on.
int16_t FindWidget(WidgetId id) { return state.count == 0 ? 0 : RowsOf(id).last; }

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
  // The first row covering the point wins, as in a walk of every row.
  if (0 <= x && x < SCREEN_WIDTH && 0 <= y && y < SCREEN_HEIGHT) {
    IndexNewRows();
    for (const int16_t row : state.cells[static_cast<std::size_t>(y / HIT_CELL * HIT_COLUMNS + x / HIT_CELL)]) {
      const WidgetEntry& entry = RowAt(row);
      if (entry.hidden == 0 && Covers(WidgetRect(row), x, y)) return HitAnswer(entry);
    }
    return 0;
  }
  // Off the screen, where no cell lies, every row is asked.
  for (int16_t row = 1; row <= state.count; ++row) {
    const WidgetEntry& entry = RowAt(row);
    if (!KindOf(entry.kind).hitTestable || entry.hidden != 0) continue;
    if (Covers(WidgetRect(row), x, y)) return HitAnswer(entry);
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
  // Lets callers pass on FindWidget's 0 unchecked. The reference is to the live row, so after
  // UnregisterRow it may show another widget.
  if (row < 0 || row > state.count) return state.rows[0];
  return state.rows[static_cast<std::size_t>(row)];
}

void SetRowHidden(int16_t row, bool hidden) {
  if (row < 1 || row > state.count) return;
  RowAt(row).hidden = hidden ? 1 : 0;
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
  // Later rows move up one, keeping their memory for whoever holds one,
  // and their ids' rows follow; the removed id's rows are found again.
  for (int16_t other = row; other < state.count; ++other) {
    WidgetEntry& entry = RowAt(other);
    entry = RowAt(static_cast<int16_t>(other + 1));
    if (entry.id == removed.id) continue;
    IdRows& rows = RowsOf(entry.id);
    if (rows.first == other + 1) rows.first = other;
    if (rows.last == other + 1) rows.last = other;
  }
  state.rows.pop_back();
  --state.count;
  IdRows& rows = RowsOf(removed.id);
  rows = IdRows{};
  for (int16_t other = 1; other <= state.count; ++other) {
    if (RowAt(other).id != removed.id) continue;
    if (rows.first == 0) rows.first = other;
    rows.last = other;
  }
  ForgetHitIndex();
}

void ClearDirectory() {
  FocusLeaves(0);
  // Only the ids in use are cleared: the index of every id stays made.
  for (int16_t row = 1; row <= state.count; ++row) RowsOf(RowAt(row).id) = IdRows{};
  state.rows.resize(1);
  state.count = 0;
  state.hitX = 0;
  state.hitY = 0;
  ForgetHitIndex();
  for (std::size_t code = 0; code < KIND_CODES; ++code) {
    const KindOperations& operations = KindOf(static_cast<WidgetKind>(code));
    if (operations.reset != nullptr) operations.reset();
  }
}

}  // namespace sixteen
