// The input box: a prompt, a field of one line and OK and Cancel, on the
// message box's frame, waiting for an answer by pointer or by keys.
#include <algorithm>
#include <array>
#include <vector>

#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kind_author.h"
#include "dialogs/dialogs_internal.h"
#include "messagebox/box_parts.h"
#include "platform/stages.h"
#include "sixteen/dialogs.h"
#include "sixteen/font.h"
#include "sixteen/messagebox.h"
#include "sixteen/pointer.h"
#include "sixteen/surface.h"

namespace sixteen {

namespace {

constexpr int LINE_HEIGHT = 10;     // 8-pixel characters and a gap
constexpr int FIELD_HEIGHT = 16;    // room for a line and the caret
constexpr int PROMPT_LINES = 8;
constexpr int MIN_INNER_WIDTH = 320;
constexpr int MAX_INNER_WIDTH = SCREEN_WIDTH - 1 - 2 * BOX_PAD;
constexpr int TITLE_CAPACITY = MAX_INNER_WIDTH / 8;
constexpr std::array<std::string_view, 2> CAPTIONS{"OK", "Cancel"};

// What takes the keys: the field or one of the buttons, in Tab's order.
enum class Stop { Field, Ok, Cancel };
constexpr int STOP_COUNT = 3;

struct InputAnswering {
  Stop focus = Stop::Field;
  bool marked = false;  // the buttons' marks: under Extended from the start, else once Tab moved the focus
};

void DrawInputButtons(const InputLayout& layout, const InputAnswering& answering) {
  for (std::size_t i = 0; i < CAPTIONS.size(); ++i) {
    const Stop stop = i == 0 ? Stop::Ok : Stop::Cancel;
    DrawBoxButton(layout.buttons[i], CAPTIONS[i], answering.marked, i == 0, answering.focus == stop);
  }
}

void DrawInput(const InputLayout& layout, const InputAnswering& answering) {
  const Rect& b = layout.box;
  DrawBoxFrame(b, layout.title);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    DrawText(layout.lines[i], b.x + BOX_PAD, layout.textTop + static_cast<int>(i) * LINE_HEIGHT,
             b.width - 2 * BOX_PAD, 8, COLOUR_OUTLINE, -1, 0);
  }
  DrawLineField(layout.field);
  DrawInputButtons(layout, answering);
}

// The box as tests and the page's mirror see it: its prompt, the field
// holding what is typed, and the buttons.
Overlay InputOverlay(const InputLayout& layout) {
  Overlay overlay{"dialog", 0, layout.title, {}, 0, {}};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) overlay.text += (i == 0 ? "" : "\n") + layout.lines[i];
  overlay.parts.push_back(DialogPart(layout.field.rect, PrintableText(layout.field.text), DIALOG_FIELD_ID));
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    overlay.parts.push_back(
        DialogPart(layout.buttons[i], std::string(CAPTIONS[i]), MessageButtonId(static_cast<int>(i))));
  }
  return overlay;
}

// The field and the buttons drawn again after the focus or the text moved.
void Redraw(InputLayout& layout, const InputAnswering& answering, DialogOverlay& overlay) {
  layout.field.focused = answering.focus == Stop::Field;
  PointerCall(POINTER_HIDE);
  DrawLineField(layout.field);
  DrawInputButtons(layout, answering);
  PointerCall(POINTER_SHOW);
  overlay.Renew(InputOverlay(layout));
}

Stop Step(Stop from, int step) {
  return static_cast<Stop>((static_cast<int>(from) + step + STOP_COUNT) % STOP_COUNT);
}

// Polls until OK or Cancel is chosen; true for OK. The pointer is shown.
bool AwaitInput(InputLayout& layout, InputAnswering& answering, DialogOverlay& overlay) {
  BoxListener listener;
  for (BoxInput input; listener.Next(input);) {
    // Without a mouse Enter comes as the left button: a press where the
    // pointer is, as a mouse's, but Enter over the field that has the
    // focus or off the box's parts.
    if (input.pressed && MousePresent() == 0) {
      const bool onButton = std::any_of(layout.buttons.begin(), layout.buttons.end(),
                                        [&](const Rect& r) { return RectCovers(r, input.x, input.y); });
      const bool onField = RectCovers(layout.field.rect, input.x, input.y);
      if (!onButton && (!onField || answering.focus == Stop::Field)) {
        input.pressed = false;
        input.name = "Enter";
      }
    }
    if (input.pressed) {
      if (RectCovers(layout.field.rect, input.x, input.y)) {
        answering.focus = Stop::Field;
        PlaceLineFieldCaret(layout.field, input.x);
        Redraw(layout, answering, overlay);
        continue;
      }
      for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        if (RectCovers(layout.buttons[i], input.x, input.y) && TrackButtonPress(layout.buttons[i])) return i == 0;
      }
      continue;
    }
    if (input.name == "Esc") return false;
    if (input.name == "Enter") return answering.focus != Stop::Cancel;
    if (input.name == "Tab" || input.name == "Shift+Tab") {
      answering.focus = Step(answering.focus, input.name == "Tab" ? 1 : -1);
      answering.marked = true;
      Redraw(layout, answering, overlay);
    } else if (answering.focus == Stop::Field) {
      if (EditLineField(layout.field, input.key)) Redraw(layout, answering, overlay);
    } else if (input.name == "Space") {
      return answering.focus == Stop::Ok;
    } else if (input.name == "Left" || input.name == "Right") {
      answering.focus = answering.focus == Stop::Ok ? Stop::Cancel : Stop::Ok;
      Redraw(layout, answering, overlay);
    }
  }
  return false;
}

}  // namespace

InputLayout LayOutInput(std::string_view title, std::string_view prompt, std::string_view initial) {
  InputLayout layout;
  layout.lines = WrapBoxText("InputBox", "prompt", prompt, PROMPT_LINES);
  layout.title = CutBoxTitle("InputBox", title, TITLE_CAPACITY);
  layout.field.capacity = DIALOG_TEXT_CAPACITY;
  if (!SetLineFieldText(layout.field, initial)) {
    ReportMisuse("InputBox", 0,
                 "the initial text is cut to its first " + std::to_string(DIALOG_TEXT_CAPACITY) + " characters");
  }
  int longest = 8 * static_cast<int>(layout.title.size());
  for (const std::string& line : layout.lines) longest = std::max(longest, 8 * static_cast<int>(line.size()));
  const int inner = std::clamp(longest, MIN_INNER_WIDTH, MAX_INNER_WIDTH);
  const int width = inner + 2 * BOX_PAD;
  const int textTop = 3 + BOX_TITLE_HEIGHT + BOX_PAD;
  const int fieldTop = textTop + static_cast<int>(layout.lines.size()) * LINE_HEIGHT + (layout.lines.empty() ? 0 : 4);
  const int buttonsTop = fieldTop + FIELD_HEIGHT + BOX_PAD;
  const int height = buttonsTop + BOX_BUTTON_HEIGHT + BOX_PAD;
  layout.box = CentredBox(width, height);
  const int x = layout.box.x;
  const int y = layout.box.y;
  layout.textTop = y + textTop;
  layout.field.rect = {static_cast<int16_t>(x + BOX_PAD), static_cast<int16_t>(y + fieldTop),
                       static_cast<int16_t>(inner), FIELD_HEIGHT};
  layout.buttons =
      CentredButtonRow(layout.box, y + buttonsTop, {BoxButtonWidth(CAPTIONS[0]), BoxButtonWidth(CAPTIONS[1])});
  return layout;
}

std::optional<std::string> InputBox(std::string_view title, std::string_view prompt, std::string_view initial) {
  if (!Reached("InputBox", Stage::Toolkit)) return std::nullopt;
  InputLayout layout = LayOutInput(title, prompt, initial);
  InputAnswering answering;
  answering.marked = ExtendedInteraction();
  layout.field.focused = true;
  const ScreenBeneath beneath(layout.box);
  DrawInput(layout, answering);
  DialogOverlay overlay(InputOverlay(layout));
  PointerCall(POINTER_SHOW);
  if (!AwaitInput(layout, answering, overlay)) return std::nullopt;
  return layout.field.text;
}

}  // namespace sixteen
