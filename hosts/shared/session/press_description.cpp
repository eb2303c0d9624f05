// What a press falls on, for the comments of a session record, and where
// the widgets are, for the script steps and the driver's steps that name
// one.
#include <string>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "core/overlays.h"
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

// A part and the one it lies in, nullptr for a part at the top.
struct FoundPart {
  const MirrorPart* part = nullptr;
  const MirrorPart* within = nullptr;
};

// Parts without an id (a list's items) are pressed by place alone, never
// by id 0.
FoundPart PartWithId(const MirrorParts& parts, WidgetId id, const MirrorPart* within = nullptr) {
  if (id == 0) return {};
  for (const MirrorPart& part : parts) {
    if (part.id == id) return {&part, within};
    if (FoundPart inner = PartWithId(part.parts, id, &part); inner.part != nullptr) return inner;
  }
  return {};
}

MirrorParts RowParts(int16_t row) {
  MirrorParts parts;
  const WidgetEntry& entry = DirectoryRow(row);
  if (const auto partsOf = KindOf(entry.kind).mirrorParts) partsOf(entry.slot, parts);
  return parts;
}

std::string PartName(const MirrorPart& part) { return std::to_string(part.id) + " (" + part.text + ")"; }

std::string OverlayName(const Overlay& overlay) { return overlay.role + " \"" + overlay.title + "\""; }

// The point a press takes the part at.
bool PartCentre(const MirrorPart& part, int& x, int& y) {
  x = part.x;
  y = part.y;
  return true;
}

// While an overlay holds control a press reaches its own parts, and the
// parts of the widget it hangs from (the bar's titles), nothing else.
bool OverlayPartCentre(const Overlay& overlay, WidgetId id, int& x, int& y, std::string& error) {
  if (const FoundPart found = PartWithId(overlay.parts, id); found.part != nullptr) return PartCentre(*found.part, x, y);
  if (const int16_t over = FindWidget(overlay.over); over != 0) {
    const MirrorParts parts = RowParts(over);
    if (const FoundPart found = PartWithId(parts, id); found.part != nullptr && found.within == nullptr) {
      return PartCentre(*found.part, x, y);
    }
  }
  if (FindWidget(id) != 0) {
    error = "widget " + Named(id) + " is beneath the open " + OverlayName(overlay);
  } else {
    error = "the open " + OverlayName(overlay) + " has no part with the id " + std::to_string(id);
  }
  return false;
}

// A part a widget shows (a bar's menu title) is pressed where the
// widget's kind says; one inside another part (a closed menu's item) is
// out of reach until that part is opened.
bool FormPartCentre(WidgetId id, int& x, int& y, std::string& error) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const MirrorParts parts = RowParts(row);
    const FoundPart found = PartWithId(parts, id);
    if (found.part == nullptr) continue;
    const WidgetId owner = DirectoryRow(row).id;
    if (found.within != nullptr) {
      error = "part " + PartName(*found.part) + " of widget " + Named(owner) + " lies in part " +
              PartName(*found.within) + ", which is not open: press " + std::to_string(found.within->id) +
              " first";
      return false;
    }
    PartCentre(*found.part, x, y);
    const WidgetId hit = WithoutDisabledBit(HitTest(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    if (hit != owner) {
      error = "part " + PartName(*found.part) + " of widget " + Named(owner) + " at (" + std::to_string(x) + ", " +
              std::to_string(y) + ") is covered by " + (hit != 0 ? "widget " + Named(hit) : "no widget");
      return false;
    }
    return true;
  }
  error = "no widget has the id " + std::to_string(id);
  return false;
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
  if (const Overlay* top = TopOverlay()) return OverlayPartCentre(*top, id, x, y, error);
  const int16_t row = FindWidget(id);
  if (row == 0) return FormPartCentre(id, x, y, error);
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

WidgetId WidgetUnder(int16_t x, int16_t y) {
  // While an overlay holds control a press falls on it, not on the form
  // beneath, so that a session record gives such presses by place.
  if (TopOverlay() != nullptr) return 0;
  return WithoutDisabledBit(HitTest(x, y));
}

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
