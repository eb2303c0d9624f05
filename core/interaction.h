// What the areas share of the interaction: the setting, the key target
// (under Extended the focus, which every kind with a drawFocus operation
// can take), the route of keys, wheel turns and each pass's work to the
// kinds, the focus box and the dimmed look of disabled widgets. Not
// installed.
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

// The key target: the one widget that hears the keys the event loop reads.
// Under Extended it is the focus, which presses and Tab move and which the
// widget shows with its focus mark. Under Classic it is the focused text
// box, or a widget that took the keys with a press (a list box, with a
// mouse), from that press until the next one; nothing is drawn for it.
// FocusRow is its row, 0 when no widget has it.
int16_t FocusRow();
// Whether the widget in this row can take the focus now: its kind draws a
// focus mark, presses reach it, it is enabled and the program has not
// made it take no focus (SetWidgetFocusable) nor hidden it.
bool TakesFocus(int16_t row);
// Whether the program leaves the widget in this row able to take the
// focus: neither made to take none nor hidden.
bool FocusableRow(int16_t row);
// Moves the focus to the widget in this row (0: to none), taking the mark
// off the widget that had it and drawing it on the new one; the pointer is
// shown afterwards.
void MoveFocus(int16_t row);
// The widget in this row leaves the directory (0: every widget does): a
// focus it had goes with it, nothing drawn; under Classic the keys go back
// to the focused text box when a pressed widget had taken them.
void FocusLeaves(int16_t row);
// A text box took the focus by itself (a press, its creation, Tab,
// SetFocus): it becomes the key target, and under Extended the widget that
// had the focus loses its mark.
void NoteFocus(WidgetId id);
// Classic: the widget in this row, just pressed, takes the keys until the
// next press, which gives them back to the focused text box. Nothing under
// Extended, where the press has moved the focus already.
void TakeKeysUntilNextPress(int16_t row);

// The event loop's calls into the core, which reach the kinds only through
// their records.
// A new press found this id (HitTest's answer): under Extended the widget
// takes the focus when it can (any other leaves it where it was); under
// Classic keys taken by the press before go back to the focused text box.
void PressBegins(WidgetId pressed);
// What became of one key read by the event loop.
struct RoutedKey {
  WidgetId activated = 0;  // the widget the key activated, 0 none
  bool unheard = false;    // no widget took it: the program hears it as a Key event
};
// Under Extended, Tab and Shift+Tab move the focus through the widgets
// that take it, in creation order. Any other key goes to the key target;
// one it does not take is offered to each enabled widget with a shortcut
// operation, in directory order; one nobody takes is the program's.
RoutedKey RouteKey(std::string_view key);
// A wheel turn over (x, y) goes to the enabled widget a press there would
// reach; the id it counts as activated, or 0.
WidgetId RouteWheel(int16_t x, int16_t y, int16_t notches);
// Each kind's work of every pass of the event loop.
void RunEachPass();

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
// A widget that a reaction hid while its kind was still at work on it (a
// press, a key, a wheel turn, whose posts are heard at once) may have been
// drawn on after: its area is painted again as hiding leaves it, the
// pointer as it was. Nothing for a widget shown.
void RepaintIfHidden(int16_t row);
// A disabled widget's look: every other pixel inside its bevel in the dark
// colour, so that face and caption both recede.
void DimRect(const Rect& rect);

}  // namespace sixteen
