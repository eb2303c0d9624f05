// The greeter's entry: the session, then the greeter's own run.
#include "greeter.h"

int main(int argc, char** argv) {
  sixteen::OpenSession(argc, argv);
  greeter::RunGreeter();
}
