// Widget removal: every widget at once, or one by id, erased to colour 0
// and dropped from the directory and its kind's table.
#include "controls/controls.h"

#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "platform/pointer.h"
#include "platform/surface.h"
#include "textbox/textbox_internal.h"

namespace sixteen {

namespace {

constexpr uint8_t CLEARED_COLOUR = COLOUR_SCREEN;
constexpr int MARKER_LEFT = 25;
constexpr int MARKER_SPAN = 20;

// The widget's Rect, and for check boxes and option buttons also the
// marker square left of it.
void EraseArea(int16_t row) {
  const Rect r = WidgetRect(row);
  FillBox(r.x, r.y, r.x + r.width, r.y + r.height, CLEARED_COLOUR);
  const WidgetKind kind = DirectoryRow(row).kind;
  if (kind == WidgetKind::CheckBox || kind == WidgetKind::OptionButton) {
    const int left = r.x - MARKER_LEFT;
    const int top = MarkerTop(r.y, r.height);
    FillBox(left, top, left + MARKER_SPAN, top + MARKER_SPAN, CLEARED_COLOUR);
  }
}

}  // namespace

void RemoveWidget(WidgetId id) {
  PointerCall(POINTER_HIDE);
  if (id == REMOVE_ALL) {
    for (int16_t row = 1; row <= DirectoryCount(); ++row) EraseArea(row);
    PointerCall(POINTER_SHOW);
    ClearDirectory();
    return;
  }

  const int16_t row = FindWidget(id);
  if (row != 0) {
    EraseArea(row);
    if (row == FocusedTextBoxRow()) PassFocusOn(row, false);
    UnregisterRow(row);
  }
  PointerCall(POINTER_SHOW);
}

}  // namespace sixteen
