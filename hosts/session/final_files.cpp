// The end of a program on the desktop, with the final screenshot and state
// dump the options ask for.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>

#include "hosts/session/host.h"
#include "hosts/session/session.h"
#include "platform/messages.h"

namespace sixteen {

namespace {

struct FinalFilesState {
  HostOptions ending;                // whose files EndWithFinalFiles writes
  StateComposer composer = nullptr;  // installed by the session
};
FinalFilesState state;

// The message for a final file not written, with the system's reason when
// the failed call left one.
std::string FailedWrite(std::string_view what, const std::string& path) {
  const int reason = errno;
  std::string message = "cannot write the " + std::string(what) + " '" + path + "'";
  if (reason != 0) message += std::string(": ") + std::strerror(reason);
  return message;
}

}  // namespace

void InstallSessionEnding(const HostOptions& options) {
  SetEndingOptions(options);
  SetStateComposer(ComposeStateDump);
  InstallProgramEnding(EndWithFinalFiles);
}

void SetStateComposer(StateComposer composer) { state.composer = composer; }

bool WriteStateDump(const std::string& path, std::string_view ending, int status) {
  if (state.composer == nullptr) return false;
  const std::string dump = state.composer(ending, status);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << dump;
  file.close();
  return !file.fail();
}

void SetEndingOptions(const HostOptions& options) { state.ending = options; }

void EndWithFinalFiles(int status, std::string_view ending) {
  int exitStatus = status;
  // A file the caller asked for and did not get is a failure of the run.
  errno = 0;
  if (!state.ending.screenshot.empty() && !WriteScreenshot(state.ending.screenshot)) {
    PrintMessage(FailedWrite("screenshot", state.ending.screenshot));
    if (exitStatus == 0) exitStatus = 2;
  }
  errno = 0;
  if (!state.ending.state.empty() && !WriteStateDump(state.ending.state, ending, status)) {
    PrintMessage(FailedWrite("state dump", state.ending.state));
    if (exitStatus == 0) exitStatus = 2;
  }
  // The session owns the host; leaving through exit destroys it, which
  // closes the window.
  std::fflush(stdout);
  std::exit(exitStatus);
}

}  // namespace sixteen
