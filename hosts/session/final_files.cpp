// The end of a program on the desktop, with the final screenshot and state
// dump the options ask for.
#include <cstdio>
#include <cstdlib>

#include "hosts/png/whole_file.h"
#include "hosts/session/host.h"
#include "hosts/session/session.h"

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
    std::fprintf(stderr, "cannot write the screenshot '%s': %s\n", state.ending.screenshot.c_str(),
                 error.c_str());
    if (exitStatus == 0) exitStatus = 2;
  }
  if (!state.ending.state.empty() && !WriteStateDump(state.ending.state, ending, status, error)) {
    std::fprintf(stderr, "cannot write the state dump '%s': %s\n", state.ending.state.c_str(),
                 error.c_str());
    if (exitStatus == 0) exitStatus = 2;
  }
  // The session owns the host; leaving through exit destroys it, which
  // closes the window.
  std::fflush(stdout);
  std::exit(exitStatus);
}

}  // namespace sixteen
