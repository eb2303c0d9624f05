// The demonstration's form, built in 32 steps, and its reactions.
#include <cmath>
#include <string>

#include "app/demo.h"
#include "sixteen/machine.h"
#include "sixteen/sixteen.h"

namespace sixteen {

namespace {

// Moves the pointer by (dx, dy) from where it is now.
void NudgePointer(int16_t dx, int16_t dy) {
  // The position is read afresh on each call, so nudges add up: from (300, 200), (5, 0) asks for
  // (305, 200). The sums are made in int, hence the casts back.
  PointerState at = PointerStatus();
  PointerCall(POINTER_MOVE, static_cast<int16_t>(at.x + dx), static_cast<int16_t>(at.y + dy));
}

}  // namespace

// React switches on the ids given here and names others in its text and state calls, so an id
// changed here must change there too.
void BuildForm() {
  CreateLabel(20, 455, 600, 20, "", 499);
  CreateTextBox(200, 200, 150, 20, "", 501);
  CreateTextBox(200, 250, 150, 20, "Hello", 502);
  CreateLabel(20, 20, 200, 14, "What is your name?", 400);
  CreateTextBox(20, 40, 400, 20, "", 500);
  CreateFrame(10, 85, 140, 150);
  CreatePushButton(400, 400, 0, 0, "Bye Bye!!!", EXIT_BUTTON_ID);
  // Must follow the button's creation, since it finds the button by id. React's cases 398 and 399
  // disable and enable it later.
  DisableWidget(EXIT_BUTTON_ID);
  CreateOptionButton(350, 430, 0, 0, "Disable", 2, 398, 398);
  CreateOptionButton(500, 430, 0, 0, "Enable", 2, 0, 399);
  CreatePushButton(50, 250, 0, 0, "Transfer Data", 102);
  CreateCheckBox(500, 50, 0, 0, "Are you here?", 1, 201);
  CreateOptionButton(50, 100, 0, 0, "Here", 1, 301, 301);
  CreateOptionButton(50, 150, 0, 0, "There", 1, 0, 302);
  CreateOptionButton(50, 200, 0, 0, "Anywhere", 1, 0, 303);
  CreateLabel(200, 100, 150, 12, "Hello.", 401);
  CreateLabel(200, 150, 200, 15, "", 402);
  CreateLabel(100, 350, 200, 20, "", 403);
  CreateLabel(100, 300, 200, 20, "", 409);
  CreateScrollBar(100, 400, 200, 28, 60, 120, 1, 75, 403, "%%% Deg.", 601);
  CreateScrollBar(400, 100, 200, 30, 1, 1000, 5, 500, 402, "%%% in Bar 1", 602);
  CreateScrollBar(360, 175, 250, 19, 100, 1000, 20, 400, 402, "%%% in Bar 2", 603);
  CreateScrollBar(360, 210, 59, 20, 1, 1000, 10, 500, 402, "%%% in Bar 3", 604);
  CreateScrollBar(440, 210, 60, 20, 1, 1000, 10, 500, 402, "%%% in Bar 4", 605);
  CreateScrollBar(50, 300, 20, 100, 1, 10000, 100, 5000, 0, "%%%", 606);
  // These four stand around the Rnd button, and React moves the pointer towards the side each
  // stands on: 104, at x 430, moves it 5 to the right.
  CreatePushButton(400, 290, 30, 30, "aRRowU", 103);
  CreatePushButton(430, 320, 30, 30, "aRRowL", 104);
  CreatePushButton(400, 350, 30, 30, "aRRowD", 105);
  CreatePushButton(370, 320, 30, 30, "aRRowR", 106);
  CreatePushButton(400, 320, 30, 30, "Rnd", 107);
  CreateLabel(500, 265, 120, 20, "About?", 404);
  CreatePictureButton(500, 300, 75, 50, "About", 701);
}

// RunEventLoop calls this only when DispatchClick answered nonzero, and a true result makes it
// return LoopEnd::Exit.
bool React(WidgetId id) {
  switch (id) {
    case EXIT_BUTTON_ID:
      return true;
    case 102:
      // With "Hello" in box 502 and "Ann" in box 500, label 499 gets "Hello Ann."
      SetWidgetText(499, GetWidgetText(502) + " " + GetWidgetText(500) + ".");
      break;
    case 201:
      SetWidgetText(401, GetWidgetState(201) != 0 ? "Hello." : "Where are you?");
      break;
    case 398:
      DisableWidget(EXIT_BUTTON_ID);
      break;
    case 399:
      EnableWidget(EXIT_BUTTON_ID);
      break;
    case 103:
      NudgePointer(0, -5);
      break;
    case 104:
      NudgePointer(5, 0);
      break;
    case 105:
      NudgePointer(0, 5);
      break;
    case 106:
      NudgePointer(-5, 0);
      break;
    case 107: {
      // Two statements fix which draw is x, as C++ leaves the evaluation order of arguments open.
      double r1 = NextRandom();
      double r2 = NextRandom();
      // A draw of 0.5 gives x = floor(319.5) + 1 = 320; draws from 0 to just below 1 give 1 to
      // 639.
      PointerCall(POINTER_MOVE, static_cast<int16_t>(std::floor(r1 * 639) + 1),
                  static_cast<int16_t>(std::floor(r2 * 479) + 1));
      break;
    }
    case 701:
      SetWidgetText(404, "'About' what?");
      break;
    default:
      break;
  }
  return false;
}

}  // namespace sixteen
