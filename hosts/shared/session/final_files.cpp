// The end of a program on the desktop, with the final screenshot and state
// dump the options ask for.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/shared/png/whole_file.h"
#include "hosts/shared/session/host.h"
#include "sixteen/session.h"
#include "platform/messages.h"

namespace sixteen {

namespace {

struct FinalFilesState {
  HostOptions ending;                // whose files EndWithFinalFiles writes
  StateComposer composer = nullptr;  // installed by the session
};
FinalFilesState state;

}  // namespace

void InstallSessionEnding(const HostOptions& options) {
  SetEndingOptions(options);
  SetStateComposer(ComposeStateDump);
  InstallProgramEnding(EndWithFinalFiles);
}

void SetStateComposer(StateComposer composer) { state.composer = composer; }

bool WriteStateDump(const std::string& path, std::string_view ending, int status,
                    std::string& error) {
  if (state.composer == nullptr) {
    error = "no state to dump";
    return false;
  }
  return WriteWholeFile(path, state.composer(ending, status), error);
}

void SetEndingOptions(const HostOptions& options) { state.ending = options; }

void EndWithFinalFiles(int status, std::string_view ending) {
  int exitStatus = status;
  // A file the caller asked for and did not get is a failure of the run.
  std::string error;
  if (!state.ending.screenshot.empty() && !WriteScreenshot(state.ending.screenshot, error)) {
    PrintMessage("cannot write the screenshot '" + state.ending.screenshot + "': " + error);
    if (exitStatus == 0) exitStatus = 2;
  }
  if (!state.ending.state.empty() && !WriteStateDump(state.ending.state, ending, status, error)) {
    PrintMessage("cannot write the state dump '" + state.ending.state + "': " + error);
    if (exitStatus == 0) exitStatus = 2;
  }
  // The session owns the host; leaving through exit destroys it, which
  // closes the window.
  std::fflush(stdout);
  std::exit(exitStatus);
}

}  // namespace sixteen
