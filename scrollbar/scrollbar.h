// Scroll bars: records and creation, the value caption, drawing, and the
// tracking of arrow presses and thumb drags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/directory.h"

namespace sixteen {

void CreateScrollBar(int16_t x, int16_t y, int16_t width, int16_t height, int16_t minimum,
                     int16_t maximum, int16_t step, int16_t value, WidgetId linkId,
                     std::string_view captionFormat, WidgetId id);
std::string FormatValueCaption(std::string_view format, int16_t value);
void RefreshScrollCaption(int16_t slot);

void DrawScrollBar(const ScrollBarRecord& bar);
// direction: towards the start (false) or the end (true) of the bar.
void DrawArrowButton(const ScrollBarRecord& bar, int16_t along, int16_t size, bool towardsEnd);
void DrawThumb(const ScrollBarRecord& bar);
void EraseThumb(const ScrollBarRecord& bar);

void TrackHorizontalScrollBar(WidgetId id);
void TrackVerticalScrollBar(WidgetId id);

}  // namespace sixteen
