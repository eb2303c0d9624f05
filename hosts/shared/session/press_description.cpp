// What a press falls on, for the comments of a session record, and where
// the widgets are, for the script steps and the driver's steps that name
// one.
#include <string>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "hosts/shared/session/host.h"
#include "sixteen/surface.h"
#include "sixteen/widgets.h"

namespace sixteen {

namespace {

WidgetId WithoutDisabledBit(WidgetId found) {
  return static_cast<WidgetId>(found & ~DISABLED_ID_BIT);
}

std::string Named(WidgetId id) {
  return std::to_string(id) + " (" + KindName(DirectoryRow(FindWidget(id)).kind) + ")";
}

}  // namespace

std::string DescribePress(int16_t x, int16_t y) {
  const WidgetId found = HitTest(x, y);
  if (found == 0) return "no widget";
  const bool disabled = (found & DISABLED_ID_BIT) != 0;
  const WidgetId id = WithoutDisabledBit(found);
  const int16_t row = FindWidget(id);
  const std::string kind = row != 0 ? KindName(DirectoryRow(row).kind) : "unknown kind";
  return std::to_string(id) + " (" + kind + (disabled ? ", disabled)" : ")");
}

bool WidgetCentre(WidgetId id, int& x, int& y, std::string& error) {
  const int16_t row = FindWidget(id);
  if (row == 0) {
    error = "no widget has the id " + std::to_string(id);
    return false;
  }
  const Rect r = WidgetRect(row);
  x = r.x + r.width / 2;
  y = r.y + r.height / 2;
  const std::string at = "the centre (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") of widget " + Named(id);
  if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) {
    error = at + " is off the screen";
    return false;
  }
  const WidgetId hit = WithoutDisabledBit(HitTest(static_cast<int16_t>(x), static_cast<int16_t>(y)));
  if (hit != 0 && hit != id) {
    error = at + " is covered by widget " + Named(hit);
    return false;
  }
  return true;
}

WidgetId WidgetUnder(int16_t x, int16_t y) { return WithoutDisabledBit(HitTest(x, y)); }

bool IsTextBox(WidgetId id, std::string& error) {
  const int16_t row = FindWidget(id);
  if (row == 0) {
    error = "no widget has the id " + std::to_string(id);
    return false;
  }
  if (KindOf(DirectoryRow(row).kind).takesTyping) return true;
  error = "widget " + Named(id) + " is no text box";
  return false;
}

WidgetId FocusedBox() {
  const WidgetId id = FocusedWidget();
  std::string notBox;
  return IsTextBox(id, notBox) ? id : 0;
}

WidgetId ClickTarget(int16_t x, int16_t y) {
  const WidgetId id = WidgetUnder(x, y);
  if (id == 0) return 0;
  // A kind whose parts act apart is given by place, which replays as it
  // was.
  return KindOf(DirectoryRow(FindWidget(id)).kind).pressedWhole ? id : 0;
}

}  // namespace sixteen
