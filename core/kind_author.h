// The header of widget authors: with the directory's rows and registration
// and the kinds' record and table helpers it brings in, what a kind's folder
// uses of the core: the text end mark, the two bevels, hit rectangles, the
// tracking of a held press with its keyboard-mode wait, the text pen of
// labels and text boxes, and the fixed-width text fields. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/directory_rows.h"
#include "core/kind_records.h"
#include "sixteen/widgets.h"
#include "sixteen/pointer.h"

namespace sixteen {

inline constexpr char TEXT_END_MARK = '\r';

// Coordinates and sizes are ints so that their sums cannot wrap.
void SunkenBevel(int x, int y, int w, int h);
void RaisedBevel(int x, int y, int w, int h);

// The point lies on the rectangle, both edges included.
bool RectCovers(const Rect& rect, int16_t px, int16_t py);

// The wait of a press without a mouse: status polls until one reports
// exactly the left button (the next Enter) or half a second has passed
// since the time of day rounded to a whole second.
void AwaitKeyboardRelease();

// A press held over a rectangle, polled until every button is up: enter()
// as the pointer comes onto the rectangle (the first poll included), leave()
// as it goes off; true when the press ended over it. Without a mouse a
// press has no position to leave by: it shows pressed for the wait (enter(),
// unless the caller has shown the pressed look already) and counts as
// released over the rectangle. Each call draws with the pointer hidden
// and shows it again, as its look needs.
template <typename Enter, typename Leave>
bool TrackHeldPress(const Rect& rect, bool pressedShown, Enter&& enter, Leave&& leave) {
  bool inside = false;
  if (MousePresent() != 0) {
    PointerState status;
    do {
      status = PointerStatus();
      const bool over = RectCovers(rect, status.x, status.y);
      if (over && !inside) {
        enter();
        inside = true;
      } else if (!over && inside) {
        leave();
        inside = false;
      }
    } while (status.buttons != 0);
  } else {
    if (!pressedShown) enter();
    AwaitKeyboardRelease();
    inside = true;
  }
  return inside;
}

// A press on a button's face, tracked as TrackHeldPress does: sunken while
// the pointer is over it, raised as it leaves; at the end raised again when
// the press ended over it, which is the answer.
bool TrackButtonPress(const Rect& rect);

// Where labels and text boxes write their field: the pen half a character
// above the middle, never above the first row inside the box, clipped to
// the inside.
struct TextPen {
  int x = 0;       // the first character's left edge
  int y = 0;       // its top row
  int width = 0;   // clipping extent across
  int height = 0;  // clipping extent down
};
TextPen FieldPen(const Rect& rect);

// Writes text into a fixed-width field, cut to its width or padded with
// blanks; false when it was cut.
template <std::size_t N>
bool StorePadded(std::array<char, N>& field, std::string_view text);
// The same with the end mark after the text. A text with no room for its
// end mark is cut to the field's capacity, N - 1 characters, so that what
// is shown, read back and edited stays one text; false then.
template <std::size_t N>
bool StoreTextField(std::array<char, N>& field, std::string_view text);
// Reports a text cut to the capacity of a label's or text box's field.
void ReportCutText(std::string_view operation, WidgetId id, WidgetKind kind, std::size_t capacity,
                   std::size_t length);
// The field up to its first end mark; empty when it has none.
template <std::size_t N>
std::string FieldText(const std::array<char, N>& field);

template <std::size_t N>
bool StorePadded(std::array<char, N>& field, std::string_view text) {
  field.fill(' ');
  text.copy(field.data(), N);
  return text.size() <= N;
}

template <std::size_t N>
bool StoreTextField(std::array<char, N>& field, std::string_view text) {
  const std::string_view kept = text.substr(0, N - 1);
  StorePadded(field, kept);
  field[kept.size()] = TEXT_END_MARK;
  return kept.size() == text.size();
}

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  for (std::size_t i = 0; i < N; ++i) {
    if (field[i] == TEXT_END_MARK) return std::string(field.data(), i);
  }
  return {};
}

}  // namespace sixteen
