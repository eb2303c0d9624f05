// The demonstration's entry: start-up, the form, the event loop, shutdown.
#include "app/demo.h"
#include "sixteen/sixteen.h"

int main(int argc, char** argv) {
  using namespace sixteen;
  OpenSession(argc, argv);
  StartUp();
  BuildForm();
  const LoopEnd end = RunEventLoop(React);
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}
