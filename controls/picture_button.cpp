// Picture buttons: an up and a down picture named after the caption, and
// the tracking of a press that swaps them.
#include <string>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/kind_records.h"
#include "platform/stages.h"
#include "sixteen/pointer.h"
#include "sixteen/resources.h"

namespace sixteen {

namespace {

struct PictureButtonState {
  KindRecords<PictureButtonRecord> buttons;
};
PictureButtonState state;

KindRecords<PictureButtonRecord>& Table() { return state.buttons; }
using Records = TableOperations<PictureButtonRecord, Table>;

// The row of the picture button with the id: the row the dispatcher
// found, the last with the id; 0 when that is no picture button.
int16_t PictureButtonRowOf(WidgetId id) {
  const int16_t row = FindWidget(id);
  return DirectoryRow(row).kind == WidgetKind::PictureButton ? row : 0;
}

std::string_view CaptionField(const PictureButtonRecord& button) {
  return std::string_view(button.caption.data(), button.caption.size());
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The up picture (1) or the down picture (0) of the named stem. A button's
// size bounds the pictures it can show, but a negative size, which spans
// back from the corner, bounds nothing: its pictures are taken at any size
// a file holds, as a button too large for any file takes them. The size is
// the fault there, and creation says so, not the picture.
void DrawPicture(const Rect& r, std::string_view stem, int16_t up) {
  const bool bounded = r.width >= 0 && r.height >= 0;
  ShowPicture(r.x, r.y, bounded ? r.width : INT16_MAX, bounded ? r.height : INT16_MAX, stem, up);
}

// The resting look: the up picture, named by the caption as stored.
// ShowPicture hides and shows the pointer itself.
void DrawPictureButton(int16_t slot) {
  const PictureButtonRecord& button = state.buttons.At(slot);
  DrawPicture(button.rect, TrimBlanks(CaptionField(button)), 1);
}

int16_t PressPictureButton(int16_t row) { return TrackPictureButton(DirectoryRow(row).id); }

std::string PictureButtonText(int16_t slot) { return std::string(CaptionField(state.buttons.At(slot))); }

void PictureButtonFields(int16_t slot, StateFields& fields) {
  // The caption without the blanks that pad it.
  const std::string_view caption = CaptionField(state.buttons.At(slot));
  const std::size_t end = caption.find_last_not_of(' ');
  fields.push_back({"text", std::string(end == std::string_view::npos ? std::string_view{}
                                                                       : caption.substr(0, end + 1))});
}

// Extended: a dotted box just inside the picture's edge.
constexpr int FOCUS_INSET = 2;

void DrawPictureButtonFocus(int16_t row, bool focused) {
  PointerCall(POINTER_HIDE);
  if (focused) {
    DrawFocusBox(WidgetRect(row), FOCUS_INSET);
  } else {
    RedrawResting(row);
  }
}

// Extended: Space or Enter shows the down picture for a moment, then the
// up picture, as a press released over the button; the mark goes back on.
KeyOutcome PictureButtonKey(int16_t row, std::string_view key) {
  if (!ActivationKey(key)) return KeyOutcome::Ignored;
  const PictureButtonRecord& button = state.buttons.At(DirectoryRow(row).slot);
  const Rect r = button.rect;
  const std::string stem(TrimBlanks(CaptionField(button)));
  DrawPicture(r, stem, 0);
  HoldPressedLook();
  DrawPicture(r, stem, 1);
  DrawPictureButtonFocus(row, true);
  PointerCall(POINTER_SHOW);
  return KeyOutcome::Activated;
}

}  // namespace

constinit const KindOperations PICTURE_BUTTON_KIND{
    .kind = WidgetKind::PictureButton,
    .name = "picture button",
    .hitTestable = true,
    .press = PressPictureButton,
    .text = PictureButtonText,
    .draw = DrawPictureButton,
    .erase = Records::EraseRect,
    .stateFields = PictureButtonFields,
    .count = Records::Count,
    .takeSlot = Records::TakeSlot,
    .dropSlot = Records::DropSlot,
    .rect = Records::RectAt,
    .reset = Records::Reset,
    .key = PictureButtonKey,
    .drawFocus = DrawPictureButtonFocus,
    .role = "button",
    .pressedWhole = true,
};

PictureButtonRecord& PictureButtonAt(int16_t slot) { return state.buttons.At(slot); }

Size CreatePictureButton(int16_t x, int16_t y, int16_t width, int16_t height,
                         std::string_view caption, WidgetId id) {
  if (!Reached("CreatePictureButton", Stage::Toolkit)) return {};
  if (!CanRegister("CreatePictureButton", WidgetKind::PictureButton, id)) return {};
  ReportNegativeSize("CreatePictureButton", id, width, height);
  // The pictures are named by the caption as given, which may be longer
  // than the stored field.
  DrawPicture({x, y, width, height}, caption, 1);

  const int16_t slot = RegisterWidget(id, WidgetKind::PictureButton);
  SIXTEEN_EXPECT(slot != 0, "a creation that CanRegister allowed gets a slot");
  PictureButtonRecord& button = PictureButtonAt(slot);
  button.rect = {x, y, width, height};
  if (!StorePadded(button.caption, caption)) {
    ReportMisuse("CreatePictureButton", id,
                 "a caption of " + std::to_string(caption.size()) +
                     " characters is kept as its first " + std::to_string(PICTURE_CAPTION_SIZE) +
                     ", which name the pictures from the first press on");
  }
  return {width, height};
}

int16_t TrackPictureButton(WidgetId id) {
  const int16_t row = PictureButtonRowOf(id);
  if (row == 0) return 0;
  const PictureButtonRecord& button = PictureButtonAt(DirectoryRow(row).slot);
  const Rect r = button.rect;
  const std::string stem(TrimBlanks(CaptionField(button)));

  PointerCall(POINTER_HIDE);
  DrawPicture(r, stem, 0);
  PointerCall(POINTER_SHOW);
  // The down picture is up already: the first poll over the button shows
  // it once more, and without a mouse it stays for the wait.
  const bool inside = TrackHeldPress(
      r, true, [&] { DrawPicture(r, stem, 0); }, [&] { DrawPicture(r, stem, 1); });

  PointerCall(POINTER_HIDE);
  if (inside) DrawPicture(r, stem, 1);
  PointerCall(POINTER_SHOW);
  return inside ? 1 : 0;
}

}  // namespace sixteen
