// Picture buttons: an up and a down picture named after the caption, and
// the tracking of a press that swaps them.
#include <cassert>
#include <string>

#include "controls/controls_internal.h"
#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "platform/pointer.h"
#include "platform/resources.h"

namespace sixteen {

namespace {

// The first row with the id that is a picture button, 0 when none is.
int16_t FirstPictureButtonRow(WidgetId id) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.id == id && entry.kind == WidgetKind::PictureButton) return row;
  }
  return 0;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Set up once, as the program is loaded: the dispatcher hands presses on
// picture buttons here.
[[maybe_unused]] const bool PRESS_HANDLER_SET_UP =
    (InstallPressHandler(WidgetKind::PictureButton, TrackPictureButton), true);

}  // namespace

Size CreatePictureButton(int16_t x, int16_t y, int16_t width, int16_t height,
                         std::string_view caption, WidgetId id) {
  if (!CanRegister("CreatePictureButton", WidgetKind::PictureButton, id)) return {};
  ShowPicture(x, y, width, height, caption, 1);

  int16_t slot = RegisterWidget(id, WidgetKind::PictureButton);
  assert(slot != 0 && "registration was allowed");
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
  int16_t row = FirstPictureButtonRow(id);
  if (row == 0) return 0;
  const PictureButtonRecord& button = PictureButtonAt(DirectoryRow(row).slot);
  const Rect r = button.rect;
  const std::string stem(
      TrimBlanks(std::string_view(button.caption.data(), button.caption.size())));

  PointerCall(POINTER_HIDE);
  ShowPicture(r.x, r.y, r.width, r.height, stem, 0);
  PointerCall(POINTER_SHOW);
  bool inside = false;
  if (MousePresent() != 0) {
    PointerState status;
    do {
      status = PointerStatus();
      bool over = RectCovers(r, status.x, status.y);
      if (over && !inside) {
        ShowPicture(r.x, r.y, r.width, r.height, stem, 0);
        inside = true;
      } else if (!over && inside) {
        ShowPicture(r.x, r.y, r.width, r.height, stem, 1);
        inside = false;
      }
    } while (status.buttons != 0);
  } else {
    // Without a mouse the down picture stays for the wait and the press
    // counts as released over the button.
    AwaitKeyboardRelease();
    inside = true;
  }

  PointerCall(POINTER_HIDE);
  if (inside) ShowPicture(r.x, r.y, r.width, r.height, stem, 1);
  PointerCall(POINTER_SHOW);
  return inside ? 1 : 0;
}

}  // namespace sixteen
