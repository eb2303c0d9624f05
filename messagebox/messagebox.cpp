// Message boxes: layout held to the screen, drawing over a saved block of
// the screen, and the modal loop that waits for a button, by pointer or by
// keys.
#include "sixteen/messagebox.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/interaction.h"
#include "core/kind_author.h"
#include "core/overlays.h"
#include "messagebox/box_parts.h"
#include "messagebox/messagebox_internal.h"
#include "platform/stages.h"
#include "platform/surface_access.h"
#include "sixteen/font.h"
#include "sixteen/keys.h"
#include "sixteen/machine.h"
#include "sixteen/pointer.h"

namespace sixteen {

namespace {

constexpr int PAD = BOX_PAD;
constexpr int TITLE_HEIGHT = BOX_TITLE_HEIGHT;
constexpr int LINE_HEIGHT = 10;    // 8-pixel characters and a gap
constexpr int BUTTON_GAP = BOX_BUTTON_GAP;
constexpr int MIN_INNER_WIDTH = 160;
constexpr int CAPTION_CAPACITY = 20;  // characters of a button's caption
// The widest the inside of a box is: the box then spans the screen.
constexpr int MAX_INNER_WIDTH = SCREEN_WIDTH - 1 - 2 * PAD;

// Which button Enter and Esc take, which has the focus, and whether the
// marks that show them are drawn.
struct Answering {
  int16_t defaultButton = 0;  // Enter, and the focus at first
  int16_t cancelButton = 0;   // Esc, and a host that closes
  int16_t focus = 0;          // Enter and Space press it; Tab and the arrows move it
  bool marked = false;        // under Extended from the start, else once a key moved the focus
};

void DrawButton(const MessageLayout& layout, const Answering& answering, std::size_t i) {
  const auto index = static_cast<int16_t>(i);
  DrawBoxButton(layout.buttons[i], layout.captions[i], answering.marked, index == answering.defaultButton,
                index == answering.focus);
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
  DrawBoxFrame(b, layout.title);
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
  constexpr auto capacity = static_cast<std::size_t>(MESSAGE_LINE_CHARACTERS);
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t feed = std::min(text.find('\n', from), text.size());
    const std::string_view paragraph = text.substr(from, feed - from);
    std::string line;
    bool any = false;  // a line was written for this paragraph
    // Each word comes with the run of blanks before it, kept so that
    // columns line up; the blanks after the last word show nothing.
    for (std::size_t at = paragraph.find_first_not_of(' '), blanksFrom = 0; at != std::string_view::npos;
         at = paragraph.find_first_not_of(' ', blanksFrom)) {
      std::string_view blanks = paragraph.substr(blanksFrom, at - blanksFrom);
      const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
      std::string_view word = paragraph.substr(at, end - at);
      blanksFrom = end;
      // A word longer than a line is cut into pieces that fill lines.
      if (word.size() > capacity) {
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        for (; word.size() > capacity; word.remove_prefix(capacity)) lines.emplace_back(word.substr(0, capacity));
        blanks = {};
        any = true;
      }
      if (word.empty()) continue;
      // The blanks where a line breaks go with the break.
      if (line.size() + blanks.size() + word.size() > capacity) {
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        blanks = {};
      }
      line += blanks;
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
  layout.lines = WrapBoxText("MessageBox", "text", text, MESSAGE_LINE_CAPACITY);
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
      row += BoxButtonWidth(caption.substr(0, static_cast<std::size_t>(shown)));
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
    widths.push_back(BoxButtonWidth(caption));
  }
  if (cut) {
    ReportMisuse("MessageBox", 0, "the buttons' captions are cut to " + std::to_string(characters) + " characters");
  }
  const int row = rowWidth(characters);
  int longest = 0;
  for (const std::string& line : layout.lines) longest = std::max(longest, static_cast<int>(line.size()));
  // The title is centred on its bar: one longer than the box is cut.
  layout.title = CutBoxTitle("MessageBox", title, MESSAGE_LINE_CHARACTERS + 5);
  const int titleWidth = 8 * static_cast<int>(layout.title.size());
  const int inner = std::max({MIN_INNER_WIDTH, 8 * longest, row, titleWidth});
  const int width = inner + 2 * PAD;
  const int textTop = 3 + TITLE_HEIGHT + PAD;
  const int buttonsTop = textTop + static_cast<int>(layout.lines.size()) * LINE_HEIGHT + PAD - 2;
  const int height = buttonsTop + BOX_BUTTON_HEIGHT + PAD;
  layout.box = CentredBox(width, height);
  layout.textTop = layout.box.y + textTop;
  layout.buttons = CentredButtonRow(layout.box, layout.box.y + buttonsTop, widths);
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
  const ScreenBeneath beneath(layout.box);
  DrawMessage(layout, answering);
  ShowOverlay(MessageOverlay(layout));
  PointerCall(POINTER_SHOW);
  const int16_t answer = AwaitAnswer(layout, answering);
  CloseOverlay();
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
