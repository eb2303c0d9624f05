// Message boxes: a question on a framed box centred on the screen, which
// keeps control until one of its buttons is pressed.
#pragma once

#include <cstdint>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// Buttons a box shows, lines of text, and characters a line holds.
inline constexpr int MESSAGE_BUTTON_CAPACITY = 6;
inline constexpr int MESSAGE_LINE_CAPACITY = 24;
inline constexpr int MESSAGE_LINE_CHARACTERS = 60;

// While a box is up, tests press its buttons by these ids, the first
// button's MESSAGE_BUTTON_FIRST_ID and each next one's one more: a
// driver's Click(MessageButtonId(1)), or a script's click-widget 32001,
// presses the second. They lie past every widget's id, so that no widget
// can have one.
inline constexpr WidgetId MESSAGE_BUTTON_FIRST_ID = 32000;
constexpr WidgetId MessageButtonId(int index) { return static_cast<WidgetId>(MESSAGE_BUTTON_FIRST_ID + index); }
static_assert(MESSAGE_BUTTON_FIRST_ID > LAST_WIDGET_ID);

// Shows the title, the text wrapped at its blanks (a line feed breaks a
// line too; runs of blanks are kept, so that columns line up, except
// where a line breaks) and a row of push buttons, their captions separated by "|"
// ("OK" when empty), and returns the index of the button pressed: a press
// released over it, Enter for the first, Esc for the last. Without a mouse
// Enter presses the button under the pointer, or the focused one. A host
// that closes meanwhile answers as Esc. The screen beneath is put back
// exactly; no widget gets a press while the box is up.
//
// By keys: the first button has the focus; Tab, Shift+Tab, Left and Right
// move it along the row, and Enter or Space presses the focused button.
// The default button (Enter's at first) is ringed and the focused one has
// a dotted box: under Extended from the start, otherwise once a key moved
// the focus. The box is held to the screen: captions too long for the
// row are cut (to 20 characters at most), and so is a title longer than
// 65 characters, each reported.
int16_t MessageBox(std::string_view title, std::string_view text, std::string_view buttons);
// The same, with the button that has the focus first and that Enter takes
// (the default) and the one Esc and a closing host take (the cancel)
// named by their index from 0: MessageBox("Quit", "Leave?", "Back|Quit",
// 0, 0) makes Esc go back. An index the box does not have is reported and
// the first (default) or the last (cancel) taken.
int16_t MessageBox(std::string_view title, std::string_view text, std::string_view buttons, int16_t defaultButton,
                   int16_t cancelButton);

}  // namespace sixteen
