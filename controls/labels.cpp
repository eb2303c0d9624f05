// Labels, flat boxes of replaceable text, and frames, the unregistered
// bands of nested outlines drawn around groups of widgets.
#include <array>
#include <string>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/glyphs.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/controls.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

constexpr uint8_t LABEL_BACKGROUND = COLOUR_DARK;
constexpr uint8_t LABEL_TEXT = COLOUR_LIGHT;
// Outermost to innermost: dark at both edges, light in the middle.
constexpr std::array<uint8_t, 10> FRAME_COLOURS = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1};

struct LabelState {
  KindRecords<LabelRecord> labels;
};
LabelState state;

KindRecords<LabelRecord>& Table() { return state.labels; }
using Records = TableOperations<LabelRecord, Table>;

// The whole box in the background colour, which erases the old text and
// covers every cell the new one can reach, then the text to its end mark.
void DrawLabel(int16_t slot) {
  const LabelRecord& label = state.labels.At(slot);
  const Rect& r = label.rect;
  HideCursorIfOver(r.x, r.y, r.width, r.height);
  FillBox(r.x, r.y, r.x + r.width, r.y + r.height, LABEL_BACKGROUND);
  const TextPen pen = FieldPen(r);
  DrawTextOverBackground(std::string_view(label.text.data(), label.text.size()), pen.x, pen.y,
                         pen.width, pen.height, LABEL_TEXT, LABEL_BACKGROUND);
}

void SetLabelText(WidgetId id, int16_t slot, std::string_view text) {
  if (!StoreTextField(state.labels.At(slot).text, text)) {
    ReportCutText("SetWidgetText", id, WidgetKind::Label, LABEL_TEXT_SIZE - 1, text.size());
  }
  DrawLabel(slot);
}

std::string LabelText(int16_t slot) { return FieldText(state.labels.At(slot).text); }

void LabelFields(int16_t slot, StateFields& fields) { fields.push_back({"text", LabelText(slot)}); }

}  // namespace

constinit const KindOperations LABEL_KIND{
    .kind = WidgetKind::Label,
    .name = "label",
    .hitTestable = false,
    .text = LabelText,
    .setText = SetLabelText,
    .draw = DrawLabel,
    .erase = Records::EraseRect,
    .stateFields = LabelFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = Records::Reset,
    .role = "status",
};

LabelRecord& LabelAt(int16_t slot) { return state.labels.At(slot); }

Size CreateLabel(int16_t x, int16_t y, int16_t width, int16_t height, std::string_view text,
                 WidgetId id) {
  if (!Reached("CreateLabel", Stage::Toolkit)) return {};
  if (!CanRegister("CreateLabel", WidgetKind::Label, id)) return {};
  if (width == 0) width = NearestCoordinate(8.0 * static_cast<double>(text.size()) + 2);
  if (height == 0) height = 20;
  ReportNegativeSize("CreateLabel", id, width, height);

  HideCursorIfOver(x, y, width, height);
  FillBox(x, y, x + width, y + height, LABEL_BACKGROUND);
  PointerCall(POINTER_SHOW);

  const int16_t slot = RegisterWidget(id, WidgetKind::Label);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  LabelRecord& label = LabelAt(slot);
  label.rect = {x, y, width, height};
  // Cut here, so that the report names this operation; blank-padded
  // without the end mark, which SetWidgetText stores.
  const std::string_view kept = text.substr(0, LABEL_TEXT_SIZE - 1);
  if (kept.size() < text.size()) {
    ReportCutText("CreateLabel", id, WidgetKind::Label, LABEL_TEXT_SIZE - 1, text.size());
  }
  StorePadded(label.text, kept);
  SetWidgetText(id, kept);
  return {width, height};
}

Size CreateFrame(int16_t x, int16_t y, int16_t width, int16_t height) {
  if (!Reached("CreateFrame", Stage::Toolkit)) return {};
  ReportNegativeSize("CreateFrame", 0, width, height);
  HideCursorIfOver(x, y, width, height);
  for (int k = 0; k < static_cast<int>(FRAME_COLOURS.size()); ++k) {
    DrawBox(x + k, y + k, x + width - k, y + height - k,
            FRAME_COLOURS[static_cast<std::size_t>(k)]);
  }
  PointerCall(POINTER_SHOW);
  return {width, height};
}

}  // namespace sixteen
