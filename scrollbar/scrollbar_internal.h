// What the scroll bar's own files, the dispatcher and the tests use: the
// value caption, the bar's coordinates, drawing and the press tracking.
// Not installed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/directory_internal.h"
#include "scrollbar/scrollbar.h"

namespace sixteen {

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

// The id is the dispatcher's; the bar pressed is the one under the pointer.
void TrackHorizontalScrollBar(WidgetId id);
void TrackVerticalScrollBar(WidgetId id);

}  // namespace sixteen
