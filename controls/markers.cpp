// Check boxes and option buttons: a button face with a centred caption and
// a marker picture 25 pixels to the left of the face, drawn, shown pressed,
// changed by a press and erased here.
#include <string>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/kind_records.h"
#include "core/kind_author.h"
#include "sixteen/font.h"
#include "sixteen/pointer.h"
#include "platform/resource_formats.h"
#include "platform/surface_access.h"

namespace sixteen {

namespace {

constexpr uint8_t CAPTION = COLOUR_OUTLINE;
constexpr uint8_t HIGHLIGHT = COLOUR_OUTLINE;
// The marker's left edge lies this far left of the face; its square, with
// the press highlight inside it, spans 21 x 21 pixels.
constexpr int MARKER_LEFT = 25;
constexpr int MARKER_SPAN = 20;

struct MarkedButtonsState {
  KindRecords<CheckBoxRecord> checkBoxes;
  KindRecords<OptionButtonRecord> optionButtons;
};
MarkedButtonsState state;

KindRecords<CheckBoxRecord>& CheckBoxTable() { return state.checkBoxes; }
KindRecords<OptionButtonRecord>& OptionButtonTable() { return state.optionButtons; }
using CheckBoxRecords = TableOperations<CheckBoxRecord, CheckBoxTable>;
using OptionButtonRecords = TableOperations<OptionButtonRecord, OptionButtonTable>;

Size AutomaticSize(int16_t width, int16_t height, std::string_view caption) {
  return {width != 0 ? width : NearestCoordinate(8.0 * static_cast<double>(caption.size()) + 20),
          height != 0 ? height : int16_t{20}};
}

// The top of the marker for a face at y of height h: y + h / 2 + offset,
// rounded halves to even.
int MarkerTop(const Rect& face, int offset = -10) {
  return NearestInt(face.y + face.height / 2.0 + offset);
}

void DrawMarker(const Rect& face, int16_t markerState) {
  PutBlock(face.x - MARKER_LEFT, MarkerTop(face), CheckImage(markerState));
}

// The resting look, with the pointer hidden over the face.
void DrawMarkedButton(const Rect& face, std::string_view caption, int16_t markerState) {
  const int n = static_cast<int>(caption.size());
  HideCursorIfOver(face.x, face.y, face.width, face.height);
  ButtonFace(face.x, face.y, face.width, face.height);
  DrawMarker(face, markerState);
  // Always across: a caption wider than the face starts left of it.
  DrawText(caption, face.x + face.width / 2 - 4 * n, face.y + face.height / 2 - 3, face.width,
           face.height, CAPTION, -1, 0);
}

// The face sunken and two highlight squares around the marker; the
// marker of the unchanged state covers them again.
void DrawPressed(const Rect& face) {
  SunkenBevel(face.x, face.y, face.width, face.height);
  const int y9 = MarkerTop(face, -9);
  const int y8 = MarkerTop(face, -8);
  DrawBox(face.x - 24, y9, face.x - 6, y9 + 18, HIGHLIGHT);
  DrawBox(face.x - 23, y8, face.x - 7, y8 + 16, HIGHLIGHT);
}

void DrawReleased(const Rect& face, int16_t markerState) {
  RaisedBevel(face.x, face.y, face.width, face.height);
  DrawMarker(face, markerState);
}

void EraseMarkedButton(const Rect& face) {
  FillBox(face.x, face.y, face.x + face.width, face.y + face.height, COLOUR_SCREEN);
  const int left = face.x - MARKER_LEFT;
  const int top = MarkerTop(face);
  FillBox(left, top, left + MARKER_SPAN, top + MARKER_SPAN, COLOUR_SCREEN);
}

// Pressed while the pointer is over the face with a button held; the
// state is read afresh for every look, since it changes only at the
// release. True when released over the face.
template <typename StateOf>
bool TrackMarkedPress(const Rect& face, StateOf&& markerState) {
  PointerCall(POINTER_HIDE);
  PointerCall(POINTER_SHOW);
  return TrackHeldPress(
      face, false,
      [&] {
        PointerCall(POINTER_HIDE);
        DrawPressed(face);
        PointerCall(POINTER_SHOW);
      },
      [&] {
        PointerCall(POINTER_HIDE);
        DrawReleased(face, markerState());
        PointerCall(POINTER_SHOW);
      });
}

int16_t PressCheckBox(int16_t row) {
  CheckBoxRecord& box = state.checkBoxes.At(DirectoryRow(row).slot);
  const Rect face = box.rect;
  const bool inside = TrackMarkedPress(face, [&box] { return box.state; });
  PointerCall(POINTER_HIDE);
  if (inside) {
    RaisedBevel(face.x, face.y, face.width, face.height);
    box.state ^= 1;
  }
  DrawMarker(face, box.state);
  PointerCall(POINTER_SHOW);
  return inside ? 1 : 0;
}

// The option in this row selected, every other member of its group
// cleared, disabled ones included.
void SelectOption(int16_t row) {
  const int16_t slot = DirectoryRow(row).slot;
  OptionButtonRecord& option = state.optionButtons.At(slot);
  option.state = 1;
  DrawMarker(option.rect, 1);
  for (int16_t other = 1; other <= DirectoryCount(); ++other) {
    const WidgetEntry& entry = DirectoryRow(other);
    if (entry.kind != WidgetKind::OptionButton || entry.slot == slot) continue;
    OptionButtonRecord& member = state.optionButtons.At(entry.slot);
    if (member.group != option.group) continue;
    member.state = 0;
    DrawMarker(member.rect, 0);
  }
}

int16_t PressOptionButton(int16_t row) {
  const OptionButtonRecord& option = state.optionButtons.At(DirectoryRow(row).slot);
  const Rect face = option.rect;
  const bool inside = TrackMarkedPress(face, [&option] { return option.state; });
  PointerCall(POINTER_HIDE);
  if (inside) {
    RaisedBevel(face.x, face.y, face.width, face.height);
    SelectOption(row);
  } else {
    DrawMarker(face, option.state);
  }
  PointerCall(POINTER_SHOW);
  return inside ? 1 : 0;
}

// The markers alone change; the value is what GetWidgetState reads.
bool MarkerValue(std::string_view kind, WidgetId id, int16_t value) {
  if (value == 0 || value == 1) return true;
  ReportMisuse("SetWidgetState", id,
               std::string(kind) + " takes 0 or 1, not " + std::to_string(value));
  return false;
}

void SetCheckBoxState(int16_t row, int16_t value) {
  const WidgetEntry& entry = DirectoryRow(row);
  if (!MarkerValue("a check box", entry.id, value)) return;
  CheckBoxRecord& box = state.checkBoxes.At(entry.slot);
  PointerCall(POINTER_HIDE);
  box.state = value;
  DrawMarker(box.rect, value);
}

void SetOptionButtonState(int16_t row, int16_t value) {
  const WidgetEntry& entry = DirectoryRow(row);
  if (!MarkerValue("an option button", entry.id, value)) return;
  PointerCall(POINTER_HIDE);
  if (value == 1) {
    SelectOption(row);
    return;
  }
  OptionButtonRecord& option = state.optionButtons.At(entry.slot);
  option.state = 0;
  DrawMarker(option.rect, 0);
}

void DrawCheckBox(int16_t slot) {
  const CheckBoxRecord& box = state.checkBoxes.At(slot);
  DrawMarkedButton(box.rect, box.caption, box.state);
}

void DrawOptionButton(int16_t slot) {
  const OptionButtonRecord& option = state.optionButtons.At(slot);
  DrawMarkedButton(option.rect, option.caption, option.state);
}

void EraseCheckBox(int16_t slot) { EraseMarkedButton(state.checkBoxes.At(slot).rect); }
void EraseOptionButton(int16_t slot) { EraseMarkedButton(state.optionButtons.At(slot).rect); }

std::string CheckBoxCaption(int16_t slot) { return state.checkBoxes.At(slot).caption; }
std::string OptionButtonCaption(int16_t slot) { return state.optionButtons.At(slot).caption; }

void SetCheckBoxCaption(int16_t slot, std::string_view caption) {
  state.checkBoxes.At(slot).caption = std::string(caption);
  DrawCheckBox(slot);
}

void SetOptionButtonCaption(int16_t slot, std::string_view caption) {
  state.optionButtons.At(slot).caption = std::string(caption);
  DrawOptionButton(slot);
}

int16_t CheckBoxState(int16_t slot) { return state.checkBoxes.At(slot).state; }
int16_t OptionButtonState(int16_t slot) { return state.optionButtons.At(slot).state; }

void CheckBoxFields(int16_t slot, StateFields& fields) {
  fields.push_back({"state", state.checkBoxes.At(slot).state});
}

void OptionButtonFields(int16_t slot, StateFields& fields) {
  const OptionButtonRecord& option = state.optionButtons.At(slot);
  fields.push_back({"group", option.group});
  fields.push_back({"state", option.state});
}

}  // namespace

constinit const KindOperations CHECK_BOX_KIND{
    .kind = WidgetKind::CheckBox,
    .name = "check box",
    .hitTestable = true,
    .press = PressCheckBox,
    .state = CheckBoxState,
    .setState = SetCheckBoxState,
    .caption = CheckBoxCaption,
    .setCaption = SetCheckBoxCaption,
    .draw = DrawCheckBox,
    .erase = EraseCheckBox,
    .stateFields = CheckBoxFields,
    .count = CheckBoxRecords::Count,
    .takeSlot = CheckBoxRecords::TakeSlot,
    .dropSlot = CheckBoxRecords::DropSlot,
    .rect = CheckBoxRecords::RectAt,
    .reset = CheckBoxRecords::Reset,
};

constinit const KindOperations OPTION_BUTTON_KIND{
    .kind = WidgetKind::OptionButton,
    .name = "option button",
    .hitTestable = true,
    .press = PressOptionButton,
    .state = OptionButtonState,
    .setState = SetOptionButtonState,
    .caption = OptionButtonCaption,
    .setCaption = SetOptionButtonCaption,
    .draw = DrawOptionButton,
    .erase = EraseOptionButton,
    .stateFields = OptionButtonFields,
    .count = OptionButtonRecords::Count,
    .takeSlot = OptionButtonRecords::TakeSlot,
    .dropSlot = OptionButtonRecords::DropSlot,
    .rect = OptionButtonRecords::RectAt,
    .reset = OptionButtonRecords::Reset,
};

CheckBoxRecord& CheckBoxAt(int16_t slot) { return state.checkBoxes.At(slot); }
OptionButtonRecord& OptionButtonAt(int16_t slot) { return state.optionButtons.At(slot); }

Size CreateCheckBox(int16_t x, int16_t y, int16_t width, int16_t height,
                    std::string_view caption, int16_t initialState, WidgetId id) {
  if (!CanRegister("CreateCheckBox", WidgetKind::CheckBox, id)) return {};
  const Size size = AutomaticSize(width, height, caption);
  const int16_t slot = RegisterWidget(id, WidgetKind::CheckBox);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  CheckBoxAt(slot) = {{x, y, size.width, size.height}, initialState, std::string(caption)};
  DrawCheckBox(slot);
  PointerCall(POINTER_SHOW);
  return size;
}

Size CreateOptionButton(int16_t x, int16_t y, int16_t width, int16_t height,
                        std::string_view caption, int16_t group, WidgetId initial,
                        WidgetId id) {
  if (!CanRegister("CreateOptionButton", WidgetKind::OptionButton, id)) return {};
  const Size size = AutomaticSize(width, height, caption);
  // Any initial value but 0 selects the button, and the marker shows the
  // state that is stored.
  const int16_t selected = initial != 0 ? 1 : 0;
  const int16_t slot = RegisterWidget(id, WidgetKind::OptionButton);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  OptionButtonAt(slot) = {{x, y, size.width, size.height}, group, selected, std::string(caption)};
  DrawOptionButton(slot);
  PointerCall(POINTER_SHOW);
  return size;
}

}  // namespace sixteen
