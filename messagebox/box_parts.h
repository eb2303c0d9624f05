// The parts of the message box that other boxes are built of: the framed
// box with its title bar, the buttons of a row with their marks, and the
// screen beneath held while a box is up. For the dialogs' folder; not
// installed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sixteen/directory.h"

namespace sixteen {

inline constexpr int BOX_PAD = 12;            // around a box's text and buttons
inline constexpr int BOX_TITLE_HEIGHT = 12;   // the dark bar under the top bevel
inline constexpr int BOX_BUTTON_HEIGHT = 20;  // as an automatic push button
inline constexpr int BOX_BUTTON_GAP = 12;     // between the buttons of a row

// The text as it wraps at blanks and line feeds into lines of at most
// MESSAGE_LINE_CHARACTERS, runs of blanks kept but for those at a break
// and after the last word; a longer word is cut into pieces.
std::vector<std::string> WrapMessageText(std::string_view text);

// The text wrapped so, cut to its first `capacity` lines; a longer one is
// reported by the operation as "a <what> of N lines".
std::vector<std::string> WrapBoxText(std::string_view operation, std::string_view what, std::string_view text,
                                     int capacity);
// The title cut to its first `capacity` characters, reported by the
// operation when it was longer.
std::string CutBoxTitle(std::string_view operation, std::string_view title, int capacity);

// A box of this size centred on the screen.
Rect CentredBox(int width, int height);
// The faces of a row of buttons of these widths, BOX_BUTTON_GAP apart and
// centred across the box, their top at y.
std::vector<Rect> CentredButtonRow(const Rect& box, int y, const std::vector<int>& widths);

// The face of the box and its title, centred on the bar.
void DrawBoxFrame(const Rect& box, std::string_view title);
// A button of a box's row as wide as its caption needs.
int BoxButtonWidth(std::string_view caption);
// One button's face, with its marks when they show: the default ringed
// outside its face, the focused one with a dotted box inside.
void DrawBoxButton(const Rect& face, std::string_view caption, bool marked, bool isDefault, bool focused);

// While one lives, the screen under a box is kept; it is put back exactly
// when it goes, and the pointer shown again if it was. The pointer is
// hidden from the start, so that its image is not kept with the screen.
class ScreenBeneath {
 public:
  explicit ScreenBeneath(const Rect& box);
  ~ScreenBeneath();
  ScreenBeneath(const ScreenBeneath&) = delete;
  ScreenBeneath& operator=(const ScreenBeneath&) = delete;

 private:
  Rect box_;
  bool pointerWasShown_;
  std::vector<uint8_t> saved_;
};

}  // namespace sixteen
