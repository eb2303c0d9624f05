/*
 * Builds a small form, then gives the event loop a handler that writes "pressed" into label 3 and
 * returns true for id 1.
 */
#include <sixteen/sixteen.h>
using namespace sixteen;
int main(int argc, char** argv) {
  OpenSession(argc, argv);
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  Size ok = CreatePushButton(10, 10, 0, 0, "OK", 1);
  CreatePushButton(10, 10 + ok.height + 10, 0, 0, "Twin", 1);
  CreateLabel(10, 200, 300, 20, "", 3);
  SetWidgetText(3, std::string(130, 'x'));
  RunEventLoop([&](WidgetId id) { SetWidgetText(3, "pressed"); return id == 1; });
  CloseSession("exit");
}
