// Reading a widget's state or text by id, and replacing its text, through
// its kind's operations.

#include <algorithm>
#include <string>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/pointer.h"

namespace sixteen {

// Only tells of the cut and does no cutting itself; length is the size the caller was given,
// capacity what the kind keeps.
void ReportCutText(std::string_view operation, WidgetId id, WidgetKind kind, std::size_t capacity,
                   std::size_t length) {
  ReportMisuse(operation, id,
               "a text of " + std::to_string(length) + " characters is cut to the " +
                   KindName(kind) + "'s " + std::to_string(capacity));
}

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

// The widgets shown after row `after` whose rectangles overlap the area
// drawn again at rest, with their marks, in creation order; the pointer
// is left hidden.
void RedrawOverlapping(const Rect& area, int16_t after, int16_t except) {
  for (int16_t row = static_cast<int16_t>(after + 1); row <= DirectoryCount(); ++row) {
    if (row == except || DirectoryRow(row).hidden != 0 || !Overlap(area, WidgetRect(row))) continue;
    RedrawResting(row);
    RestoreMarks(row);
  }
}

// A hidden widget's area painted as the widgets shown leave it: colour 0
// and every widget over it drawn again. What a kind drew while hidden
// (a setter stores and draws) goes with it.
void RepaintBeneath(int16_t row) {
  PointerCall(POINTER_HIDE);
  const WidgetEntry& entry = DirectoryRow(row);
  KindOf(entry.kind).erase(entry.slot);
  RedrawOverlapping(WidgetRect(row), 0, row);
}

// A setter has stored and drawn: a shown widget gets its marks back, a
// hidden one is taken off the screen again.
void AfterSetting(int16_t row) {
  if (DirectoryRow(row).hidden != 0) {
    RepaintBeneath(row);
  } else {
    RestoreMarks(row);
  }
}

// A widget being hidden gives up the key target, and its kind forgets its
// mark (a text box's focus), whatever that draws being erased after.
void GiveUpFocus(int16_t row) {
  if (ExtendedInteraction() && FocusRow() == row) MoveFocus(0);
  FocusLeaves(row);
  const KindOperations& kind = KindOf(DirectoryRow(row).kind);
  if (kind.drawFocus != nullptr) kind.drawFocus(row, false);
}

// The row of the widget with the id, 0 (and reported) when none has it.
int16_t RowToShowOrHide(std::string_view operation, WidgetId id) {
  const int16_t row = FindWidget(id);
  if (row == 0) ReportMisuse(operation, id, "no widget has the id");
  return row;
}

}  // namespace

void RepaintIfHidden(int16_t row) {
  if (DirectoryRow(row).hidden == 0) return;
  const bool wasShown = PointerShown();
  RepaintBeneath(row);
  if (wasShown) PointerCall(POINTER_SHOW);
}

void HideWidget(WidgetId id) {
  if (!Reached("HideWidget", Stage::Toolkit)) return;
  const int16_t row = RowToShowOrHide("HideWidget", id);
  if (row == 0 || DirectoryRow(row).hidden != 0) return;
  const bool wasShown = PointerShown();
  GiveUpFocus(row);
  SetRowHidden(row, true);
  RepaintBeneath(row);
  if (wasShown) PointerCall(POINTER_SHOW);
}

void ShowWidget(WidgetId id) {
  if (!Reached("ShowWidget", Stage::Toolkit)) return;
  const int16_t row = RowToShowOrHide("ShowWidget", id);
  if (row == 0 || DirectoryRow(row).hidden == 0) return;
  const bool wasShown = PointerShown();
  SetRowHidden(row, false);
  PointerCall(POINTER_HIDE);
  RedrawResting(row);
  RestoreMarks(row);
  // Widgets made after it were drawn over it.
  RedrawOverlapping(WidgetRect(row), row, 0);
  if (wasShown) PointerCall(POINTER_SHOW);
}

bool WidgetHidden(WidgetId id) {
  if (!Reached("WidgetHidden", Stage::Toolkit)) return false;
  return DirectoryRow(FindWidget(id)).hidden != 0;
}

TextPen FieldPen(const Rect& rect) {
  // Starts 4 pixels above the middle, but at least one row below the top edge. At y 100, a height
  // of 20 gives a top of 106 and a depth of 14; a height of 8 would give 100 and 8, so the limits
  // make it 101 and 6.
  return {rect.x + 2, std::max(rect.y + 1, NearestInt(rect.y + rect.height / 2.0 - 4)),
          rect.width - 2, std::min(rect.height - 2, NearestInt(rect.height - rect.height / 2.0 + 4))};
}

// A result of 0 can be the real state, a kind without a state operation, or a call before the
// toolkit stage. An unknown id reads the empty row 0.
int16_t GetWidgetState(WidgetId id) {
  if (!Reached("GetWidgetState", Stage::Toolkit)) return 0;
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  const KindOperations& kind = KindOf(entry.kind);
  return kind.state != nullptr ? kind.state(entry.slot) : 0;
}

std::string GetWidgetText(WidgetId id) {
  if (!Reached("GetWidgetText", Stage::Toolkit)) return {};
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  const KindOperations& kind = KindOf(entry.kind);
  return kind.text != nullptr ? kind.text(entry.slot) : std::string();
}

void SetWidgetText(WidgetId id, std::string_view text) {
  if (!Reached("SetWidgetText", Stage::Toolkit)) return;
  const int16_t row = FindWidget(id);
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  if (kind.setText == nullptr) return;
  // A caller that hid the pointer keeps it hidden.
  const bool wasShown = PointerShown();
  kind.setText(id, entry.slot, text);
  AfterSetting(row);
  if (wasShown) PointerCall(POINTER_SHOW);
}

namespace {

// Misuse of a setter: no widget has the id, or its kind has nothing to set.
void ReportNoTarget(std::string_view operation, WidgetId id, int16_t row, std::string_view what) {
  // Row 0 is tested first because its entry belongs to no widget, so a kind name taken from it
  // would mislead.
  if (row == 0) {
    ReportMisuse(operation, id, "no widget has the id");
  } else {
    ReportMisuse(operation, id,
                 std::string("a ") + KindName(DirectoryRow(row).kind) + " has no " +
                     std::string(what) + " to set");
  }
}

}  // namespace

void SetWidgetState(WidgetId id, int16_t value) {
  if (!Reached("SetWidgetState", Stage::Toolkit)) return;
  const int16_t row = FindWidget(id);
  const KindOperations& kind = KindOf(DirectoryRow(row).kind);
  if (kind.setState == nullptr) {
    ReportNoTarget("SetWidgetState", id, row, "state");
    return;
  }
  const bool wasShown = PointerShown();
  kind.setState(row, value);
  AfterSetting(row);
  if (wasShown) PointerCall(POINTER_SHOW);
}

std::string GetWidgetCaption(WidgetId id) {
  if (!Reached("GetWidgetCaption", Stage::Toolkit)) return {};
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  const KindOperations& kind = KindOf(entry.kind);
  return kind.caption != nullptr ? kind.caption(entry.slot) : std::string();
}

void SetWidgetCaption(WidgetId id, std::string_view caption) {
  if (!Reached("SetWidgetCaption", Stage::Toolkit)) return;
  const int16_t row = FindWidget(id);
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  if (kind.setCaption == nullptr) {
    ReportNoTarget("SetWidgetCaption", id, row, "caption");
    return;
  }
  kind.setCaption(entry.slot, caption);
  AfterSetting(row);
  PointerCall(POINTER_SHOW);
}

}  // namespace sixteen
