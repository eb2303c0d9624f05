// The framed box, its buttons and the screen kept beneath it.
#include "messagebox/box_parts.h"

#include <algorithm>
#include <string>

#include "controls/controls_kind.h"
#include "core/directory_rows.h"
#include "core/expect.h"
#include "core/interaction.h"
#include "sixteen/font.h"
#include "sixteen/pointer.h"
#include "sixteen/surface.h"

namespace sixteen {

namespace {

constexpr int BUTTON_MIN_WIDTH = 60;
constexpr int FOCUS_INSET = 3;     // the dotted focus box inside a button
constexpr int DEFAULT_OUTSET = 2;  // the default button's outline outside its face
// Room for the whole screen as a block: the header and four planes of 80
// bytes per row.
constexpr std::size_t SAVE_CAPACITY = 4 + SCREEN_HEIGHT * 4 * (SCREEN_WIDTH / 8);

void Caption(std::string_view text, const Rect& r, uint8_t colour) {
  const int n = static_cast<int>(text.size());
  DrawText(text, r.x + r.width / 2 - 4 * n, r.y + r.height / 2 - 3, r.width, r.height, colour, -1, 0);
}

}  // namespace

std::vector<std::string> WrapBoxText(std::string_view operation, std::string_view what, std::string_view text,
                                     int capacity) {
  std::vector<std::string> lines = WrapMessageText(text);
  if (lines.size() > static_cast<std::size_t>(capacity)) {
    ReportMisuse(operation, 0,
                 "a " + std::string(what) + " of " + std::to_string(lines.size()) + " lines is cut to its first " +
                     std::to_string(capacity));
    lines.resize(static_cast<std::size_t>(capacity));
  }
  return lines;
}

std::string CutBoxTitle(std::string_view operation, std::string_view title, int capacity) {
  const auto kept = static_cast<std::size_t>(capacity);
  if (title.size() > kept) {
    ReportMisuse(operation, 0, "the title is cut to its first " + std::to_string(capacity) + " characters");
  }
  return std::string(title.substr(0, kept));
}

Rect CentredBox(int width, int height) {
  return {static_cast<int16_t>((SCREEN_WIDTH - 1 - width) / 2), static_cast<int16_t>((SCREEN_HEIGHT - 1 - height) / 2),
          static_cast<int16_t>(width), static_cast<int16_t>(height)};
}

std::vector<Rect> CentredButtonRow(const Rect& box, int y, const std::vector<int>& widths) {
  int row = BOX_BUTTON_GAP * (static_cast<int>(widths.size()) - 1);
  for (int w : widths) row += w;
  std::vector<Rect> faces;
  int x = box.x + (box.width - row) / 2;
  for (int w : widths) {
    faces.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), BOX_BUTTON_HEIGHT});
    x += w + BOX_BUTTON_GAP;
  }
  return faces;
}

void DrawBoxFrame(const Rect& box, std::string_view title) {
  ButtonFace(box.x, box.y, box.width, box.height);
  const Rect bar{static_cast<int16_t>(box.x + 3), static_cast<int16_t>(box.y + 3),
                 static_cast<int16_t>(box.width - 6), BOX_TITLE_HEIGHT - 1};
  FillBox(bar.x, bar.y, bar.x + bar.width, bar.y + bar.height, COLOUR_DARK);
  Caption(title, bar, COLOUR_OUTLINE);
}

int BoxButtonWidth(std::string_view caption) {
  return std::max(BUTTON_MIN_WIDTH, 8 * static_cast<int>(caption.size()) + 20);
}

void DrawBoxButton(const Rect& r, std::string_view caption, bool marked, bool isDefault, bool focused) {
  if (marked) {
    const uint8_t ring = isDefault ? COLOUR_OUTLINE : COLOUR_FACE;
    DrawBox(r.x - DEFAULT_OUTSET, r.y - DEFAULT_OUTSET, r.x + r.width + DEFAULT_OUTSET,
            r.y + r.height + DEFAULT_OUTSET, ring);
  }
  ButtonFace(r.x, r.y, r.width, r.height);
  Caption(caption, r, COLOUR_OUTLINE);
  if (marked && focused) DrawFocusBox(r, FOCUS_INSET);
}

ScreenBeneath::ScreenBeneath(const Rect& box)
    : box_(box), pointerWasShown_(PointerShown()), saved_(SAVE_CAPACITY) {
  PointerCall(POINTER_HIDE);
  const std::size_t kept = SaveBlock(box.x, box.y, box.x + box.width, box.y + box.height, saved_);
  SIXTEEN_EXPECT(kept != 0, "a box is never larger than the screen it saves");
  saved_.resize(kept);
}

ScreenBeneath::~ScreenBeneath() {
  PointerCall(POINTER_HIDE);
  PutBlock(box_.x, box_.y, saved_);
  if (pointerWasShown_) PointerCall(POINTER_SHOW);
}

}  // namespace sixteen
