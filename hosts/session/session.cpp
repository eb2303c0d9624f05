// The session: the options read, the host made and installed, and the end
// of the program with its final files.
#include "hosts/session/session.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "hosts/session/host.h"
#include "platform/machine.h"
#include "platform/resources.h"
#include "sixteen/version.h"

namespace sixteen {

namespace {

struct SessionState {
  // Lives until the process exits, which closes the window.
  std::unique_ptr<Machine> host;
};
SessionState state;

std::string_view ProgramName(int argc, const char* const* argv) {
  std::string_view path = argc > 0 && argv[0] != nullptr ? argv[0] : "sixteen";
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A start-up or picture file the program cannot run without ends it.
void StopForFile(std::string_view name, std::string_view reason) {
  ShowFileNotFound(name, reason);
  EndProgram(1, "file not found");
}

}  // namespace

void OpenSession(int argc, const char* const* argv, std::string_view title) {
  const std::string_view program = ProgramName(argc, argv);
  HostOptions options;
  std::string message;
  switch (ParseHostOptions(argc, argv, options, message)) {
    case OptionsOutcome::Help:
      std::fputs(HostUsage(program).c_str(), stdout);
      std::exit(0);
    case OptionsOutcome::Version:
      std::printf("%.*s (Sixteen) %.*s\n", static_cast<int>(program.size()), program.data(),
                  static_cast<int>(VERSION.size()), VERSION.data());
      std::exit(0);
    case OptionsOutcome::Invalid:
      std::fprintf(stderr, "%.*s: %s\n%s", static_cast<int>(program.size()), program.data(),
                   message.c_str(), HostUsage(program).c_str());
      std::exit(2);
    case OptionsOutcome::Run:
      break;
  }
  state.host = CreateHost(options, title);
  InstallMachine(state.host.get());
  InstallSessionEnding(options);
  SetFileFailureHandler(StopForFile);
}

bool SessionQuitRequested() { return CurrentMachine().QuitRequested(); }

void CloseSession(std::string_view ending) { EndProgram(0, ending); }

}  // namespace sixteen
