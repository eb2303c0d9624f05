// Widget ids, capacities, rectangles and sizes; hit testing and enabling.
#pragma once

#include <cstdint>

namespace sixteen {

using WidgetId = int16_t;
inline constexpr WidgetId DISABLED_ID_BIT = 16384;
// The ids the dispatcher answers; others are registered but never pressed.
inline constexpr WidgetId FIRST_WIDGET_ID = 1;
inline constexpr WidgetId LAST_WIDGET_ID = DISABLED_ID_BIT - 1;

// The tables grow as widgets are made. What remains is the 16-bit count
// of rows and slots: at most 32766 widgets of a kind and in all (one
// short of the largest 16-bit number, so that a walk up to the count
// ends). A build may ask for a lower limit of each kind
// (SIXTEEN_KIND_CAPACITY, for example 30, the classic tables' size), the
// directory then holding seven kinds' worth. A creation past either limit
// is refused with a line on stderr.
#ifndef SIXTEEN_KIND_CAPACITY
#define SIXTEEN_KIND_CAPACITY 32766
#endif
static_assert(SIXTEEN_KIND_CAPACITY >= 1 && SIXTEEN_KIND_CAPACITY <= 32766,
              "the tables' rows and slots are counted in 16 bits");
inline constexpr int16_t KIND_CAPACITY = SIXTEEN_KIND_CAPACITY;
inline constexpr int16_t DIRECTORY_CAPACITY =
    static_cast<int16_t>(7 * KIND_CAPACITY < 32766 ? 7 * KIND_CAPACITY : 32766);

inline constexpr int PICTURE_CAPTION_SIZE = 30;
inline constexpr int CAPTION_FORMAT_SIZE = 64;
inline constexpr int LABEL_TEXT_SIZE = 120;
inline constexpr int TEXT_BOX_TEXT_SIZE = 117;

// x, y, width, height; covers x .. x + width and y .. y + height inclusive.
struct Rect {
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
};

// The width and height a creation operation chose: the given ones, or its
// automatic ones where 0 asked for them; {0, 0} when nothing was created.
struct Size {
  int16_t width = 0;
  int16_t height = 0;
};

// An id registered twice: every operation by id (reading, setting,
// focusing, pressing, removing, the list and progress-bar operations, the
// test driver's) acts on the widget registered last under the id, the one
// lookups find, whatever its kind; an operation its kind does not have
// answers as for any widget of that kind. EnableWidget and DisableWidget
// alone act on the first widget with the id, as the classic toolkit's do.

// The first widget with the id is enabled or disabled; nothing is redrawn
// but under the Extended interaction.
void EnableWidget(WidgetId id);
void DisableWidget(WidgetId id);
// The id of the first hit-testable widget covering the point, hidden ones
// passed, with DISABLED_ID_BIT added when it is disabled; 0 when there is
// none.
WidgetId HitTest(int16_t x, int16_t y);

}  // namespace sixteen
