// Click dispatch through the kinds' press operations, the bevels, and the
// keyboard-mode press wait that every held press shares.
#include <cmath>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "platform/pointer_access.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/machine.h"

namespace sixteen {

namespace {

constexpr uint8_t LIGHT_EDGE = COLOUR_LIGHT;
constexpr uint8_t DARK_EDGE = COLOUR_DARK;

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

}  // namespace

int16_t DispatchClick(WidgetId id) {
  if (!Reached("DispatchClick", Stage::Toolkit)) return 0;
  if (id <= 0 || (id & DISABLED_ID_BIT) != 0) return 0;
  const int16_t row = FindWidget(id);
  const WidgetEntry& entry = DirectoryRow(row);
  const KindOperations& kind = KindOf(entry.kind);
  // Ids of kinds that presses do not reach, ids no row has and hidden
  // widgets give 0 without tracking.
  if (kind.press == nullptr || entry.hidden != 0) return 0;
  const int16_t activated = kind.press(row);
  RepaintIfHidden(row);
  return activated;
}

void SunkenBevel(int x, int y, int w, int h) {
  Bevel(x, y, w, h, DARK_EDGE, LIGHT_EDGE);
}

void RaisedBevel(int x, int y, int w, int h) {
  Bevel(x, y, w, h, LIGHT_EDGE, DARK_EDGE);
}

bool TrackButtonPress(const Rect& r) {
  auto bevel = [&r](bool pressed) {
    PointerCall(POINTER_HIDE);
    if (pressed) {
      SunkenBevel(r.x, r.y, r.width, r.height);
    } else {
      RaisedBevel(r.x, r.y, r.width, r.height);
    }
    PointerCall(POINTER_SHOW);
  };
  const bool inside = TrackHeldPress(r, false, [&] { bevel(true); }, [&] { bevel(false); });
  PointerCall(POINTER_HIDE);
  if (inside) RaisedBevel(r.x, r.y, r.width, r.height);
  PointerCall(POINTER_SHOW);
  return inside;
}

bool RectCovers(const Rect& rect, int16_t px, int16_t py) {
  return rect.x <= px && px <= rect.x + rect.width && rect.y <= py &&
         py <= rect.y + rect.height;
}

void AwaitKeyboardRelease() {
  const double start = std::nearbyint(CurrentMachine().TimeOfDay());
  PointerState status;
  do {
    status = PointerStatus();
  } while (status.buttons != 1 && SecondsSince(start) < 0.5);
}

}  // namespace sixteen
