// Click dispatch: the hand-over to the kinds tracked in their own areas, the
// press tracking of push buttons, check boxes and option buttons, and the bevels.
#include <array>
#include <cmath>

#include "core/directory_internal.h"
#include "core/widgets_internal.h"
#include "platform/machine.h"
#include "platform/pointer_internal.h"
#include "platform/resources_internal.h"
#include "platform/surface_internal.h"

namespace sixteen {

namespace {

// Kind codes run from 0 to 8.
inline constexpr int KIND_CODES = 9;

struct DispatchState {
  // Installed by the areas above the core as the program is loaded.
  std::array<PressHandler, KIND_CODES> handlers{};
};
// Constant-initialised, so it is in place before any area installs a handler.
constinit DispatchState state;

constexpr uint8_t LIGHT_EDGE = COLOUR_LIGHT;
constexpr uint8_t DARK_EDGE = COLOUR_DARK;
constexpr uint8_t HIGHLIGHT = COLOUR_OUTLINE;

void Bevel(int x, int y, int w, int h, uint8_t topLeft, uint8_t bottomRight) {
  // The order matters where lines meet: the top-right and bottom-left
  // corners end in the bottom-right colour.
  DrawLine(x + 1, y + 1, x + w - 1, y + 1, topLeft);
  DrawLine(x + 1, y + 1, x + 1, y + h - 1, topLeft);
  DrawLine(x + 2, y + 2, x + w - 3, y + 2, topLeft);
  DrawLine(x + 2, y + 2, x + 2, y + h - 3, topLeft);
  DrawLine(x + w - 1, y + 1, x + w - 1, y + h - 2, bottomRight);
  DrawLine(x + 1, y + h - 1, x + w - 2, y + h - 1, bottomRight);
  DrawLine(x + w - 2, y + 2, x + w - 2, y + h - 1, bottomRight);
  DrawLine(x + 2, y + h - 2, x + w - 1, y + h - 2, bottomRight);
}

bool HasMarker(WidgetKind kind) {
  return kind == WidgetKind::CheckBox || kind == WidgetKind::OptionButton;
}

int16_t MarkedState(const WidgetEntry& entry) {
  return entry.kind == WidgetKind::CheckBox ? CheckBoxAt(entry.slot).state
                                            : OptionButtonAt(entry.slot).state;
}

void PutMarker(const Rect& rect, int16_t markerState) {
  PutBlock(rect.x - 25, MarkerTop(rect.y, rect.height), CheckImage(markerState));
}

// The pressed look; the caller hides and shows the pointer around it.
void ShowPressed(const WidgetEntry& entry, const Rect& rect) {
  SunkenBevel(rect.x, rect.y, rect.width, rect.height);
  if (!HasMarker(entry.kind)) return;
  const int y9 = MarkerTop(rect.y, rect.height, -9);
  const int y8 = MarkerTop(rect.y, rect.height, -8);
  DrawBox(rect.x - 24, y9, rect.x - 6, y9 + 18, HIGHLIGHT);
  DrawBox(rect.x - 23, y8, rect.x - 7, y8 + 16, HIGHLIGHT);
}

// The resting look; the unchanged marker covers the highlight squares.
void ShowReleased(const WidgetEntry& entry, const Rect& rect) {
  RaisedBevel(rect.x, rect.y, rect.width, rect.height);
  if (HasMarker(entry.kind)) PutMarker(rect, MarkedState(entry));
}

void SelectOption(const WidgetEntry& entry) {
  OptionButtonRecord& option = OptionButtonAt(entry.slot);
  option.state = 1;
  PutMarker(option.rect, 1);
  // Every other member of the group is cleared, disabled ones included.
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& other = DirectoryRow(row);
    if (other.kind != WidgetKind::OptionButton || other.slot == entry.slot) continue;
    OptionButtonRecord& member = OptionButtonAt(other.slot);
    if (member.group != option.group) continue;
    member.state = 0;
    PutMarker(member.rect, 0);
  }
}

// Push buttons, check boxes and option buttons: pressed while the pointer
// is over the widget with a button held; 1 when released over it.
int16_t TrackPress(int16_t row) {
  const WidgetEntry& entry = DirectoryRow(row);
  const Rect rect = WidgetRect(row);
  PointerCall(POINTER_HIDE);
  PointerCall(POINTER_SHOW);
  int16_t pressed = 0;
  if (MousePresent() != 0) {
    PointerState status;
    do {
      status = PointerStatus();
      bool inside = RectCovers(rect, status.x, status.y);
      if (inside && pressed == 0) {
        PointerCall(POINTER_HIDE);
        ShowPressed(entry, rect);
        PointerCall(POINTER_SHOW);
        pressed = 1;
      } else if (!inside && pressed == 1) {
        PointerCall(POINTER_HIDE);
        ShowReleased(entry, rect);
        PointerCall(POINTER_SHOW);
        pressed = 0;
      }
    } while (status.buttons != 0);
  } else {
    // Without a mouse a press has no position to leave the widget by: it
    // shows pressed for the wait and then counts as released inside.
    PointerCall(POINTER_HIDE);
    ShowPressed(entry, rect);
    PointerCall(POINTER_SHOW);
    pressed = 1;
    AwaitKeyboardRelease();
  }

  PointerCall(POINTER_HIDE);
  if (pressed == 1) {
    RaisedBevel(rect.x, rect.y, rect.width, rect.height);
    if (entry.kind == WidgetKind::CheckBox) {
      CheckBoxRecord& box = CheckBoxAt(entry.slot);
      box.state ^= 1;
      PutMarker(rect, box.state);
    } else if (entry.kind == WidgetKind::OptionButton) {
      SelectOption(entry);
    }
  } else if (HasMarker(entry.kind)) {
    PutMarker(rect, MarkedState(entry));
  }
  PointerCall(POINTER_SHOW);
  return pressed;
}

}  // namespace

int16_t DispatchClick(WidgetId id) {
  if (id <= 0 || (id & DISABLED_ID_BIT) != 0) return 0;
  const int16_t row = FindWidget(id);
  const WidgetEntry& entry = DirectoryRow(row);
  PressHandler handler = state.handlers[static_cast<std::size_t>(entry.kind)];
  switch (entry.kind) {
    case WidgetKind::PictureButton:
      return handler != nullptr ? handler(id) : 0;
    case WidgetKind::ScrollBar:
    case WidgetKind::TextBox:
      // These presses always count as activated, whatever the handler did.
      if (handler == nullptr) return 0;
      handler(id);
      return 1;
    case WidgetKind::PushButton:
    case WidgetKind::CheckBox:
    case WidgetKind::OptionButton:
      return TrackPress(row);
    case WidgetKind::None:
    case WidgetKind::Label:
      break;
  }
  return 0;
}

void SunkenBevel(int x, int y, int w, int h) {
  Bevel(x, y, w, h, DARK_EDGE, LIGHT_EDGE);
}

void RaisedBevel(int x, int y, int w, int h) {
  Bevel(x, y, w, h, LIGHT_EDGE, DARK_EDGE);
}

PressHandler InstallPressHandler(WidgetKind kind, PressHandler handler) {
  PressHandler& slot = state.handlers[static_cast<std::size_t>(kind)];
  const PressHandler previous = slot;
  slot = handler;
  return previous;
}

bool RectCovers(const Rect& rect, int16_t px, int16_t py) {
  return rect.x <= px && px <= rect.x + rect.width && rect.y <= py &&
         py <= rect.y + rect.height;
}

int MarkerTop(int y, int h, int offset) { return NearestInt(y + h / 2.0 + offset); }

void AwaitKeyboardRelease() {
  const double start = std::nearbyint(CurrentMachine().TimeOfDay());
  PointerState status;
  do {
    status = PointerStatus();
  } while (status.buttons != 1 && SecondsSince(start) < 0.5);
}

}  // namespace sixteen
