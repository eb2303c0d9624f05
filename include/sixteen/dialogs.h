// Dialogs: a line typed into a box, and a file chosen from a folder's
// listing to open or to save. Each keeps control until it is answered, as
// a message box does, and puts the screen beneath back exactly; no widget
// gets a press while it is up, and a host that closes meanwhile answers
// as Esc.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// Bytes the input box's field and the file boxes' name field take.
inline constexpr int DIALOG_TEXT_CAPACITY = 255;
// Rows of a folder's listing a file box shows at once.
inline constexpr int FILE_BOX_ROWS = 14;

// While a dialog is up, tests press its parts by these ids, as they do a
// message box's buttons: its buttons are MessageButtonId(0) (OK, Open or
// Save) and MessageButtonId(1) (Cancel), its field DIALOG_FIELD_ID, and a
// file box's listing the rows it shows, FileBoxRowId(0) the top one, with
// its scroll arrows beside them. A press on a row chooses it, a second
// one opens or takes it. They lie past every widget's id and the message
// box's, so that a box over a dialog keeps its own.
inline constexpr WidgetId DIALOG_FIELD_ID = 32100;
inline constexpr WidgetId FILE_BOX_UP_ID = 32101;
inline constexpr WidgetId FILE_BOX_DOWN_ID = 32102;
inline constexpr WidgetId FILE_BOX_FIRST_ROW_ID = 32110;
constexpr WidgetId FileBoxRowId(int row) { return static_cast<WidgetId>(FILE_BOX_FIRST_ROW_ID + row); }

// Shows the title, the prompt (wrapped as a message box's text, at most 8
// lines), a field holding the initial text and the buttons OK and Cancel.
// Returns the field's text for OK or Enter, nothing for Cancel or Esc.
// The field has the focus first; Tab and Shift+Tab go round the field and
// the two buttons, Enter takes OK (Cancel when it has the focus), Space
// presses a focused button. The field takes printable characters and
// Backspace at its end, and under Extended the caret keys as a text box
// does. Texts longer than the field takes are cut, as are a long title
// and prompt, each reported.
std::optional<std::string> InputBox(std::string_view title, std::string_view prompt, std::string_view initial);

// The file boxes show the folder (the current one when empty), its
// folders first and then its files, each sorted, ".." above them where
// the folder has one, and a name field. Up, Down, PageUp, PageDown, Home
// and End move through the listing, the wheel and the arrows beside it
// scroll; choosing a file puts its name in the field. Enter or a second
// press on a folder opens it; Enter on a file, in the field or on the
// first button takes the name, a folder typed there is opened, and Esc or
// Cancel answers nothing. Tab and Shift+Tab go round the listing, the
// field and the buttons. The answer is the chosen file's path, folder
// and name. Names are shown as they fit, bytes outside printable ASCII as
// "?"; a folder that cannot be read shows so and offers its "..".

// A file to open: a name that is no file of the folder is said so, and
// the box stays. The listing has the focus first.
std::optional<std::string> OpenFileBox(std::string_view title, std::string_view folder);
// A file to save, offering the name: a name that is a file already asks
// whether to replace it (No is the default), one whose folder does not
// exist or that names no plain file is said so, and the box stays. The
// field has the focus first.
std::optional<std::string> SaveFileBox(std::string_view title, std::string_view folder, std::string_view name);

}  // namespace sixteen
