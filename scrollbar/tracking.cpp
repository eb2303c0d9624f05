// Scroll bar interaction: a press on an arrow steps the value while held, a
// press on the track drags the thumb's centre after the pointer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "core/directory_rows.h"
#include "core/expect.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "platform/pointer_access.h"
#include "platform/stages.h"
#include "scrollbar/scrollbar_kind.h"
#include "sixteen/events.h"
#include "sixteen/machine.h"

namespace sixteen {

namespace {

enum class PressZone { StartArrow, EndArrow, Track };

// The first scroll bar in creation order whose rectangle covers the point.
int16_t ScrollBarSlotUnder(int16_t px, int16_t py) {
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const WidgetEntry& entry = DirectoryRow(row);
    if (entry.kind != WidgetKind::ScrollBar) continue;
    if (RectCovers(ScrollBarAt(entry.slot).rect, px, py)) return entry.slot;
  }
  return 0;
}

PressZone ZoneAt(const ScrollBarRecord& bar, int along) {
  const int L = BarLength(bar);
  const int t = BarThickness(bar);
  // Where the two arrows overlap, the end arrow wins.
  if (L - t <= along && along <= L) return PressZone::EndArrow;
  if (0 <= along && along <= t) return PressZone::StartArrow;
  return PressZone::Track;
}

int RoundedThumbOffset(const ScrollBarRecord& bar, int value) {
  return static_cast<int>(std::nearbyint((value - bar.minimum) * bar.scale));
}

// What a bar shows of its value beyond the thumb: the caption of a bar in
// the table, the rows of a list box for a bar inside one.
using Refresh = std::function<void()>;

// One arrow pass. At the limit in the arrow's direction nothing changes and
// nothing is refreshed; otherwise the thumb is redrawn only when its
// rounded place moves, and the caption always. True when it stepped. With
// the pointer shown it is hidden only while the thumb is drawn, with no
// query of the machine between, so that no frame a host shows finds it
// gone; the caption hides it only where the two meet.
bool StepValue(ScrollBarRecord& bar, const Refresh& refresh, bool towardsEnd,
               bool pointerShown = false) {
  // In 32 bits, so value +- step cannot wrap before it is held in range.
  int n;
  if (towardsEnd) {
    if (bar.value >= bar.maximum) return false;
    n = std::min<int>(bar.maximum, bar.value + bar.step);
  } else {
    if (bar.value <= bar.minimum) return false;
    n = std::max<int>(bar.minimum, bar.value - bar.step);
  }
  const bool thumbMoves =
      HasThumb(bar) && RoundedThumbOffset(bar, n) != RoundedThumbOffset(bar, bar.value);
  if (thumbMoves) {
    if (pointerShown) PointerCall(POINTER_HIDE);
    EraseThumb(bar);
  }
  bar.value = static_cast<int16_t>(n);
  if (thumbMoves) {
    DrawThumb(bar);
    if (pointerShown) PointerCall(POINTER_SHOW);
  }
  refresh();
  return true;
}

// Whether the caption widget lies wholly apart from the bar, so that
// nothing the press draws on the bar can reach it.
bool CaptionApartFromBar(const ScrollBarRecord& bar) {
  const int16_t row = FindWidget(bar.linkId);
  if (row == 0) return true;
  const Rect caption = WidgetRect(row);
  const Rect& r = bar.rect;
  // Rectangles include both edges; a negative size spans back from x or y.
  auto apart = [](int from1, int size1, int from2, int size2) {
    const int low1 = std::min(from1, from1 + size1), high1 = std::max(from1, from1 + size1);
    const int low2 = std::min(from2, from2 + size2), high2 = std::max(from2, from2 + size2);
    return high1 < low2 || high2 < low1;
  };
  return apart(caption.x, caption.width, r.x, r.width) || apart(caption.y, caption.height, r.y, r.height);
}

// The value whose thumb centre lies at the along offset, held within the
// range however far away the pointer is, and snapped to a multiple of the
// step when asked. A snap that leaves the range is held again before the
// caller compares, so a pointer resting there redraws nothing.
int16_t DragTarget(const ScrollBarRecord& bar, int along, bool snap) {
  SIXTEEN_EXPECT(bar.step >= 1 && bar.scale > 0, "a dragged bar has a step and a thumb that moves");
  const int t = BarThickness(bar);
  const double q = std::nearbyint(((along - t) - t / 2.0) / bar.scale);
  // Held in real arithmetic, where no distance can overflow.
  const double held = std::clamp(bar.minimum + q, static_cast<double>(bar.minimum),
                                 static_cast<double>(bar.maximum));
  int n = static_cast<int>(held);
  if (snap) n = n / bar.step * bar.step;
  return static_cast<int16_t>(std::clamp<int>(n, bar.minimum, bar.maximum));
}

// The slot of the scroll bar with the id when it lies under the point,
// else 0.
int16_t ScrollBarSlotOf(WidgetId id, int16_t px, int16_t py) {
  const WidgetEntry& entry = DirectoryRow(FindWidget(id));
  if (entry.kind != WidgetKind::ScrollBar) return 0;
  return RectCovers(ScrollBarAt(entry.slot).rect, px, py) ? entry.slot : 0;
}

// Both orientations run this; only the snapping of dragged values differs.
void TrackScrollBar(WidgetId id, bool snapDrags) {
  // A pointer that has left the bar since the press was found ends it.
  const PointerState pressed = PointerStatus();
  const int16_t slot = ScrollBarSlotOf(id, pressed.x, pressed.y);
  if (slot == 0) {
    PointerCall(POINTER_HIDE);
    PointerCall(POINTER_SHOW);
    return;
  }
  TrackBarRecord(ScrollBarAt(slot), snapDrags, [slot] { RefreshScrollCaption(slot); }, id);
}

// The value as it now is, to whoever hears the bar's changes.
void PostChange(WidgetId id, const ScrollBarRecord& bar) {
  if (id != 0) PostEvent({id, EventKind::Changed, bar.value});
}

}  // namespace

void TrackBarRecord(ScrollBarRecord& bar, bool snapDrags, const std::function<void()>& refresh,
                    WidgetId changedId) {
  const PointerState at = PointerStatus();
  const PressZone zone = ZoneAt(bar, AlongOffset(bar, at.x, at.y));
  const bool onArrow = zone != PressZone::Track;
  const bool towardsEnd = zone == PressZone::EndArrow;

  PointerCall(POINTER_HIDE);
  if (onArrow) DrawArrowBevel(bar, towardsEnd, true);
  // Under Extended the pointer stays in sight through the press, hidden
  // only while the thumb is drawn. A pass that draws nothing does not
  // touch it either, so that a bar held at its limit leaves the screen
  // still.
  const bool pointerShown = ExtendedInteraction();
  if (pointerShown) PointerCall(POINTER_SHOW);
  int16_t buttons = PointerStatus().buttons;

  // The caption shows the value once it was refreshed for the last change.
  bool captionCurrent = false;
  // The first pass always runs, so a click already released still counts.
  if (onArrow) {
    for (bool first = true; first || buttons != 0; first = false) {
      SetKeyboardButtons(0);
      if (StepValue(bar, refresh, towardsEnd, pointerShown)) {
        captionCurrent = true;
        PostChange(changedId, bar);
      }
      PointerCall(pointerShown ? POINTER_SHOW : POINTER_HIDE);
      buttons = PointerStatus().buttons;
    }
  } else if (bar.scale > 0) {
    for (bool first = true; first || buttons != 0; first = false) {
      SetKeyboardButtons(0);
      const PointerState now = PointerStatus();
      buttons = now.buttons;
      const int16_t n = DragTarget(bar, AlongOffset(bar, now.x, now.y), snapDrags);
      if (n == bar.value) continue;
      if (pointerShown) PointerCall(POINTER_HIDE);
      EraseThumb(bar);
      bar.value = n;
      DrawThumb(bar);
      if (pointerShown) PointerCall(POINTER_SHOW);
      refresh();
      captionCurrent = true;
      PostChange(changedId, bar);
    }
  }

  PointerCall(POINTER_HIDE);
  if (onArrow) DrawArrowBevel(bar, towardsEnd, false);
  PointerCall(POINTER_SHOW);
  // A caption refreshed for the last change is shown already: it is
  // refreshed once per change, and once for a press that changed nothing,
  // unless the bar's redrawing may have reached it.
  if (!captionCurrent || !CaptionApartFromBar(bar)) refresh();
}

KeyOutcome ScrollBarKey(int16_t row, std::string_view key) {
  if (key.size() != 2 || key[0] != '\0') return KeyOutcome::Ignored;
  const int16_t slot = DirectoryRow(row).slot;
  ScrollBarRecord& bar = ScrollBarAt(slot);
  int steps = 0;
  bool towardsEnd = false;
  bool toLimit = false;
  switch (static_cast<uint8_t>(key[1])) {
    case SCAN_LEFT: case SCAN_UP: steps = 1; break;
    case SCAN_RIGHT: case SCAN_DOWN: steps = 1; towardsEnd = true; break;
    case SCAN_PAGE_UP: steps = PAGE_STEPS; break;
    case SCAN_PAGE_DOWN: steps = PAGE_STEPS; towardsEnd = true; break;
    case SCAN_HOME: toLimit = true; break;
    case SCAN_END: toLimit = true; towardsEnd = true; break;
    default: return KeyOutcome::Ignored;
  }
  const Refresh refresh = [slot] { RefreshScrollCaption(slot); };
  PointerCall(POINTER_HIDE);
  if (toLimit) {
    // Straight to the end, however many steps away it is.
    const int16_t limit = towardsEnd ? bar.maximum : bar.minimum;
    const bool changes = bar.value != limit;
    if (changes) {
      if (HasThumb(bar)) EraseThumb(bar);
      bar.value = limit;
      if (HasThumb(bar)) DrawThumb(bar);
    }
    refresh();
    if (changes) PostChange(DirectoryRow(row).id, bar);
  } else {
    // Each step is posted as a step of a held arrow is.
    for (int i = 0; i < steps && StepValue(bar, refresh, towardsEnd); ++i) {
      PostChange(DirectoryRow(row).id, bar);
    }
  }
  DrawBarFocus(bar);
  PointerCall(POINTER_SHOW);
  // Counted as activated as a press on an arrow is, whether or not the
  // value moved.
  return KeyOutcome::Activated;
}

void TrackHorizontalScrollBar(WidgetId id) { TrackScrollBar(id, true); }

void TrackVerticalScrollBar(WidgetId id) { TrackScrollBar(id, false); }

KeyOutcome WheelScrollBar(int16_t row, int16_t x, int16_t y, int16_t notches) {
  // The bar stepped is the one under the point, as for a press.
  const int16_t slot = ScrollBarSlotUnder(x, y);
  if (slot == 0) return KeyOutcome::Ignored;
  const WidgetId id = DirectoryRow(row).id;
  ScrollBarRecord& bar = ScrollBarAt(slot);
  const Refresh refresh = [slot] { RefreshScrollCaption(slot); };
  PointerCall(POINTER_HIDE);
  for (int i = 0; i < std::abs(notches); ++i) {
    if (StepValue(bar, refresh, notches > 0)) PostChange(id, bar);
  }
  PointerCall(POINTER_SHOW);
  RefreshScrollCaption(slot);
  return KeyOutcome::Activated;
}

}  // namespace sixteen
