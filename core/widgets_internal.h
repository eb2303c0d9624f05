// What the toolkit's areas share of the core: the text end mark, the two
// bevels, the kinds' press handlers, hit rectangles, marker placement, the
// keyboard-mode press wait and the fixed-width text fields. Not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/directory_internal.h"
#include "core/widgets.h"

namespace sixteen {

inline constexpr char TEXT_END_MARK = '\r';

// Coordinates and sizes are ints so that their sums cannot wrap.
void SunkenBevel(int x, int y, int w, int h);
void RaisedBevel(int x, int y, int w, int h);

// Kinds whose presses are tracked outside the core (picture buttons, scroll
// bars, text boxes) install their handler once, as the program is loaded,
// from the file that creates their widgets; the handler's result is
// DispatchClick's for picture buttons and ignored (the press counts as
// activated) for the others. A kind without a handler gets 0 and no
// tracking. Returns the handler the kind had before.
using PressHandler = int16_t (*)(WidgetId id);
PressHandler InstallPressHandler(WidgetKind kind, PressHandler handler);

// The point lies on the rectangle, both edges included.
bool RectCovers(const Rect& rect, int16_t px, int16_t py);

// The top of a check box's or option button's marker for a face at y of
// height h: y + h / 2 + offset, rounded halves to even.
int MarkerTop(int y, int h, int offset = -10);

// The wait of a press without a mouse: status polls until one reports
// exactly the left button (the next Enter) or half a second has passed
// since the time of day rounded to a whole second.
void AwaitKeyboardRelease();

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
void ReportCutText(std::string_view operation, WidgetId id, WidgetKind kind, std::size_t length);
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
