// Check boxes and option buttons: a button face with a centred caption and
// a marker picture 25 pixels to the left of the face, drawn, shown pressed,
// changed by a press and erased here.
#include <string>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/resource_formats.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/font.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"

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

// What a check box's or option button's creation says of its sizes; the
// given width is 0 when the caption sized the face.
void ReportMarkedFaults(std::string_view operation, WidgetId id, int16_t x, int16_t givenWidth,
                        Size size, std::string_view caption) {
  ReportNegativeSize(operation, id, size.width, size.height);
  ReportCaptionRoom(operation, id, caption.size(), size.width);
  if (givenWidth == 0) ReportCaptionPastScreen(operation, id, caption.size(), x + size.width, SCREEN_WIDTH - 1);
}

// Creation does not clear the group as a press would: a second button
// created selected leaves two selected.
void ReportSecondSelected(WidgetId id, int16_t group) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.kind != WidgetKind::OptionButton) continue;
    const OptionButtonRecord& other = state.optionButtons.At(entry.slot);
    if (other.group != group || other.state == 0) continue;
    ReportMisuse("CreateOptionButton", id,
                 "created selected while option button " + std::to_string(entry.id) + " of group " +
                     std::to_string(group) +
                     " is selected already; both stay selected until one of them is pressed "
                     "(pass 0 as initial to all buttons but one)");
    return;
  }
}

void DrawMarker(const Rect& face, int16_t markerState) {
  PutBlock(face.x - MARKER_LEFT, MarkerTop(face), CheckImage(markerState));
}

// A filled disc of whole pixel rows: each row reaches as far as the
// circle of radius r + 1/2 allows.
void Disc(int cx, int cy, int r, uint8_t colour) {
  for (int dy = -r; dy <= r; ++dy) {
    int dx = 0;
    while ((dx + 1) * (dx + 1) + dy * dy <= r * r + r) ++dx;
    DrawLine(cx - dx, cy + dy, cx + dx, cy + dy, colour);
  }
}

// Extended: option buttons carry a round marker in the marker's square,
// a light disc ringed in the outline colour, with a dark dot when
// selected.
constexpr int ROUND_RADIUS = 8;
constexpr int DOT_RADIUS = 3;
void DrawRoundMarker(const Rect& face, int16_t markerState) {
  const int left = face.x - MARKER_LEFT;
  const int top = MarkerTop(face);
  const int cx = left + MARKER_SPAN / 2;
  const int cy = top + MARKER_SPAN / 2;
  FillBox(left, top, left + MARKER_SPAN, top + MARKER_SPAN, COLOUR_SCREEN);
  Disc(cx, cy, ROUND_RADIUS, COLOUR_OUTLINE);
  Disc(cx, cy, ROUND_RADIUS - 1, COLOUR_LIGHT);
  if (markerState != 0) Disc(cx, cy, DOT_RADIUS, COLOUR_DARK);
}

using MarkerDraw = void (*)(const Rect& face, int16_t markerState);

void DrawOptionMarker(const Rect& face, int16_t markerState) {
  if (ExtendedInteraction()) {
    DrawRoundMarker(face, markerState);
  } else {
    DrawMarker(face, markerState);
  }
}

// The resting look, with the pointer hidden over the face.
void DrawMarkedButton(const Rect& face, std::string_view caption, int16_t markerState,
                      MarkerDraw marker) {
  const int n = static_cast<int>(caption.size());
  HideCursorIfOver(face.x, face.y, face.width, face.height);
  ButtonFace(face.x, face.y, face.width, face.height);
  marker(face, markerState);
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

void DrawReleased(const Rect& face, int16_t markerState, MarkerDraw marker) {
  RaisedBevel(face.x, face.y, face.width, face.height);
  marker(face, markerState);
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
bool TrackMarkedPress(const Rect& face, StateOf&& markerState, MarkerDraw marker) {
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
        DrawReleased(face, markerState(), marker);
        PointerCall(POINTER_SHOW);
      });
}

int16_t PressCheckBox(int16_t row) {
  CheckBoxRecord& box = state.checkBoxes.At(DirectoryRow(row).slot);
  const Rect face = box.rect;
  const bool inside = TrackMarkedPress(face, [&box] { return box.state; }, DrawMarker);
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
// cleared, disabled and hidden ones included; a hidden one is not drawn.
void SelectOption(int16_t row) {
  const int16_t slot = DirectoryRow(row).slot;
  OptionButtonRecord& option = state.optionButtons.At(slot);
  option.state = 1;
  DrawOptionMarker(option.rect, 1);
  for (int16_t other = 1; other <= DirectoryCount(); ++other) {
    const WidgetEntry& entry = DirectoryRow(other);
    if (entry.kind != WidgetKind::OptionButton || entry.slot == slot) continue;
    OptionButtonRecord& member = state.optionButtons.At(entry.slot);
    if (member.group != option.group) continue;
    member.state = 0;
    if (entry.hidden == 0) DrawOptionMarker(member.rect, 0);
  }
}

int16_t PressOptionButton(int16_t row) {
  const OptionButtonRecord& option = state.optionButtons.At(DirectoryRow(row).slot);
  const Rect face = option.rect;
  const bool inside =
      TrackMarkedPress(face, [&option] { return option.state; }, DrawOptionMarker);
  PointerCall(POINTER_HIDE);
  if (inside) {
    RaisedBevel(face.x, face.y, face.width, face.height);
    SelectOption(row);
  } else {
    DrawOptionMarker(face, option.state);
  }
  PointerCall(POINTER_SHOW);
  return inside ? 1 : 0;
}

// Extended: a key press shows the face pressed with the highlight for a
// moment, then releases it inside.
void ShowKeyPress(const Rect& face) {
  PointerCall(POINTER_HIDE);
  DrawPressed(face);
  PointerCall(POINTER_SHOW);
  HoldPressedLook();
  PointerCall(POINTER_HIDE);
  RaisedBevel(face.x, face.y, face.width, face.height);
}

KeyOutcome CheckBoxKey(int16_t row, std::string_view key) {
  if (!ActivationKey(key)) return KeyOutcome::Ignored;
  CheckBoxRecord& box = state.checkBoxes.At(DirectoryRow(row).slot);
  ShowKeyPress(box.rect);
  box.state ^= 1;
  DrawMarker(box.rect, box.state);
  PointerCall(POINTER_SHOW);
  return KeyOutcome::Activated;
}

// The enabled option of the same group next after (or before) this row,
// wrapping round; 0 when it has no other.
int16_t GroupNeighbour(int16_t row, bool forwards) {
  const int16_t group = state.optionButtons.At(DirectoryRow(row).slot).group;
  const int count = DirectoryCount();
  for (int i = 1; i < count; ++i) {
    const int at = forwards ? row + i : row - i;
    const auto other = static_cast<int16_t>(((at - 1) % count + count) % count + 1);
    const WidgetEntry& entry = DirectoryRow(other);
    if (entry.kind == WidgetKind::OptionButton && TakesFocus(other) &&
        state.optionButtons.At(entry.slot).group == group) {
      return other;
    }
  }
  return 0;
}

// Extended: Space or Enter selects the focused option; the arrows move the
// focus to the group's next or previous option and select that one, each
// as a press released inside would.
KeyOutcome OptionButtonKey(int16_t row, std::string_view key) {
  int16_t target = row;
  if (key.size() == 2 && key[0] == '\0') {
    const auto scan = static_cast<uint8_t>(key[1]);
    if (scan != SCAN_LEFT && scan != SCAN_RIGHT && scan != SCAN_UP && scan != SCAN_DOWN) {
      return KeyOutcome::Ignored;
    }
    target = GroupNeighbour(row, scan == SCAN_RIGHT || scan == SCAN_DOWN);
    if (target == 0) return KeyOutcome::Taken;
    MoveFocus(target);
  } else if (!ActivationKey(key)) {
    return KeyOutcome::Ignored;
  }
  ShowKeyPress(state.optionButtons.At(DirectoryRow(target).slot).rect);
  SelectOption(target);
  PointerCall(POINTER_SHOW);
  return KeyOutcome::Activated;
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
  DrawOptionMarker(option.rect, 0);
}

void DrawCheckBox(int16_t slot) {
  const CheckBoxRecord& box = state.checkBoxes.At(slot);
  DrawMarkedButton(box.rect, box.caption, box.state, DrawMarker);
}

void DrawOptionButton(int16_t slot) {
  const OptionButtonRecord& option = state.optionButtons.At(slot);
  DrawMarkedButton(option.rect, option.caption, option.state, DrawOptionMarker);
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
    .key = CheckBoxKey,
    .drawFocus = DrawFaceFocus,
    .role = "checkbox",
    .spokenName = CheckBoxCaption,
    .pressedWhole = true,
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
    .key = OptionButtonKey,
    .drawFocus = DrawFaceFocus,
    .role = "radio",
    .spokenName = OptionButtonCaption,
    .pressedWhole = true,
};

CheckBoxRecord& CheckBoxAt(int16_t slot) { return state.checkBoxes.At(slot); }
OptionButtonRecord& OptionButtonAt(int16_t slot) { return state.optionButtons.At(slot); }

Size CreateCheckBox(int16_t x, int16_t y, int16_t width, int16_t height,
                    std::string_view caption, int16_t initialState, WidgetId id) {
  if (!Reached("CreateCheckBox", Stage::Toolkit)) return {};
  if (!CanRegister("CreateCheckBox", WidgetKind::CheckBox, id)) return {};
  const Size size = AutomaticSize(width, height, caption);
  ReportMarkedFaults("CreateCheckBox", id, x, width, size, caption);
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
  if (!Reached("CreateOptionButton", Stage::Toolkit)) return {};
  if (!CanRegister("CreateOptionButton", WidgetKind::OptionButton, id)) return {};
  const Size size = AutomaticSize(width, height, caption);
  ReportMarkedFaults("CreateOptionButton", id, x, width, size, caption);
  // Any initial value but 0 selects the button, and the marker shows the
  // state that is stored.
  const int16_t selected = initial != 0 ? 1 : 0;
  if (selected != 0) ReportSecondSelected(id, group);
  const int16_t slot = RegisterWidget(id, WidgetKind::OptionButton);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  OptionButtonAt(slot) = {{x, y, size.width, size.height}, group, selected, std::string(caption)};
  DrawOptionButton(slot);
  PointerCall(POINTER_SHOW);
  return size;
}

}  // namespace sixteen
