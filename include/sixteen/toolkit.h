// The whole toolkit at once.
#pragma once

namespace sixteen {

// Installs the kinds table and brings every area back to its start: no
// widgets, the pointer reset with the built-in shape, no markers loaded,
// every pixel and colour register 0, the Classic interaction. Defined
// with the kinds table, above every kind's folder.
void ResetToolkit();

// How the widgets answer the user. Classic, the default, is the toolkit as
// it always was; Extended adds a caret and scrolling to text boxes, a
// keyboard focus for every control, dimmed disabled widgets, round option
// markers and a pointer that stays visible through held presses. Set it
// before the form is built: widgets drawn before keep their look.
enum class Interaction : unsigned char { Classic, Extended };
void SetInteraction(Interaction interaction);
Interaction CurrentInteraction();

}  // namespace sixteen
