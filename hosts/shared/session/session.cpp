// The session: the options read, the host made and installed, and the end
// of the program with its final files.
#include "sixteen/session.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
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
    host_->MouseInterrupt(registers);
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
};
SessionState state;

// A start-up or picture file the program cannot run without ends it.
void StopForFile(std::string_view name, std::string_view reason) {
  ShowFileNotFound(name, reason);
  EndProgram(1, "file not found");
}

// Names the program, reads the options and, unless they only ask for the
// help, the version or are wrong, installs the host. False when the help
// was printed and the program should go on to print its own.
bool Open(int argc, const char* const* argv, std::string_view title, std::vector<int>* kept) {
  SetProgramName(argc > 0 && argv[0] != nullptr ? argv[0] : "");
  const std::string program(ProgramName());
  HostOptions options;
  std::string message;
  const OptionsOutcome outcome = kept != nullptr
                                     ? ParseHostOptions(argc, argv, options, message, *kept)
                                     : ParseHostOptions(argc, argv, options, message);
  switch (outcome) {
    case OptionsOutcome::Help:
      std::fputs(HostUsage(program).c_str(), stdout);
      if (kept != nullptr) {
        std::fflush(stdout);
        return false;
      }
      std::exit(0);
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
  // Every kind of widget is known before the program creates one.
  InstallKinds();
  if (options.extended) SetInteraction(Interaction::Extended);
#ifndef __EMSCRIPTEN__
  // Found now rather than after the whole run has played.
  if (!CheckOutputFiles(options, message)) {
    PrintMessage(message);
    std::exit(2);
  }
#endif
  // The ending first, so that a host that cannot be made still leaves the
  // files asked for; the signals before the host, whose libraries leave a
  // handler already there alone.
  InstallSessionEnding(options);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, OnEndingSignal);
  state.machine = std::make_unique<SessionMachine>(CreateHost(options, title));
  InstallMachine(state.machine.get());
  SetFileFailureHandler(StopForFile);
  return true;
}

}  // namespace

void OpenSession(int argc, const char* const* argv, std::string_view title) {
  Open(argc, argv, title, nullptr);
}

bool OpenSession(int& argc, char** argv, std::string_view title, SessionArguments) {
  std::vector<int> kept;
  const bool opened = Open(argc, argv, title, &kept);
  // The program's arguments close up behind its name, in their order.
  int to = 1;
  for (const int from : kept) argv[to++] = argv[from];
  if (argc > 0) {
    argc = to;
    argv[argc] = nullptr;
  }
  return opened;
}

void CloseSession(std::string_view ending) { EndProgram(0, ending); }

}  // namespace sixteen
