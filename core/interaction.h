// What the areas share of the Extended interaction: the setting, the
// keyboard focus that every kind with a drawFocus operation can take, the
// keys routed to it, the focus box and the dimmed look of disabled
// widgets. Not installed.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/directory_rows.h"
#include "sixteen/toolkit.h"
#include "sixteen/surface.h"

namespace sixteen {

inline bool ExtendedInteraction() { return CurrentInteraction() == Interaction::Extended; }

// Shift+Tab as the PC keyboard gives it: the extended key with scan code 15.
inline constexpr uint8_t SCAN_SHIFT_TAB = 15;

// Space and Enter activate a focused button as a press released inside.
inline bool ActivationKey(std::string_view key) { return key == " " || key == "\r"; }

// The setting back to Classic and no widget focused.
void ResetInteraction();

// The row of the widget with the keyboard focus, 0 when none has it.
int16_t FocusRow();
// Whether the widget in this row can take the focus now: its kind draws a
// focus mark, presses reach it and it is enabled.
bool TakesFocus(int16_t row);
// Moves the focus to the widget in this row (0: to none), taking the mark
// off the widget that had it and drawing it on the new one; the pointer is
// shown afterwards.
void MoveFocus(int16_t row);
// The widget in this row leaves the directory (0: every widget does): a
// focus it had goes with it, nothing drawn.
void FocusLeaves(int16_t row);
// A text box took the focus by itself (a press, its creation, SetFocus):
// the widget that had it loses its mark.
void NoteFocus(WidgetId id);
// One key read by the event loop: Tab and Shift+Tab move the focus
// through the widgets that take it, in creation order; any other key goes
// to the focused widget. The id of the widget the key activated, or 0.
WidgetId FocusKey(std::string_view key);

// A key no widget took, offered in directory order to each enabled widget
// whose kind has a shortcut operation, until one takes it; whether one
// did.
bool OfferShortcut(std::string_view key);

// The press of a key on a focused button, shown for a moment: status polls
// for a tenth of a second, whose keys the event loop still gets.
void HoldPressedLook();
// Dots one pixel apart, so that a focus mark never looks like an outline.
inline constexpr LinePattern FOCUS_DOTS = 0x5555;
// The focus mark of buttons: a dotted box inset from the rectangle.
void DrawFocusBox(const Rect& rect, int inset);
// The widget in this row drawn at rest, and dimmed when disabled, with the
// pointer hidden over it and left hidden.
void RedrawResting(int16_t row);
// After a redraw of the widget in this row (its text, state or caption
// set): dimmed again when disabled, its focus mark again when focused.
// Nothing under Classic.
void RestoreMarks(int16_t row);
// A disabled widget's look: every other pixel inside its bevel in the dark
// colour, so that face and caption both recede.
void DimRect(const Rect& rect);

}  // namespace sixteen
