// Check boxes and option buttons: a button face with a centred caption and
// a marker picture 25 pixels to the left of the face.
#include <cassert>

#include "controls/controls_internal.h"
#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "platform/font.h"
#include "platform/pointer.h"
#include "platform/resources_internal.h"
#include "platform/surface_internal.h"

namespace sixteen {

namespace {

constexpr uint8_t CAPTION = COLOUR_OUTLINE;

Size AutomaticSize(int16_t width, int16_t height, std::string_view caption) {
  return {width != 0 ? width : NearestCoordinate(8.0 * static_cast<double>(caption.size()) + 20),
          height != 0 ? height : int16_t{20}};
}

void DrawMarkedButton(int16_t x, int16_t y, int16_t width, int16_t height,
                      std::string_view caption, int16_t markerState) {
  const int n = static_cast<int>(caption.size());
  HideCursorIfOver(x, y, width, height);
  ButtonFace(x, y, width, height);
  PutBlock(x - 25, MarkerTop(y, height), CheckImage(markerState));
  // Always across: a caption wider than the face starts left of it.
  DrawText(caption, x + width / 2 - 4 * n, y + height / 2 - 3, width, height, CAPTION, -1, 0);
  PointerCall(POINTER_SHOW);
}

}  // namespace

Size CreateCheckBox(int16_t x, int16_t y, int16_t width, int16_t height,
                    std::string_view caption, int16_t state, WidgetId id) {
  if (!CanRegister("CreateCheckBox", WidgetKind::CheckBox, id)) return {};
  const Size size = AutomaticSize(width, height, caption);
  DrawMarkedButton(x, y, size.width, size.height, caption, state);
  int16_t slot = RegisterWidget(id, WidgetKind::CheckBox);
  assert(slot != 0 && "registration was allowed");
  CheckBoxAt(slot) = {{x, y, size.width, size.height}, state};
  return size;
}

Size CreateOptionButton(int16_t x, int16_t y, int16_t width, int16_t height,
                        std::string_view caption, int16_t group, WidgetId initial,
                        WidgetId id) {
  if (!CanRegister("CreateOptionButton", WidgetKind::OptionButton, id)) return {};
  const Size size = AutomaticSize(width, height, caption);
  // Any initial value but 0 selects the button, and the marker shows the
  // state that is stored.
  const int16_t state = initial != 0 ? 1 : 0;
  DrawMarkedButton(x, y, size.width, size.height, caption, state);
  int16_t slot = RegisterWidget(id, WidgetKind::OptionButton);
  assert(slot != 0 && "registration was allowed");
  OptionButtonAt(slot) = {{x, y, size.width, size.height}, group, state};
  return size;
}

}  // namespace sixteen
