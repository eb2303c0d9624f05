#include "platform/messages.h"

#include <cstdio>
#include <string>

namespace sixteen {

namespace {

struct MessageState {
  std::string program = "sixteen";  // what every message begins with
};
MessageState state;

}  // namespace

void SetProgramName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // A program started with an empty argv[0] still says which toolkit spoke.
  state.program = name.empty() ? "sixteen" : std::string(name);
}

std::string_view ProgramName() { return state.program; }

void PrintMessage(std::string_view text) {
  // One write for the whole line, so that lines of two programs sharing a
  // terminal do not mix.
  std::string line = state.program;
  line += ": ";
  line += text;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace sixteen
