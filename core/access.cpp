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
  // Silent here, while SetWidgetState and SetWidgetCaption report a kind that has nothing to set.
  if (kind.setText == nullptr) return;
  // A caller that hid the pointer keeps it hidden.
  const bool wasShown = PointerShown();
  kind.setText(id, entry.slot, text);
  // Marks come after the setter, so that its drawing cannot cover them, and before the pointer is
  // shown again.
  RestoreMarks(row);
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
  // No separate test for an unknown id: FindWidget gives 0, and the report depends on the empty
  // entry's kind having no setter.
  const KindOperations& kind = KindOf(DirectoryRow(row).kind);
  if (kind.setState == nullptr) {
    ReportNoTarget("SetWidgetState", id, row, "state");
    return;
  }
  const bool wasShown = PointerShown();
  kind.setState(row, value);
  RestoreMarks(row);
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
  RestoreMarks(row);
  // Shows the pointer whatever its state was before the call; the text and state setters show it
  // only if it was shown when they began.
  PointerCall(POINTER_SHOW);
}

}  // namespace sixteen
