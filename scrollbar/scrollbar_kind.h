// What the scroll bar's own files, the kinds table and the tests use: the
// record, the value caption, the bar's coordinates, drawing and the press
// tracking.
// Not installed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <array>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "sixteen/scrollbar.h"

namespace sixteen {

struct ScrollBarRecord {
  Rect rect;                                            // the whole bar
  int16_t minimum = 0;                                  // smallest value
  int16_t maximum = 0;                                  // largest value, > minimum
  int16_t value = 0;                                    // within minimum .. maximum
  int16_t step = 0;                                     // arrow step and drag snap
  double scale = 0;                                     // thumb pixels per unit of value
  WidgetId linkId = 0;                                  // widget showing the caption, 0 none
  std::array<char, CAPTION_FORMAT_SIZE> captionFormat;  // "%%%" stands for the value
};

// The scroll-bar table, slots 1 .. 30; slot 0 is the empty record.
ScrollBarRecord& ScrollBarAt(int16_t slot);

extern const KindOperations SCROLL_BAR_KIND;

// Arrow buttons of thinner bars have no room for their bevel, or for their
// glyph: those pieces are left out rather than drawn beyond the button.
inline constexpr int16_t MIN_ARROW_BEVEL_THICKNESS = 3;
inline constexpr int16_t MIN_ARROW_GLYPH_THICKNESS = 13;

// The format with its first "%%%" replaced by the value and trailing blanks
// removed; empty when the format has no "%%%".
std::string FormatValueCaption(std::string_view format, int16_t value);
// Writes the caption of the bar in this slot into its linked widget.
void RefreshScrollCaption(int16_t slot);

// Bar coordinates: a runs along the bar from its left or top end, c across
// it. L is the length along, t the thickness across.
int BarLength(const ScrollBarRecord& bar);
int BarThickness(const ScrollBarRecord& bar);
// The along coordinate of a screen point.
int AlongOffset(const ScrollBarRecord& bar, int16_t px, int16_t py);
// The thumb exists when 3 x t <= L.
bool HasThumb(const ScrollBarRecord& bar);

// Drawing only; the caller hides the pointer before and shows it after.
void DrawScrollBar(const ScrollBarRecord& bar);
// The arrow button whose square runs from along to along + size; it points
// towards the start (false) or the end (true) of the bar.
void DrawArrowButton(const ScrollBarRecord& bar, int along, int size, bool towardsEnd);
// The bevel of the start or end arrow button, sunken or raised.
void DrawArrowBevel(const ScrollBarRecord& bar, bool towardsEnd, bool sunken);
void DrawThumb(const ScrollBarRecord& bar);
void EraseThumb(const ScrollBarRecord& bar);
// Extended: the focus mark, a dotted box on the thumb, or on the track of a
// bar without one.
void DrawBarFocus(const ScrollBarRecord& bar);

// Extended: PageUp and PageDown move this many steps.
inline constexpr int PAGE_STEPS = 10;
// Extended: the keys of a focused bar. The arrows step it as its arrow
// buttons do, PageUp and PageDown PAGE_STEPS steps, Home and End take it to
// its ends.
KeyOutcome ScrollBarKey(int16_t row, std::string_view key);

// The wheel over (x, y), on the bar in this row: the bar under the point
// steps as its arrows step it, one step per notch, towards its end for
// notches towards the user, and its caption is refreshed. Each step posts
// Changed with the new value; the turn counts as activated, as a click on
// an arrow does.
KeyOutcome WheelScrollBar(int16_t row, int16_t x, int16_t y, int16_t notches);

// The scroll bar with this id, when the pointer is over it at the press's
// first poll; otherwise the press does nothing.
void TrackHorizontalScrollBar(WidgetId id);
void TrackVerticalScrollBar(WidgetId id);

// A bar that another kind keeps in its own record, outside the scroll-bar
// table and the directory, with no caption: its geometry and scale as
// CreateScrollBar gives them, step 1. Drawing it is the owner's, with
// DrawScrollBar.
ScrollBarRecord BarInside(const Rect& rect, int16_t minimum, int16_t maximum, int16_t value);
// Where a field of rows (a list box, a text area) keeps its vertical bar:
// inside its right edge, within the outline, as thick as its arrow glyphs
// need.
inline constexpr int16_t FIELD_BAR_WIDTH = 16;
inline Rect FieldBarRect(const Rect& field) {
  return {static_cast<int16_t>(field.x + field.width - 2 - FIELD_BAR_WIDTH), static_cast<int16_t>(field.y + 2),
          FIELD_BAR_WIDTH, static_cast<int16_t>(field.height - 4)};
}
// A press on a bar record, tracked as a press on a scroll bar is, with
// the pointer over the bar at the press's first poll; refresh() is called
// where a bar in the table refreshes its caption. Each change of the value
// posts Changed for changedId as it happens, after its refresh; 0 posts
// nothing.
void TrackBarRecord(ScrollBarRecord& bar, bool snapDrags, const std::function<void()>& refresh,
                    WidgetId changedId = 0);

}  // namespace sixteen
