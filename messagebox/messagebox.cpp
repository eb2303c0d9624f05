// Message boxes: layout held to the screen, drawing over a saved block of
// the screen, and the modal loop that waits for a button, by pointer or by
// keys.
#include "sixteen/messagebox.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "controls/controls_kind.h"
#include "core/expect.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/overlays.h"
#include "messagebox/messagebox_internal.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/font.h"
#include "sixteen/keys.h"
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
constexpr int CAPTION_CAPACITY = 20;  // characters of a button's caption
// The widest the inside of a box is: the box then spans the screen.
constexpr int MAX_INNER_WIDTH = SCREEN_WIDTH - 1 - 2 * PAD;
constexpr int FOCUS_INSET = 3;        // the dotted focus box inside a button
constexpr int DEFAULT_OUTSET = 2;     // the default button's outline outside its face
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

// Which button Enter and Esc take, which has the focus, and whether the
// marks that show them are drawn.
struct Answering {
  int16_t defaultButton = 0;  // Enter, and the focus at first
  int16_t cancelButton = 0;   // Esc, and a host that closes
  int16_t focus = 0;          // Enter and Space press it; Tab and the arrows move it
  bool marked = false;        // under Extended from the start, else once a key moved the focus
};

// One button's face, with its marks when they show: the default ringed
// outside its face, the focused one with a dotted box inside.
void DrawButton(const MessageLayout& layout, const Answering& answering, std::size_t i) {
  const Rect& r = layout.buttons[i];
  const auto index = static_cast<int16_t>(i);
  if (answering.marked) {
    const uint8_t ring = index == answering.defaultButton ? COLOUR_OUTLINE : COLOUR_FACE;
    DrawBox(r.x - DEFAULT_OUTSET, r.y - DEFAULT_OUTSET, r.x + r.width + DEFAULT_OUTSET, r.y + r.height + DEFAULT_OUTSET,
            ring);
  }
  ButtonFace(r.x, r.y, r.width, r.height);
  Caption(layout.captions[i], r, COLOUR_OUTLINE);
  if (answering.marked && index == answering.focus) DrawFocusBox(r, FOCUS_INSET);
}

// The box as tests and the page's mirror see it: its lines, and its
// buttons by their ids at their centres.
Overlay MessageOverlay(const MessageLayout& layout) {
  Overlay overlay{"alertdialog", 0, layout.title, {}, 0, {}};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) overlay.text += (i == 0 ? "" : "\n") + layout.lines[i];
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const Rect& r = layout.buttons[i];
    overlay.parts.push_back({layout.captions[i], true, static_cast<int16_t>(r.x + r.width / 2),
                             static_cast<int16_t>(r.y + r.height / 2), {}});
    overlay.parts.back().id = MessageButtonId(static_cast<int>(i));
  }
  return overlay;
}

void DrawMessage(const MessageLayout& layout, const Answering& answering) {
  const Rect& b = layout.box;
  ButtonFace(b.x, b.y, b.width, b.height);
  const Rect bar{static_cast<int16_t>(b.x + 3), static_cast<int16_t>(b.y + 3),
                 static_cast<int16_t>(b.width - 6), TITLE_HEIGHT - 1};
  FillBox(bar.x, bar.y, bar.x + bar.width, bar.y + bar.height, COLOUR_DARK);
  Caption(layout.title, bar, COLOUR_OUTLINE);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    DrawText(layout.lines[i], b.x + PAD, layout.textTop + static_cast<int>(i) * LINE_HEIGHT, b.width - 2 * PAD,
             8, COLOUR_OUTLINE, -1, 0);
  }
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) DrawButton(layout, answering, i);
}

// Tab, Shift+Tab and the arrows move the focus along the row, round its
// ends, and from then on the marks show.
bool MoveButtonFocus(const MessageLayout& layout, Answering& answering, std::string_view name) {
  const auto count = static_cast<int16_t>(layout.buttons.size());
  int16_t step = 0;
  if (name == "Tab" || name == "Right") step = 1;
  if (name == "Shift+Tab" || name == "Left") step = -1;
  if (step == 0) return false;
  const int16_t from = answering.focus;
  answering.focus = static_cast<int16_t>((from + step + count) % count);
  const bool wasMarked = answering.marked;
  answering.marked = true;
  PointerCall(POINTER_HIDE);
  if (!wasMarked) {
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) DrawButton(layout, answering, i);
  } else {
    DrawButton(layout, answering, static_cast<std::size_t>(from));
    DrawButton(layout, answering, static_cast<std::size_t>(answering.focus));
  }
  PointerCall(POINTER_SHOW);
  return true;
}

// Polls until a button is chosen; the pointer is shown.
int16_t AwaitAnswer(const MessageLayout& layout, Answering& answering) {
  // A press still held from before the box came up is not one on it.
  bool latched = true;
  while (!CurrentMachine().QuitRequested()) {
    // A wheel turned while the box is up is for nothing beneath: taken, so
    // that a host waiting for it to be taken goes on.
    for (WheelTurn turn; CurrentMachine().TakeWheelTurn(turn);) {
    }
    std::string key;
    const PointerState status = PointerStatus(&key);
    const std::string name = key.empty() ? std::string() : KeyName(key);
    if (name == "Enter" || name == "Space") return answering.focus;
    if (name == "Esc") return answering.cancelButton;
    if (MoveButtonFocus(layout, answering, name)) continue;
    if (status.buttons == 0) {
      latched = false;
      continue;
    }
    if (latched) continue;
    latched = true;
    // Without a mouse Esc comes as the right button, Enter as the left.
    if (MousePresent() == 0 && status.buttons == 2) return answering.cancelButton;
    if ((status.buttons & 1) == 0) continue;
    bool onButton = false;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
      if (!RectCovers(layout.buttons[i], status.x, status.y)) continue;
      onButton = true;
      if (TrackButtonPress(layout.buttons[i])) return static_cast<int16_t>(i);
    }
    if (!onButton && MousePresent() == 0) return answering.focus;
  }
  return answering.cancelButton;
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
  // The buttons' row is as wide as it needs, up to the screen's width:
  // captions are cut to what fits, all to the same length.
  const auto rowWidth = [&layout](int characters) {
    int row = BUTTON_GAP * (static_cast<int>(layout.captions.size()) - 1);
    for (const std::string& caption : layout.captions) {
      const int shown = std::min(static_cast<int>(caption.size()), characters);
      row += std::max(BUTTON_MIN_WIDTH, 8 * shown + 20);
    }
    return row;
  };
  int characters = CAPTION_CAPACITY;
  while (rowWidth(characters) > MAX_INNER_WIDTH) --characters;
  bool cut = false;
  std::vector<int> widths;
  for (std::string& caption : layout.captions) {
    cut = cut || caption.size() > static_cast<std::size_t>(characters);
    caption.resize(std::min<std::size_t>(caption.size(), static_cast<std::size_t>(characters)));
    widths.push_back(std::max(BUTTON_MIN_WIDTH, 8 * static_cast<int>(caption.size()) + 20));
  }
  if (cut) {
    ReportMisuse("MessageBox", 0, "the buttons' captions are cut to " + std::to_string(characters) + " characters");
  }
  const int row = rowWidth(characters);
  int longest = 0;
  for (const std::string& line : layout.lines) longest = std::max(longest, static_cast<int>(line.size()));
  // The title is centred on its bar: one longer than the box is cut.
  const int titleCapacity = MESSAGE_LINE_CHARACTERS + 5;
  layout.title = std::string(title.substr(0, std::min<std::size_t>(title.size(), titleCapacity)));
  if (title.size() > static_cast<std::size_t>(titleCapacity)) {
    ReportMisuse("MessageBox", 0, "the title is cut to its first " + std::to_string(titleCapacity) + " characters");
  }
  const int titleWidth = 8 * static_cast<int>(layout.title.size());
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

namespace {

// The box's keys as the program named them; a button index the box does
// not have is reported and the box's own choice taken: the first for
// Enter, the last for Esc.
struct NamedKeys {
  bool named = false;  // false for MessageBox without indexes: the first and the last
  int16_t defaultButton = 0;
  int16_t cancelButton = 0;
};

int16_t Checked(int16_t index, int16_t count, int16_t otherwise, const char* what) {
  if (index >= 0 && index < count) return index;
  ReportMisuse("MessageBox", 0,
               std::string(what) + " button " + std::to_string(index) + " is none of the " + std::to_string(count) +
                   " buttons: button " + std::to_string(otherwise) + " is taken");
  return otherwise;
}

int16_t ShowMessage(std::string_view title, std::string_view text, std::string_view buttons, const NamedKeys& keys) {
  const MessageLayout layout = LayOutMessage(title, text, buttons);
  const auto count = static_cast<int16_t>(layout.buttons.size());
  const auto last = static_cast<int16_t>(count - 1);
  Answering answering;
  answering.defaultButton = keys.named ? Checked(keys.defaultButton, count, 0, "the default") : int16_t{0};
  answering.cancelButton = keys.named ? Checked(keys.cancelButton, count, last, "the cancel") : last;
  answering.focus = answering.defaultButton;
  answering.marked = ExtendedInteraction();
  const Rect& b = layout.box;
  const bool wasShown = PointerShown();
  // Hidden first, so that the pointer's image is not saved with the screen.
  PointerCall(POINTER_HIDE);
  const std::size_t saved = SaveBlock(b.x, b.y, b.x + b.width, b.y + b.height, state.beneath);
  SIXTEEN_EXPECT(saved != 0, "a message box is never larger than the screen it saves");
  DrawMessage(layout, answering);
  ShowOverlay(MessageOverlay(layout));
  PointerCall(POINTER_SHOW);
  const int16_t answer = AwaitAnswer(layout, answering);
  PointerCall(POINTER_HIDE);
  PutBlock(b.x, b.y, std::span<const uint8_t>(state.beneath.data(), saved));
  CloseOverlay();
  if (wasShown) PointerCall(POINTER_SHOW);
  return answer;
}

}  // namespace

int16_t MessageBox(std::string_view title, std::string_view text, std::string_view buttons) {
  if (!Reached("MessageBox", Stage::Toolkit)) return -1;
  return ShowMessage(title, text, buttons, NamedKeys{});
}

int16_t MessageBox(std::string_view title, std::string_view text, std::string_view buttons, int16_t defaultButton,
                   int16_t cancelButton) {
  if (!Reached("MessageBox", Stage::Toolkit)) return -1;
  return ShowMessage(title, text, buttons, NamedKeys{true, defaultButton, cancelButton});
}

}  // namespace sixteen
