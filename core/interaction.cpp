// The interaction setting, and under Extended the keyboard focus that
// passes through every widget taking presses.
#include "core/interaction.h"

#include "core/kind_author.h"
#include "sixteen/machine.h"
#include "platform/pointer_access.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

// A key press on a button is shown pressed this long.
constexpr double PRESSED_LOOK_SECONDS = 0.1;
// Inside the bevel, the two rows of each edge.
constexpr int DIM_INSET = 3;

struct InteractionState {
  Interaction interaction = Interaction::Classic;  // how widgets answer
  WidgetId focusId = 0;                            // the widget with the focus, 0 none
};
InteractionState state;

// The next (or previous) row after `from` that takes the focus, wrapping
// round the directory; 0 when no other row takes it.
int16_t NeighbourRow(int16_t from, bool forwards) {
  const int16_t count = DirectoryCount();
  // From no row the walk starts at either end: forwards after row 0,
  // backwards before the row after the last.
  const int start = from == 0 && !forwards ? count + 1 : from;
  for (int16_t i = 1; i <= count; ++i) {
    const int step = forwards ? start + i : start - i;
    const int16_t row = static_cast<int16_t>(((step - 1) % count + count) % count + 1);
    if (row != from && TakesFocus(row)) return row;
  }
  return 0;
}

}  // namespace

void SetInteraction(Interaction interaction) { state.interaction = interaction; }

Interaction CurrentInteraction() { return state.interaction; }

void ResetInteraction() { state = InteractionState{}; }

int16_t FocusRow() {
  if (state.focusId == 0) return 0;
  const int16_t row = FindWidget(state.focusId);
  return row != 0 && KindOf(DirectoryRow(row).kind).drawFocus != nullptr ? row : 0;
}

bool TakesFocus(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  return row != 0 && entry.disabled == 0 && kind.hitTestable && kind.drawFocus != nullptr;
}

void MoveFocus(int16_t row) {
  const int16_t from = FocusRow();
  if (from == row && row != 0) return;
  PointerCall(POINTER_HIDE);
  // Cleared first, so that a text box taking the focus below finds no
  // other widget to take it from.
  state.focusId = row != 0 ? DirectoryRow(row).id : 0;
  if (from != 0) KindOf(DirectoryRow(from).kind).drawFocus(from, false);
  if (row != 0) KindOf(DirectoryRow(row).kind).drawFocus(row, true);
  PointerCall(POINTER_SHOW);
}

void FocusLeaves(int16_t row) {
  if (row == 0 || row == FocusRow()) state.focusId = 0;
}

void NoteFocus(WidgetId id) {
  if (state.focusId == id) return;
  const int16_t from = FocusRow();
  state.focusId = id;
  if (from != 0 && DirectoryRow(from).kind != WidgetKind::TextBox) {
    KindOf(DirectoryRow(from).kind).drawFocus(from, false);
  }
}

WidgetId FocusKey(std::string_view key) {
  const bool tab = key.size() == 1 && key[0] == static_cast<char>(KEY_TAB);
  const bool shiftTab = key.size() == 2 && key[0] == '\0' &&
                        static_cast<uint8_t>(key[1]) == SCAN_SHIFT_TAB;
  const int16_t row = FocusRow();
  if (tab || shiftTab) {
    const int16_t next = NeighbourRow(row, tab);
    if (next != 0) MoveFocus(next);
    return 0;
  }
  if (row == 0 || key.empty()) return 0;
  const KindOperations& kind = KindOf(DirectoryRow(row).kind);
  if (kind.key == nullptr) return 0;
  // The key may move the focus (the arrows of an option group): the
  // widget activated is the one that has it afterwards.
  if (kind.key(row, key) != KeyOutcome::Activated) return 0;
  const int16_t now = FocusRow();
  return now != 0 ? DirectoryRow(now).id : 0;
}

bool OfferShortcut(std::string_view key) {
  if (key.empty()) return false;
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    const KindOperations& kind = KindOf(entry.kind);
    if (kind.shortcut == nullptr || entry.disabled != 0) continue;
    if (kind.shortcut(row, key) != KeyOutcome::Ignored) return true;
  }
  return false;
}

void HoldPressedLook() {
  const double start = CurrentMachine().TimeOfDay();
  while (SecondsSince(start) < PRESSED_LOOK_SECONDS) PointerStatus();
}

void DrawFocusBox(const Rect& rect, int inset) {
  DrawBox(rect.x + inset, rect.y + inset, rect.x + rect.width - inset,
          rect.y + rect.height - inset, COLOUR_OUTLINE, FOCUS_DOTS);
}

void RedrawResting(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  if (kind.draw == nullptr) return;
  kind.draw(entry.slot);
  // Some looks show the pointer again as they finish.
  PointerCall(POINTER_HIDE);
  if (entry.disabled != 0) DimRect(WidgetRect(row));
}

void RestoreMarks(int16_t row) {
  if (!ExtendedInteraction() || row == 0) return;
  const WidgetEntry& entry = DirectoryRow(row);
  if (entry.disabled != 0) {
    PointerCall(POINTER_HIDE);
    DimRect(WidgetRect(row));
  }
  if (row == FocusRow()) KindOf(entry.kind).drawFocus(row, true);
}

void DimRect(const Rect& rect) {
  const int left = rect.x + DIM_INSET;
  const int right = rect.x + rect.width - DIM_INSET;
  for (int y = rect.y + DIM_INSET; y <= rect.y + rect.height - DIM_INSET; ++y) {
    // Every other pixel, starting one further on each row: a checkerboard.
    for (int x = left + ((left + y) & 1); x <= right; x += 2) SetPixel(x, y, COLOUR_DARK);
  }
}

}  // namespace sixteen
