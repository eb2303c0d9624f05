// Message boxes: layout, drawing over a saved block of the screen, and the
// modal loop that waits for a button.
#include "sixteen/messagebox.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "controls/controls_kind.h"
#include "core/expect.h"
#include "core/kind_author.h"
#include "messagebox/messagebox_internal.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/font.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

constexpr int PAD = 12;            // around the text and the buttons
constexpr int TITLE_HEIGHT = 12;   // the dark bar under the top bevel
constexpr int LINE_HEIGHT = 10;    // 8-pixel characters and a gap
constexpr int BUTTON_HEIGHT = 20;  // as an automatic push button
constexpr int BUTTON_MIN_WIDTH = 60;
constexpr int BUTTON_GAP = 12;
constexpr int MIN_INNER_WIDTH = 160;
// Room for the whole screen as a block: the header and four planes of 80
// bytes per row.
constexpr std::size_t SAVE_CAPACITY = 4 + SCREEN_HEIGHT * 4 * (SCREEN_WIDTH / 8);

struct MessageState {
  std::array<uint8_t, SAVE_CAPACITY> beneath{};  // the screen under the box
};
MessageState state;

void Caption(std::string_view text, const Rect& r, uint8_t colour) {
  const int n = static_cast<int>(text.size());
  DrawText(text, r.x + r.width / 2 - 4 * n, r.y + r.height / 2 - 3, r.width, r.height, colour, -1, 0);
}

void DrawMessage(const MessageLayout& layout, std::string_view title) {
  const Rect& b = layout.box;
  ButtonFace(b.x, b.y, b.width, b.height);
  const Rect bar{static_cast<int16_t>(b.x + 3), static_cast<int16_t>(b.y + 3),
                 static_cast<int16_t>(b.width - 6), TITLE_HEIGHT - 1};
  FillBox(bar.x, bar.y, bar.x + bar.width, bar.y + bar.height, COLOUR_DARK);
  Caption(title, bar, COLOUR_OUTLINE);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    DrawText(layout.lines[i], b.x + PAD, layout.textTop + static_cast<int>(i) * LINE_HEIGHT, b.width - 2 * PAD,
             8, COLOUR_OUTLINE, -1, 0);
  }
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const Rect& r = layout.buttons[i];
    ButtonFace(r.x, r.y, r.width, r.height);
    Caption(layout.captions[i], r, COLOUR_OUTLINE);
  }
}

// Polls until a button is chosen; the pointer is shown.
int16_t AwaitAnswer(const MessageLayout& layout) {
  const auto last = static_cast<int16_t>(layout.buttons.size() - 1);
  // A press still held from before the box came up is not one on it.
  bool latched = true;
  while (!CurrentMachine().QuitRequested()) {
    std::string key;
    const PointerState status = PointerStatus(&key);
    if (key.size() == 1 && static_cast<uint8_t>(key[0]) == KEY_ENTER) return 0;
    if (key.size() == 1 && static_cast<uint8_t>(key[0]) == KEY_ESC) return last;
    if (status.buttons == 0) {
      latched = false;
      continue;
    }
    if (latched) continue;
    latched = true;
    // Without a mouse Esc comes as the right button, Enter as the left.
    if (MousePresent() == 0 && status.buttons == 2) return last;
    if ((status.buttons & 1) == 0) continue;
    bool onButton = false;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
      if (!RectCovers(layout.buttons[i], status.x, status.y)) continue;
      onButton = true;
      if (TrackButtonPress(layout.buttons[i])) return static_cast<int16_t>(i);
    }
    if (!onButton && MousePresent() == 0) return 0;
  }
  return last;
}

}  // namespace

std::vector<std::string> WrapMessageText(std::string_view text) {
  std::vector<std::string> lines;
  // Each line feed ends a paragraph; one at the very end adds no line.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t feed = std::min(text.find('\n', from), text.size());
    std::string_view paragraph = text.substr(from, feed - from);
    std::string line;
    bool any = false;  // a line was written for this paragraph
    while (!paragraph.empty()) {
      const std::size_t blank = std::min(paragraph.find(' '), paragraph.size());
      std::string_view word = paragraph.substr(0, blank);
      paragraph.remove_prefix(std::min(blank + 1, paragraph.size()));
      // A word longer than a line is cut into pieces that fill lines.
      while (word.size() > static_cast<std::size_t>(MESSAGE_LINE_CHARACTERS)) {
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        lines.emplace_back(word.substr(0, MESSAGE_LINE_CHARACTERS));
        word.remove_prefix(MESSAGE_LINE_CHARACTERS);
        any = true;
      }
      if (word.empty()) continue;
      if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(MESSAGE_LINE_CHARACTERS)) {
        lines.push_back(std::exchange(line, {}));
      }
      if (!line.empty()) line += ' ';
      line += word;
      any = true;
    }
    if (!line.empty() || !any) lines.push_back(line);
    from = feed + 1;
  }
  if (text.empty()) lines.clear();
  return lines;
}

MessageLayout LayOutMessage(std::string_view title, std::string_view text, std::string_view buttons) {
  MessageLayout layout;
  layout.lines = WrapMessageText(text);
  if (layout.lines.size() > static_cast<std::size_t>(MESSAGE_LINE_CAPACITY)) {
    ReportMisuse("MessageBox", 0,
                 "a text of " + std::to_string(layout.lines.size()) + " lines is cut to its first " +
                     std::to_string(MESSAGE_LINE_CAPACITY));
    layout.lines.resize(MESSAGE_LINE_CAPACITY);
  }
  if (buttons.empty()) buttons = "OK";
  for (std::size_t at = 0;;) {
    const std::size_t bar = buttons.find('|', at);
    layout.captions.emplace_back(buttons.substr(at, bar == std::string_view::npos ? bar : bar - at));
    if (bar == std::string_view::npos) break;
    at = bar + 1;
  }
  if (layout.captions.size() > static_cast<std::size_t>(MESSAGE_BUTTON_CAPACITY)) {
    ReportMisuse("MessageBox", 0,
                 std::to_string(layout.captions.size()) + " buttons are cut to the first " +
                     std::to_string(MESSAGE_BUTTON_CAPACITY));
    layout.captions.resize(MESSAGE_BUTTON_CAPACITY);
  }
  // The buttons' row is as wide as it needs; a row wider than the screen
  // would be cut by the surface, so captions are kept to what fits.
  std::vector<int> widths;
  int row = 0;
  for (std::string& caption : layout.captions) {
    caption.resize(std::min<std::size_t>(caption.size(), 20));
    widths.push_back(std::max(BUTTON_MIN_WIDTH, 8 * static_cast<int>(caption.size()) + 20));
    row += widths.back();
  }
  row += BUTTON_GAP * (static_cast<int>(widths.size()) - 1);
  int longest = 0;
  for (const std::string& line : layout.lines) longest = std::max(longest, static_cast<int>(line.size()));
  const int titleWidth = 8 * std::min(static_cast<int>(title.size()), MESSAGE_LINE_CHARACTERS + 5);
  const int inner = std::max({MIN_INNER_WIDTH, 8 * longest, row, titleWidth});
  const int width = inner + 2 * PAD;
  const int textTop = 3 + TITLE_HEIGHT + PAD;
  const int buttonsTop = textTop + static_cast<int>(layout.lines.size()) * LINE_HEIGHT + PAD - 2;
  const int height = buttonsTop + BUTTON_HEIGHT + PAD;
  const int x = (SCREEN_WIDTH - 1 - width) / 2;
  const int y = (SCREEN_HEIGHT - 1 - height) / 2;
  layout.box = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
                static_cast<int16_t>(height)};
  layout.textTop = y + textTop;
  int bx = x + (width - row) / 2;
  for (int w : widths) {
    layout.buttons.push_back({static_cast<int16_t>(bx), static_cast<int16_t>(y + buttonsTop),
                              static_cast<int16_t>(w), BUTTON_HEIGHT});
    bx += w + BUTTON_GAP;
  }
  return layout;
}

int16_t MessageBox(std::string_view title, std::string_view text, std::string_view buttons) {
  if (!Reached("MessageBox", Stage::Toolkit)) return -1;
  const MessageLayout layout = LayOutMessage(title, text, buttons);
  const Rect& b = layout.box;
  const bool wasShown = PointerShown();
  // Hidden first, so that the pointer's image is not saved with the screen.
  PointerCall(POINTER_HIDE);
  const std::size_t saved = SaveBlock(b.x, b.y, b.x + b.width, b.y + b.height, state.beneath);
  SIXTEEN_EXPECT(saved != 0, "a message box is never larger than the screen it saves");
  DrawMessage(layout, title);
  PointerCall(POINTER_SHOW);
  const int16_t answer = AwaitAnswer(layout);
  PointerCall(POINTER_HIDE);
  PutBlock(b.x, b.y, std::span<const uint8_t>(state.beneath.data(), saved));
  if (wasShown) PointerCall(POINTER_SHOW);
  return answer;
}

}  // namespace sixteen
