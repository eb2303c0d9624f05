// Click dispatch with press tracking, and reading or replacing a widget's
// text and state by id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sixteen/directory.h"

namespace sixteen {

// Each operation by id acts on the widget registered last under the id
// (see sixteen/directory.h).

// Tracks a press on the widget with this id (as HitTest returned it) until
// release; 1 when the widget was activated, 0 otherwise (a hidden widget
// is never pressed).
int16_t DispatchClick(WidgetId id);

// The widget that hears the keys, of any kind, 0 when none does: under
// Extended the focus; under Classic the focused text box, or the list box
// pressed last until the next press.
WidgetId FocusedWidget();
// A widget made to take no focus (false) is passed by Tab, and a press on
// it leaves the focus where it was; true makes it take the focus again.
// Under Extended a widget that has the focus gives it up. An id no widget
// has is reported and changes nothing.
void SetWidgetFocusable(WidgetId id, bool focusable);

int16_t GetWidgetState(WidgetId id);
std::string GetWidgetText(WidgetId id);
void SetWidgetText(WidgetId id, std::string_view text);
// Sets what GetWidgetState reads, and redraws; nothing is activated. A
// check box takes 0 or 1; an option button given 1 is selected and the
// rest of its group cleared, as a press would do, and given 0 is cleared;
// a scroll bar's value is held within its range and its caption
// refreshed; a progress bar's value is held within its range; a list box
// selects the item (-1 none) and scrolls it into view. Any other kind,
// value or id is reported on stderr and changes nothing.
void SetWidgetState(WidgetId id, int16_t value);
// The caption of a push button, check box or option button, as created or
// last set; empty for other kinds.
std::string GetWidgetCaption(WidgetId id);
// Redraws the face of a push button, check box or option button with the
// new caption in its rectangle, which keeps its size; a push button keeps
// the direction its caption ran at creation, and the reserved arrow
// captions draw their arrow. Other kinds or ids are reported and changed
// nothing.
void SetWidgetCaption(WidgetId id, std::string_view caption);

// A hidden widget is not drawn, found by HitTest, pressed, focused (Tab
// passes it, and one that has the focus gives it up) or offered keys, and
// the page's mirror leaves it out; the state dump marks its row
// "hidden": 1. Hiding paints its rectangle in colour 0 and draws again
// the widgets shown that overlap it, in creation order; what the program
// drew there itself is not brought back. Text, state and caption set
// while it is hidden are stored without showing. Showing draws it at
// rest with its new look, then the widgets made after it that overlap it.
// Hiding a hidden widget or showing a shown one does nothing; an id no
// widget has is reported.
void HideWidget(WidgetId id);
void ShowWidget(WidgetId id);
// Whether the widget with the id is hidden; false when no widget has it.
bool WidgetHidden(WidgetId id);

}  // namespace sixteen
