// What the dialogs share: the one-line field a name or a text is typed
// into, the text shown for bytes the font should not draw, and what a box
// hears at one poll. Not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/overlays.h"
#include "sixteen/directory.h"

namespace sixteen {

// A field of one line, drawn as a text box is: the caret is at the end
// under Classic, anywhere under Extended, where the caret keys move it.
struct LineField {
  Rect rect;                 // the field, border included
  std::string text;          // as typed, at most capacity bytes
  std::size_t capacity = 0;  // bytes the field takes
  int caret = 0;             // bytes before the caret
  int scroll = 0;            // bytes scrolled out on the left
  bool focused = false;      // the light frame and the caret show
};

// The text cut to the capacity, the caret after it; false when it was cut.
bool SetLineFieldText(LineField& field, std::string_view text);
// A typed key: printable characters, Backspace, and under Extended Left,
// Right, Home, End and Delete. False for a key the field leaves.
bool EditLineField(LineField& field, std::string_view key);
// Under Extended a press places the caret at the nearest character edge.
void PlaceLineFieldCaret(LineField& field, int16_t x);
// The field from its record; the pointer hidden over it and left hidden.
void DrawLineField(const LineField& field);

// The text as the box shows it: every byte outside printable ASCII (line
// feeds, control codes, the bytes of other encodings) as '?'.
std::string PrintableText(std::string_view text);

// A part of a dialog's overlay: pressed at the centre of its rect.
MirrorPart DialogPart(const Rect& rect, std::string text, WidgetId id);

// A dialog's overlay while it is up: shown when made, told again as the
// box's parts change, so that the dump and the mirror follow the box, and
// closed when the box goes however it is answered.
class DialogOverlay {
 public:
  explicit DialogOverlay(Overlay overlay);
  ~DialogOverlay();
  DialogOverlay(const DialogOverlay&) = delete;
  DialogOverlay& operator=(const DialogOverlay&) = delete;
  void Renew(Overlay overlay);
};

// What a box hears at one poll.
struct BoxInput {
  std::string key;       // the key's code, empty for none
  std::string name;      // its name ("Enter", "Tab", "a")
  bool pressed = false;  // a new press of the left button, at (x, y)
  int16_t x = 0;
  int16_t y = 0;
  int16_t notches = 0;   // the wheel turned, towards the user positive
};

// Polls for what a box hears, one thing at a time. A press still held
// from before the box came up is not one on it. Without a mouse the right
// button comes as Esc. A wheel turn is taken, whoever it is for, so that
// nothing beneath the box hears it.
class BoxListener {
 public:
  // False when the host closes meanwhile.
  bool Next(BoxInput& input);

 private:
  bool latched_ = true;  // the buttons have not all been up since the last press
};

// Where the input box's parts go for these arguments, held to the screen;
// a title, a prompt or an initial text too long is reported and cut.
struct InputLayout {
  Rect box;                        // the frame, centred
  std::string title;               // cut to the bar
  std::vector<std::string> lines;  // the prompt, wrapped
  int textTop = 0;                 // the prompt's first row
  LineField field;                 // under the prompt
  std::vector<Rect> buttons;       // OK and Cancel, centred under the field
};
InputLayout LayOutInput(std::string_view title, std::string_view prompt, std::string_view initial);

// Where the file boxes' parts go: the same for every box, centred.
inline constexpr int FILE_BOX_ROW_HEIGHT = 10;  // a row of the listing
struct FileLayout {
  Rect box;                       // the frame, centred
  int folderTop = 0;              // the folder's line
  Rect listing;                   // the rows, border included; the first row 2 below its top
  Rect upArrow;                   // the scroll column's arrows, beside the listing
  Rect downArrow;
  Rect track;                     // between the arrows
  int nameTop = 0;                // the name field's top row, its label beside it
  std::vector<Rect> buttons;      // Open or Save, and Cancel
};
FileLayout LayOutFileBox();

}  // namespace sixteen
