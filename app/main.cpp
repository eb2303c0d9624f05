// The demonstration's entry: start-up, the form, the event loop, shutdown.
#include "app/demo.h"
#include "hosts/session/session.h"
#include "platform/pointer.h"

int main(int argc, char** argv) {
  using namespace sixteen;
  OpenSession(argc, argv);
  StartUp();
  BuildForm();
  LoopEnd end = RunEventLoop(React);
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}
