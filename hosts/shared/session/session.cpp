// The session: the options read, the host made and installed, and the end
// of the program with its final files.
#include "sixteen/session.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "sixteen/toolkit.h"
#include "hosts/shared/input/input.h"
#include "hosts/shared/session/host.h"
#include "sixteen/machine.h"
#include "platform/messages.h"
#include "sixteen/resources.h"
#include "toolkit/kinds.h"
#include "sixteen/version.h"

namespace sixteen {

namespace {

// The signal that asked the program to end, 0 for none; set by the signal
// handler, so of a type a handler may set.
volatile std::sig_atomic_t endingSignal = 0;

void OnEndingSignal(int signal) { endingSignal = signal; }

// The host as the toolkit sees it. A signal asking the program to end is
// acted on at the next query of the machine, which comes soon whatever the
// program does (it polls), and there the ending may write its files. Keys
// that the toolkit reads where it drops them wait for the event loop's
// poll (KeyHandOver), whatever the host.
class SessionMachine final : public Machine {
 public:
  explicit SessionMachine(std::unique_ptr<Machine> host) : host_(std::move(host)) {}

  double TimeOfDay() override {
    Check();
    keys_.OtherQuery();
    return host_->TimeOfDay();
  }
  uint8_t TickByte() override {
    Check();
    keys_.OtherQuery();
    return host_->TickByte();
  }
  std::string ReadKey() override {
    Check();
    return keys_.Read(host_->ReadKey());
  }
  void MouseInterrupt(MouseRegisters& registers) override {
    Check();
    keys_.OtherQuery();
    const bool status = registers.ax == 3;
    const bool reset = registers.ax == 0;
    host_->MouseInterrupt(registers);
    if (status) keys_.StatusPolled(registers.bx);
    // The reset's answer fixes the pointer's mode for the run, as the
    // toolkit takes it: without a driver the keyboard moves the pointer.
    if (reset) keys_.PointerByKeyboard(registers.ax == 0);
  }
  bool QuitRequested() override {
    Check();
    const bool quit = host_->QuitRequested();
    if (!quit) keys_.QuitAsked();
    return quit;
  }
  bool TakeWheelTurn(WheelTurn& turn) override {
    Check();
    const bool taken = host_->TakeWheelTurn(turn);
    keys_.WheelAsked(taken);
    return taken;
  }
  void SetClosesHeard(bool heard) override { host_->SetClosesHeard(heard); }
  bool TakeClose() override {
    Check();
    return host_->TakeClose();
  }
  void AnswerClose(bool ends) override { host_->AnswerClose(ends); }
  void CopyText(std::string_view latin1) override { host_->CopyText(latin1); }

 private:
  static void Check() {
    if (endingSignal != 0) EndProgram(SIGNAL_STATUS_BASE + endingSignal, "terminated");
  }

  std::unique_ptr<Machine> host_;
  KeyHandOver keys_;
};

struct SessionState {
  // Lives until the process exits, which closes the window.
  std::unique_ptr<Machine> machine;
  // TakeSessionOptions's, for OpenSessionHost.
  std::optional<HostOptions> taken;
};
SessionState state;

// A start-up or picture file the program cannot run without ends it.
void StopForFile(std::string_view name, std::string_view reason) {
  ShowFileNotFound(name, reason);
  EndProgram(1, "file not found");
}

// What --help does: the strict form prints the whole help and ends the
// program; the keeping forms come back to the program, which prints its
// own options after the toolkit's (OpenSession), or has handed them over
// (TakeSessionOptions).
enum class HelpEnd { Exit, ProgramPrintsItsOwn, ProgramsOwnGiven };

// The rest of the help, printed as the program ends, so that it follows
// the options the program printed after the toolkit's.
void PrintUsageFooter() { std::fputs(HostUsageFooter().c_str(), stdout); }

// Names the program and reads the options; the version and a wrong option
// end the program here, and so does the help in the strict form. False
// when the help was printed and the program is to end.
bool ReadOptions(int argc, const char* const* argv, std::vector<int>* kept, HelpEnd help,
                 std::string_view programOptions, HostOptions& options) {
  SetProgramName(argc > 0 && argv[0] != nullptr ? argv[0] : "");
  const std::string program(ProgramName());
  std::string message;
  const OptionsOutcome outcome = kept != nullptr
                                     ? ParseHostOptions(argc, argv, options, message, *kept)
                                     : ParseHostOptions(argc, argv, options, message);
  switch (outcome) {
    case OptionsOutcome::Help:
      switch (help) {
        case HelpEnd::Exit:
          std::fputs(HostUsage(program).c_str(), stdout);
          std::exit(0);
        case HelpEnd::ProgramPrintsItsOwn:
          std::fputs(HostOptionsText(program).c_str(), stdout);
          std::atexit(PrintUsageFooter);
          break;
        case HelpEnd::ProgramsOwnGiven:
          std::fputs(HostUsage(program, programOptions).c_str(), stdout);
          break;
      }
      std::fflush(stdout);
      return false;
    case OptionsOutcome::Version:
      std::printf("%s (Sixteen) %.*s\n", program.c_str(), static_cast<int>(VERSION.size()),
                  VERSION.data());
      std::exit(0);
    case OptionsOutcome::Invalid:
      PrintMessage(message);
      std::fprintf(stderr, "Try '%s --help'.\n", program.c_str());
      std::exit(2);
    case OptionsOutcome::Run:
      break;
  }
#ifndef __EMSCRIPTEN__
  // Found now rather than after the whole run has played.
  if (!CheckOutputFiles(options, message)) {
    PrintMessage(message);
    std::exit(2);
  }
#endif
  return true;
}

// Installs the host the options ask for.
void OpenHost(const HostOptions& options, std::string_view title) {
  // Every kind of widget is known before the program creates one.
  InstallKinds();
  if (options.extended) SetInteraction(Interaction::Extended);
  // The ending first, so that a host that cannot be made still leaves the
  // files asked for; the signals before the host, whose libraries leave a
  // handler already there alone.
  InstallSessionEnding(options);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, OnEndingSignal);
  state.machine = std::make_unique<SessionMachine>(CreateHost(options, title));
  InstallMachine(state.machine.get());
  SetFileFailureHandler(StopForFile);
}

// The program's arguments close up behind its name, in their order.
void CloseUp(int& argc, char** argv, const std::vector<int>& kept) {
  int to = 1;
  for (const int from : kept) argv[to++] = argv[from];
  if (argc > 0) {
    argc = to;
    argv[argc] = nullptr;
  }
}

}  // namespace

void OpenSession(int argc, const char* const* argv, std::string_view title) {
  HostOptions options;
  ReadOptions(argc, argv, nullptr, HelpEnd::Exit, "", options);
  OpenHost(options, title);
}

bool OpenSession(int& argc, char** argv, std::string_view title, SessionArguments) {
  std::vector<int> kept;
  HostOptions options;
  const bool run = ReadOptions(argc, argv, &kept, HelpEnd::ProgramPrintsItsOwn, "", options);
  if (run) OpenHost(options, title);
  CloseUp(argc, argv, kept);
  return run;
}

bool TakeSessionOptions(int& argc, char** argv, std::string_view programOptions) {
  std::vector<int> kept;
  HostOptions options;
  const bool run = ReadOptions(argc, argv, &kept, HelpEnd::ProgramsOwnGiven, programOptions, options);
  if (run) state.taken = options;
  CloseUp(argc, argv, kept);
  return run;
}

void OpenSessionHost(std::string_view title) {
  if (state.machine != nullptr) {
    PrintMessage("OpenSessionHost: the session is open already; nothing is done");
    return;
  }
  if (!state.taken) {
    PrintMessage("OpenSessionHost: called before TakeSessionOptions; nothing is done");
    return;
  }
  OpenHost(*state.taken, title);
}

void CloseSession(std::string_view ending) { EndProgram(0, ending); }

}  // namespace sixteen
