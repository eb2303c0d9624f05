// The to-do list's entry: the session, then the list's own run.
#include "todo.h"

int main(int argc, char** argv) {
  sixteen::OpenSession(argc, argv);
  todo::RunTodo("");
}
