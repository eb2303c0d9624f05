// The demonstration's form, built in 32 steps, and its reactions.
#include <cmath>
#include <string>

#include "app/demo.h"
#include "controls/controls.h"
#include "core/widgets.h"
#include "platform/machine.h"
#include "platform/pointer.h"
#include "scrollbar/scrollbar.h"
#include "textbox/textbox.h"

namespace sixteen {

namespace {

// Creation operations take their geometry by reference; the form's fixed
// numbers go through these so automatic sizes have somewhere to land.
void Label(int16_t x, int16_t y, int16_t w, int16_t h, std::string_view text, WidgetId id) {
  CreateLabel(x, y, w, h, text, id);
}
void TextBox(int16_t x, int16_t y, int16_t w, int16_t h, std::string_view text, WidgetId id) {
  CreateTextBox(x, y, w, h, text, id);
}
void Button(int16_t x, int16_t y, int16_t w, int16_t h, std::string_view caption, WidgetId id) {
  CreatePushButton(x, y, w, h, caption, id);
}
void Option(int16_t x, int16_t y, std::string_view caption, int16_t group, WidgetId initial,
            WidgetId id) {
  int16_t w = 0, h = 0;
  CreateOptionButton(x, y, w, h, caption, group, initial, id);
}

// Moves the pointer by (dx, dy) from where it is now.
void NudgePointer(int16_t dx, int16_t dy) {
  PointerState at = PointerStatus();
  PointerCall(POINTER_MOVE, static_cast<int16_t>(at.x + dx), static_cast<int16_t>(at.y + dy));
}

}  // namespace

void BuildForm() {
  Label(20, 455, 600, 20, "", 499);
  TextBox(200, 200, 150, 20, "", 501);
  TextBox(200, 250, 150, 20, "Hello", 502);
  Label(20, 20, 200, 14, "What is your name?", 400);
  TextBox(20, 40, 400, 20, "", 500);
  CreateFrame(10, 85, 140, 150);
  Button(400, 400, 0, 0, "Bye Bye!!!", EXIT_BUTTON_ID);
  DisableWidget(EXIT_BUTTON_ID);
  Option(350, 430, "Disable", 2, 398, 398);
  Option(500, 430, "Enable", 2, 0, 399);
  Button(50, 250, 0, 0, "Transfer Data", 102);
  {
    int16_t x = 500, y = 50, w = 0, h = 0;
    CreateCheckBox(x, y, w, h, "Are you here?", 1, 201);
  }
  Option(50, 100, "Here", 1, 301, 301);
  Option(50, 150, "There", 1, 0, 302);
  Option(50, 200, "Anywhere", 1, 0, 303);
  Label(200, 100, 150, 12, "Hello.", 401);
  Label(200, 150, 200, 15, "", 402);
  Label(100, 350, 200, 20, "", 403);
  Label(100, 300, 200, 20, "", 409);
  CreateScrollBar(100, 400, 200, 28, 60, 120, 1, 75, 403, "%%% Deg.", 601);
  CreateScrollBar(400, 100, 200, 30, 1, 1000, 5, 500, 402, "%%% in Bar 1", 602);
  CreateScrollBar(360, 175, 250, 19, 100, 1000, 20, 400, 402, "%%% in Bar 2", 603);
  CreateScrollBar(360, 210, 59, 20, 1, 1000, 10, 500, 402, "%%% in Bar 3", 604);
  CreateScrollBar(440, 210, 60, 20, 1, 1000, 10, 500, 402, "%%% in Bar 4", 605);
  CreateScrollBar(50, 300, 20, 100, 1, 10000, 100, 5000, 0, "%%%", 606);
  Button(400, 290, 30, 30, "aRRowU", 103);
  Button(430, 320, 30, 30, "aRRowL", 104);
  Button(400, 350, 30, 30, "aRRowD", 105);
  Button(370, 320, 30, 30, "aRRowR", 106);
  Button(400, 320, 30, 30, "Rnd", 107);
  Label(500, 265, 120, 20, "About?", 404);
  CreatePictureButton(500, 300, 75, 50, "About", 701);
}

bool React(WidgetId id) {
  switch (id) {
    case EXIT_BUTTON_ID:
      return true;
    case 102:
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
      double r1 = NextRandom();
      double r2 = NextRandom();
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
