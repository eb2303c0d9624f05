// The event loop every program runs once its form is built: keys to the
// widget that hears them, presses to the widgets, activations and the keys
// no widget took to the program.
#pragma once

#include <functional>

#include "sixteen/directory.h"
#include "sixteen/events.h"

namespace sixteen {

// What the program does when a widget is activated; true ends the loop.
using Reaction = std::function<bool(WidgetId id)>;
// What the program does with each event; true ends the loop.
using EventReaction = std::function<bool(const Event& event)>;

enum class LoopEnd {
  Exit,    // the reaction asked to end
  Closed,  // the host was closed: the window shut, or the script ran out
};

// Whether the program answers closes itself; off until asked for, and
// again after ResetToolkit. While off, a close (the window's button,
// Alt+F4, the window manager's delete, a script's `close`) ends the loop
// with LoopEnd::Closed at its next pass. While on, the reaction hears it
// as Event{0, EventKind::Close, 0}: true ends the loop with Closed, false
// refuses the close and the program goes on (it may first ask with a
// MessageBox). A close waits for the loop's next pass however long the
// program is busy; a second close while the first has waited unanswered
// for a second or more ends the program at once, with its final files,
// as "closed". After an answer of true the program may still draw and
// write its files until it ends; the final screenshot and state dump
// show its last screen. The form of RunEventLoop with a Reaction hears
// no Close events: its program ends at a close as without this.
void HearCloses(bool hear);

// Polls the pointer without pause. A key goes to the widget that hears the
// keys (FocusedWidget: under Classic the focused text box, as TextBoxKey
// takes it); a new left press (one per press, however long it is held)
// goes to HitTest and DispatchClick, and an activation to the reaction.
LoopEnd RunEventLoop(const Reaction& react);
// The same loop, telling the program every event: those the kinds post
// while they handle a press, a key or a wheel turn, as they post them
// (every step of a held arrow or a drag while the button is still down),
// then the activation of the press (Activated with value 0), exactly as
// the reaction above hears it, each timer's period as it passes, and each
// key that no widget took (Key, id 0, read by KeyEventName): the widget
// that hears the keys did not use it, and no menu took it as a shortcut.
// Heard during a press, the reaction may read any widget and set the
// text, state and caption of others; a removal it asks for takes effect
// when the press ends. Events waiting when the loop starts are dropped.
LoopEnd RunEventLoop(const EventReaction& react);

}  // namespace sixteen
