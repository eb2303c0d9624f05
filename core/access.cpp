// Reading a widget's state or text by id, and replacing the text of labels
// and text boxes, which redraws them.

#include <algorithm>
#include <string>

#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "platform/font.h"
#include "platform/font_internal.h"
#include "platform/pointer.h"
#include "platform/surface_internal.h"

namespace sixteen {

namespace {

constexpr uint8_t TEXT_COLOUR = COLOUR_LIGHT;
constexpr uint8_t BACKGROUND = COLOUR_DARK;
constexpr uint8_t FOCUS_FRAME = COLOUR_LIGHT;


// Labels and text boxes write their field the same way: the pen half a
// character above the middle, never above the first row inside the box.
// The caller has just filled the inside with the background, which covers
// every cell the text can reach.
template <std::size_t N>
void DrawField(const Rect& rect, const std::array<char, N>& field) {
  const int penY = std::max(rect.y + 1, NearestInt(rect.y + rect.height / 2.0 - 4));
  const int height = std::min(rect.height - 2, NearestInt(rect.height - rect.height / 2.0 + 4));
  DrawTextOverBackground(std::string_view(field.data(), N), rect.x + 2, penY, rect.width - 2,
                         height, TEXT_COLOUR, BACKGROUND);
}

}  // namespace

void ReportCutText(std::string_view operation, WidgetId id, WidgetKind kind, std::size_t length) {
  const int capacity = (kind == WidgetKind::Label ? LABEL_TEXT_SIZE : TEXT_BOX_TEXT_SIZE) - 1;
  ReportMisuse(operation, id,
               "a text of " + std::to_string(length) + " characters is cut to the " +
                   KindName(kind) + "'s " + std::to_string(capacity));
}

int16_t GetWidgetState(WidgetId id) {
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  switch (entry.kind) {
    case WidgetKind::CheckBox:
      return CheckBoxAt(entry.slot).state;
    case WidgetKind::OptionButton:
      return OptionButtonAt(entry.slot).state;
    case WidgetKind::ScrollBar:
      return ScrollBarAt(entry.slot).value;
    default:
      return 0;
  }
}

std::string GetWidgetText(WidgetId id) {
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  switch (entry.kind) {
    case WidgetKind::PictureButton: {
      const auto& caption = PictureButtonAt(entry.slot).caption;
      return std::string(caption.data(), caption.size());
    }
    case WidgetKind::Label:
      return FieldText(LabelAt(entry.slot).text);
    case WidgetKind::TextBox:
      return FieldText(TextBoxAt(entry.slot).text);
    default:
      return {};
  }
}

void SetWidgetText(WidgetId id, std::string_view text) {
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  if (entry.kind != WidgetKind::Label && entry.kind != WidgetKind::TextBox) return;

  // A caller that hid the pointer keeps it hidden.
  const bool wasShown = PointerShown();
  if (entry.kind == WidgetKind::Label) {
    LabelRecord& label = LabelAt(entry.slot);
    const Rect& r = label.rect;
    HideCursorIfOver(r.x, r.y, r.width, r.height);
    FillBox(r.x, r.y, r.x + r.width, r.y + r.height, BACKGROUND);
    if (!StoreTextField(label.text, text)) {
      ReportCutText("SetWidgetText", id, WidgetKind::Label, text.size());
    }
    DrawField(r, label.text);
  } else {
    TextBoxRecord& box = TextBoxAt(entry.slot);
    const Rect& r = box.rect;
    HideCursorIfOver(r.x, r.y, r.width, r.height);
    // The outermost ring of pixels stays: it is the box's border.
    FillBox(r.x + 1, r.y + 1, r.x + r.width - 1, r.y + r.height - 1, BACKGROUND);
    if (box.focusMark == 1) DrawBox(r.x, r.y, r.x + r.width, r.y + r.height, FOCUS_FRAME);
    if (!StoreTextField(box.text, text)) {
      ReportCutText("SetWidgetText", id, WidgetKind::TextBox, text.size());
    }
    DrawField(r, box.text);
  }
  if (wasShown) PointerCall(POINTER_SHOW);
}

}  // namespace sixteen
