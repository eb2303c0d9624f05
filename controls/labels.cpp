// Labels, flat boxes of replaceable text, and frames, the unregistered
// bands of nested outlines drawn around groups of widgets.
#include <array>
#include <cassert>

#include "controls/controls.h"
#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "platform/pointer.h"
#include "platform/surface_internal.h"

namespace sixteen {

namespace {

constexpr uint8_t LABEL_BACKGROUND = COLOUR_DARK;
// Outermost to innermost: dark at both edges, light in the middle.
constexpr std::array<uint8_t, 10> FRAME_COLOURS = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1};

}  // namespace

Size CreateLabel(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                 WidgetId id) {
  if (!CanRegister("CreateLabel", WidgetKind::Label, id)) return {};
  if (width == 0) width = NearestCoordinate(8.0 * static_cast<double>(text.size()) + 2);
  if (height == 0) height = 20;

  HideCursorIfOver(x, y, width, height);
  FillBox(x, y, x + width, y + height, LABEL_BACKGROUND);
  PointerCall(POINTER_SHOW);

  int16_t slot = RegisterWidget(id, WidgetKind::Label);
  assert(slot != 0 && "registration was allowed");
  LabelRecord& label = LabelAt(slot);
  label.rect = {x, y, width, height};
  // Cut here, so that the report names this operation; blank-padded
  // without the end mark, which SetWidgetText stores.
  const std::string_view kept = text.substr(0, LABEL_TEXT_SIZE - 1);
  if (kept.size() < text.size()) ReportCutText("CreateLabel", id, WidgetKind::Label, text.size());
  StorePadded(label.text, kept);
  SetWidgetText(id, kept);
  return {width, height};
}

Size CreateFrame(int16_t x, int16_t y, int16_t width, int16_t height) {
  HideCursorIfOver(x, y, width, height);
  for (int k = 0; k < static_cast<int>(FRAME_COLOURS.size()); ++k) {
    DrawBox(x + k, y + k, x + width - k, y + height - k,
            FRAME_COLOURS[static_cast<std::size_t>(k)]);
  }
  PointerCall(POINTER_SHOW);
  return {width, height};
}

}  // namespace sixteen
