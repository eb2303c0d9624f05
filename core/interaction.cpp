// The interaction setting, the key target (under Extended the keyboard
// focus that passes through every widget taking presses), and the route of
// keys, wheel turns and each pass's work to the kinds.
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
  WidgetId focusId = 0;                            // the key target, 0 none
  // Classic: the focused text box, while a pressed widget has the keys.
  WidgetId returnId = 0;
  bool pressTook = false;  // Classic: focusId took the keys with a press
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

// Classic: the keys a press took go back to the focused text box.
void EndPressTaking() {
  if (!state.pressTook) return;
  state.focusId = state.returnId;
  state.returnId = 0;
  state.pressTook = false;
}

// The key offered to every enabled widget shown whose kind has shortcuts, in
// directory order, until one takes it.
KeyOutcome OfferShortcut(std::string_view key, WidgetId& activated) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    const KindOperations& kind = KindOf(entry.kind);
    if (kind.shortcut == nullptr || entry.disabled != 0 || entry.hidden != 0) continue;
    const WidgetId id = entry.id;
    const KeyOutcome outcome = kind.shortcut(row, key);
    if (outcome == KeyOutcome::Activated) activated = id;
    if (outcome != KeyOutcome::Ignored) return outcome;
  }
  return KeyOutcome::Ignored;
}

}  // namespace

void SetInteraction(Interaction interaction) { state.interaction = interaction; }

Interaction CurrentInteraction() { return state.interaction; }

void ResetInteraction() { state = InteractionState{}; }

int16_t FocusRow() {
  if (state.focusId == 0) return 0;
  const int16_t row = FindWidget(state.focusId);
  // A later widget of another kind may carry the id; only one that can
  // hear keys or show the focus has it.
  const KindOperations& kind = KindOf(DirectoryRow(row).kind);
  return kind.key != nullptr || kind.drawFocus != nullptr ? row : 0;
}

bool FocusableRow(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  return row != 0 && entry.unfocusable == 0 && entry.hidden == 0;
}

bool TakesFocus(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  return FocusableRow(row) && entry.disabled == 0 && kind.hitTestable && kind.drawFocus != nullptr;
}

void MoveFocus(int16_t row) {
  const int16_t from = FocusRow();
  if (from == row && row != 0) return;
  PointerCall(POINTER_HIDE);
  // Cleared first, so that a text box taking the focus below finds no
  // other widget to take it from.
  state.focusId = DirectoryRow(row).id;
  if (from != 0) KindOf(DirectoryRow(from).kind).drawFocus(from, false);
  if (row != 0) KindOf(DirectoryRow(row).kind).drawFocus(row, true);
  PointerCall(POINTER_SHOW);
}

void FocusLeaves(int16_t row) {
  if (row == 0) {
    state.focusId = 0;
    state.returnId = 0;
    state.pressTook = false;
    return;
  }
  const WidgetId id = DirectoryRow(row).id;
  if (state.pressTook && state.returnId == id && FindWidget(id) == row) state.returnId = 0;
  if (row != FocusRow()) return;
  state.focusId = 0;
  EndPressTaking();
}

void NoteFocus(WidgetId id) {
  state.returnId = 0;
  state.pressTook = false;
  if (state.focusId == id) return;
  const int16_t from = FocusRow();
  state.focusId = id;
  // A widget of the noting one's own kind lost its mark to it already.
  const KindOperations& fromKind = KindOf(DirectoryRow(from).kind);
  if (ExtendedInteraction() && fromKind.drawFocus != nullptr &&
      DirectoryRow(from).kind != DirectoryRow(FindWidget(id)).kind) {
    fromKind.drawFocus(from, false);
  }
}

void TakeKeysUntilNextPress(int16_t row) {
  if (ExtendedInteraction() || row == 0 || !FocusableRow(row)) return;
  if (!state.pressTook) state.returnId = state.focusId;
  state.focusId = DirectoryRow(row).id;
  state.pressTook = true;
}

void PressBegins(WidgetId pressed) {
  if (!ExtendedInteraction()) {
    EndPressTaking();
    return;
  }
  if (pressed <= 0 || (pressed & DISABLED_ID_BIT) != 0) return;
  const int16_t row = FindWidget(pressed);
  if (TakesFocus(row)) MoveFocus(row);
}

RoutedKey RouteKey(std::string_view key) {
  RoutedKey routed;
  if (key.empty()) return routed;
  if (ExtendedInteraction()) {
    const bool tab = key.size() == 1 && key[0] == static_cast<char>(KEY_TAB);
    const bool shiftTab = key.size() == 2 && key[0] == '\0' &&
                          static_cast<uint8_t>(key[1]) == SCAN_SHIFT_TAB;
    if (tab || shiftTab) {
      const int16_t next = NeighbourRow(FocusRow(), tab);
      if (next != 0) MoveFocus(next);
      return routed;
    }
  }
  const int16_t row = FocusRow();
  const KindOperations& kind = KindOf(DirectoryRow(row).kind);
  const KeyOutcome outcome = kind.key != nullptr ? kind.key(row, key) : KeyOutcome::Ignored;
  RepaintIfHidden(row);
  // The key may move the focus (the arrows of an option group): the
  // widget activated is the one that has it afterwards.
  if (outcome == KeyOutcome::Activated) routed.activated = DirectoryRow(FocusRow()).id;
  if (outcome != KeyOutcome::Ignored) return routed;
  routed.unheard = OfferShortcut(key, routed.activated) == KeyOutcome::Ignored;
  return routed;
}

WidgetId RouteWheel(int16_t x, int16_t y, int16_t notches) {
  const WidgetId id = HitTest(x, y);
  if (id <= 0 || (id & DISABLED_ID_BIT) != 0) return 0;
  const int16_t row = FindWidget(id);
  const KindOperations& kind = KindOf(DirectoryRow(row).kind);
  if (kind.wheel == nullptr) return 0;
  const KeyOutcome outcome = kind.wheel(row, x, y, notches);
  RepaintIfHidden(row);
  return outcome == KeyOutcome::Activated ? id : 0;
}

void RunEachPass() {
  for (std::size_t code = 0; code < KIND_CODES; ++code) {
    const KindOperations& kind = KindOf(static_cast<WidgetKind>(code));
    if (kind.eachPass != nullptr) kind.eachPass();
  }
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
