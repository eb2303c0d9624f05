// Scroll bar drawing: the whole bar, its arrow buttons and the thumb, told
// once in bar coordinates so both orientations share one description.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/expect.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "scrollbar/scrollbar_kind.h"
#include "sixteen/surface.h"

namespace sixteen {

namespace {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// A bar seen along its length. Every piece is clipped to the bar's own
// pixels on the surface, so a bar too thin for its bevels still draws
// nothing beyond itself.
struct BarView {
  int x = 0;                // the bar's corner on the surface
  int y = 0;
  bool horizontal = false;  // a runs to the right, else downwards
  int length = 0;           // L
  int thickness = 0;        // t
  int left = 0;             // the bar's pixels that lie on the surface
  int top = 0;
  int right = -1;
  int bottom = -1;
};

BarView ViewOf(const ScrollBarRecord& bar) {
  const Rect& r = bar.rect;
  BarView view;
  view.x = r.x;
  view.y = r.y;
  view.horizontal = r.width > r.height;
  view.length = BarLength(bar);
  view.thickness = BarThickness(bar);
  view.left = std::max<int>(r.x, 0);
  view.top = std::max<int>(r.y, 0);
  view.right = std::min(r.x + r.width, SCREEN_WIDTH - 1);
  view.bottom = std::min(r.y + r.height, SCREEN_HEIGHT - 1);
  return view;
}

ScreenPoint ScreenOf(const BarView& view, int a, int c) {
  return view.horizontal ? ScreenPoint{view.x + a, view.y + c} : ScreenPoint{view.x + c, view.y + a};
}

bool Covers(const BarView& view, ScreenPoint p) {
  return p.x >= view.left && p.x <= view.right && p.y >= view.top && p.y <= view.bottom;
}

void Fill(const BarView& view, int a1, int c1, int a2, int c2, uint8_t colour) {
  const ScreenPoint p = ScreenOf(view, a1, c1);
  const ScreenPoint q = ScreenOf(view, a2, c2);
  const int left = std::max(std::min(p.x, q.x), view.left);
  const int right = std::min(std::max(p.x, q.x), view.right);
  const int top = std::max(std::min(p.y, q.y), view.top);
  const int bottom = std::min(std::max(p.y, q.y), view.bottom);
  if (left > right || top > bottom) return;
  FillBox(left, top, right, bottom, colour);
}

void Line(const BarView& view, int a1, int c1, int a2, int c2, uint8_t colour) {
  const ScreenPoint p = ScreenOf(view, a1, c1);
  const ScreenPoint q = ScreenOf(view, a2, c2);
  if (p.y == q.y) {
    const int from = std::max(std::min(p.x, q.x), view.left);
    const int to = std::min(std::max(p.x, q.x), view.right);
    if (p.y < view.top || p.y > view.bottom || from > to) return;
    DrawLine(from, p.y, to, p.y, colour);
  } else if (p.x == q.x) {
    const int from = std::max(std::min(p.y, q.y), view.top);
    const int to = std::min(std::max(p.y, q.y), view.bottom);
    if (p.x < view.left || p.x > view.right || from > to) return;
    DrawLine(p.x, from, p.x, to, colour);
  } else {
    // The only slanted pieces are the thumb's one-pixel diagonal steps,
    // which are just their two end points.
    SIXTEEN_EXPECT(std::abs(p.x - q.x) == 1 && std::abs(p.y - q.y) == 1,
                   "a slanted piece of a scroll bar is a one-pixel diagonal step");
    if (Covers(view, p)) SetPixel(p.x, p.y, colour);
    if (Covers(view, q)) SetPixel(q.x, q.y, colour);
  }
}

void Box(const BarView& view, int a1, int c1, int a2, int c2, uint8_t colour) {
  Line(view, a1, c1, a2, c1, colour);
  Line(view, a2, c1, a2, c2, colour);
  Line(view, a1, c2, a2, c2, colour);
  Line(view, a1, c1, a1, c2, colour);
}

// The sunken look of the track: two dark rows along its top and left
// edges, two light rows along its bottom and right edges. Once a thumb has
// been erased the two pixels at the far top corner turn light.
void TrackFrame(const BarView& view, bool afterErase) {
  const int L = view.length;
  const int t = view.thickness;
  if (afterErase) {
    Line(view, t + 1, 1, L - t - 2, 1, COLOUR_DARK);
    Line(view, t + 1, 2, L - t - 3, 2, COLOUR_DARK);
    Line(view, t + 1, 1, t + 1, t - 2, COLOUR_DARK);
    Line(view, t + 2, 1, t + 2, t - 3, COLOUR_DARK);
    Line(view, t + 1, t - 1, L - t - 1, t - 1, COLOUR_LIGHT);
    Line(view, t + 2, t - 2, L - t - 2, t - 2, COLOUR_LIGHT);
    Line(view, L - t - 1, 1, L - t - 1, t - 1, COLOUR_LIGHT);
    Line(view, L - t - 2, 2, L - t - 2, t - 2, COLOUR_LIGHT);
  } else {
    Line(view, t + 1, 1, L - t - 1, 1, COLOUR_DARK);
    Line(view, t + 1, 2, L - t - 2, 2, COLOUR_DARK);
    Line(view, t + 1, 1, t + 1, t - 2, COLOUR_DARK);
    Line(view, t + 2, 2, t + 2, t - 3, COLOUR_DARK);
    Line(view, t + 1, t - 1, L - t - 1, t - 1, COLOUR_LIGHT);
    Line(view, t + 2, t - 2, L - t - 2, t - 2, COLOUR_LIGHT);
    Line(view, L - t - 1, 2, L - t - 1, t - 1, COLOUR_LIGHT);
    Line(view, L - t - 2, 3, L - t - 2, t - 1, COLOUR_LIGHT);
  }
}

// Where a thumb box starting k pixels past P begins, as an along offset.
// The screen coordinate is computed from the 64-bit scale, narrowed to a
// 32-bit real and rounded (halves to even) on its own for each k, so the
// boxes of one thumb may start one pixel apart or two.
int ThumbStart(const BarView& view, const ScrollBarRecord& bar, int k) {
  const int origin = view.horizontal ? view.x : view.y;
  const double P = view.thickness + (static_cast<int>(bar.value) - bar.minimum) * bar.scale;
  const float along = static_cast<float>(origin + P + k);
  return static_cast<int>(std::nearbyint(along)) - origin;
}

void ArrowSquareBevel(const BarView& view, int along, int size, bool sunken) {
  if (size < MIN_ARROW_BEVEL_THICKNESS) return;
  const ScreenPoint corner = ScreenOf(view, along, 0);
  if (sunken) {
    SunkenBevel(corner.x, corner.y, size, size);
  } else {
    RaisedBevel(corner.x, corner.y, size, size);
  }
}

}  // namespace

void DrawScrollBar(const ScrollBarRecord& bar) {
  const BarView view = ViewOf(bar);
  const int L = view.length;
  const int t = view.thickness;
  Fill(view, 0, 0, L, t, COLOUR_FACE);
  Box(view, 0, 0, L, t, COLOUR_OUTLINE);
  TrackFrame(view, false);
  DrawArrowButton(bar, 0, t, false);
  DrawArrowButton(bar, L - t, t, true);
  if (HasThumb(bar)) DrawThumb(bar);
}

void DrawArrowButton(const ScrollBarRecord& bar, int along, int size, bool towardsEnd) {
  const BarView view = ViewOf(bar);
  Fill(view, along, 0, along + size, size, COLOUR_FACE);
  Box(view, along, 0, along + size, size, COLOUR_OUTLINE);
  ArrowSquareBevel(view, along, size, false);
  if (size < MIN_ARROW_GLYPH_THICKNESS) return;
  ArrowDirection direction;
  if (view.horizontal) {
    direction = towardsEnd ? ArrowDirection::Right : ArrowDirection::Left;
  } else {
    direction = towardsEnd ? ArrowDirection::Down : ArrowDirection::Up;
  }
  const ScreenPoint corner = ScreenOf(view, along, 0);
  ArrowGlyph(corner.x, corner.y, size, size, direction);
}

void DrawArrowBevel(const ScrollBarRecord& bar, bool towardsEnd, bool sunken) {
  const BarView view = ViewOf(bar);
  const int along = towardsEnd ? view.length - view.thickness : 0;
  ArrowSquareBevel(view, along, view.thickness, sunken);
}

void DrawThumb(const ScrollBarRecord& bar) {
  const BarView view = ViewOf(bar);
  const int t = view.thickness;
  const int p0 = ThumbStart(view, bar, 0);
  const int p1 = ThumbStart(view, bar, 1);
  const int p2 = ThumbStart(view, bar, 2);
  Fill(view, p0, 0, p0 + t, t, COLOUR_FACE);
  Box(view, p0, 0, p0 + t, t, COLOUR_OUTLINE);
  Box(view, p1, 1, p1 + t - 2, t - 1, COLOUR_LIGHT);
  Box(view, p2, 2, p2 + t - 3, t - 1, COLOUR_LIGHT);
  // The dark bottom and right rows, one connected line from the inner
  // box's far corner.
  const int steps[][2] = {{0, 2 - t}, {-1, 1}, {0, t - 3}, {3 - t, 0}, {1, -1}, {t - 3, 0}};
  int a = p2 + t - 3;
  int c = t - 1;
  for (const auto& step : steps) {
    Line(view, a, c, a + step[0], c + step[1], COLOUR_DARK);
    a += step[0];
    c += step[1];
  }
}

void DrawBarFocus(const ScrollBarRecord& bar) {
  const BarView view = ViewOf(bar);
  const int L = view.length;
  const int t = view.thickness;
  // Four pixels in from the edges of the thumb, or of the track.
  constexpr int INSET = 4;
  const int start = HasThumb(bar) ? ThumbStart(view, bar, 0) : t;
  const int end = HasThumb(bar) ? start + t : L - t;
  if (end - start <= 2 * INSET || t <= 2 * INSET) return;
  const ScreenPoint from = ScreenOf(view, start + INSET, INSET);
  const ScreenPoint to = ScreenOf(view, end - INSET, t - INSET);
  DrawBox(from.x, from.y, to.x, to.y, COLOUR_OUTLINE, FOCUS_DOTS);
}

void EraseThumb(const ScrollBarRecord& bar) {
  const BarView view = ViewOf(bar);
  const int L = view.length;
  const int t = view.thickness;
  const int p0 = ThumbStart(view, bar, 0);
  // The fill also takes the outline pieces the thumb lay on; the box
  // around the track puts them back.
  Fill(view, p0, 0, p0 + t, t, COLOUR_FACE);
  Box(view, t, 0, L - t, t, COLOUR_OUTLINE);
  TrackFrame(view, true);
}

}  // namespace sixteen
