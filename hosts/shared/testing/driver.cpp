// The driver: the program's form function on a thread of its own, fed one
// step at a time through the headless host, and the reads the test makes
// while the program waits.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "core/overlays.h"
#include "hosts/headless/headless_host.h"
#include "hosts/shared/session/host.h"
#include "hosts/shared/testing/screens.h"
#include "platform/messages.h"
#include "sixteen/machine.h"
#include "sixteen/resources.h"
#include "sixteen/session.h"
#include "sixteen/surface.h"
#include "sixteen/testing.h"
#include "sixteen/widgets.h"
#include "sixteen/toolkit.h"
#include "sixteen/widgets.h"

namespace sixteen::testing {

namespace {

// Whose turn it is: exactly one of the test and the program runs, so the
// toolkit's state is never touched by both at once.
enum Turn : int { PROGRAM_TURN = 0, TEST_TURN = 1 };

// A handover is answered within microseconds when the other side has a
// processor of its own, so the waiting side spins briefly; then it yields,
// which lets the other side run where the two share one processor; and
// only then does it sleep.
constexpr int SPIN_ROUNDS = 128;
constexpr int YIELD_ROUNDS = 64;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

void HandTo(std::atomic<int>& turn, Turn next) {
  turn.store(next, std::memory_order_release);
  turn.notify_one();
}

void AwaitTurn(std::atomic<int>& turn, Turn mine) {
  for (int round = 0; round < SPIN_ROUNDS + YIELD_ROUNDS; ++round) {
    if (turn.load(std::memory_order_acquire) == mine) return;
    if (round < SPIN_ROUNDS) {
      Pause();
    } else {
      std::this_thread::yield();
    }
  }
  for (int seen; (seen = turn.load(std::memory_order_acquire)) != mine;) {
    turn.wait(seen, std::memory_order_acquire);
  }
}

// The program's end through EndProgram (CloseSession, a missing file),
// carried up the form function's stack instead of ending the process.
struct ProgramEnded {
  int status;
  std::string ending;
};
// The driver's end of a program that went past its budget of virtual time.
struct Stopped {};

[[noreturn]] void EndDrivenProgram(int status, std::string_view ending) {
  throw ProgramEnded{status, std::string(ending)};
}

// A start-up or picture file the program cannot run without ends it, as
// the session has it.
void StopForFile(std::string_view name, std::string_view reason) {
  ShowFileNotFound(name, reason);
  EndProgram(1, "file not found");
}

constexpr int64_t STEP_QUERIES = STEP_LIMIT_MS / HEADLESS_QUERY_MS;
constexpr int64_t CLOSE_QUERIES = CLOSE_GRACE_MS / HEADLESS_QUERY_MS;

// There is one toolkit in the process, so one driver runs a program at a
// time: the last one made, null once it is gone.
std::atomic<Driver::Run*> liveRun{nullptr};

Result Failure(std::string message) { return Result{false, std::move(message)}; }

}  // namespace

struct Driver::Run {
  FormFunction form;
  DriverOptions options;
  std::unique_ptr<Machine> machine;  // the headless host behind the budget
  std::thread program;               // runs the form function
  std::atomic<int> turn{PROGRAM_TURN};

  // Written only by whoever has the turn.
  Script pending;               // the next step's lines, parsed
  bool closing = false;         // the program is asked to end
  int64_t queries = 0;          // the program's queries since it got the turn
  int64_t budget = STEP_QUERIES;  // ... allowed before it is stopped
  std::string played;           // every step's lines so far
  bool ended = false;
  std::string ending;           // how it ended
  int status = 0;

  // On the program's thread, when its script has run out and it waits for
  // input: the test has the turn until it hands over the next step.
  bool Feed(Script& next) {
    HandTo(turn, TEST_TURN);
    AwaitTurn(turn, PROGRAM_TURN);
    queries = 0;
    if (closing) {
      budget = CLOSE_QUERIES;
      return false;
    }
    next = std::move(pending);
    return true;
  }

  // Every query of the machine is a millisecond of virtual time.
  void Query() {
    if (++queries > budget) throw Stopped{};
  }

  void RunProgram() {
    try {
      form();
      Finish(0, "returned");
    } catch (const ProgramEnded& end) {
      Finish(end.status, end.ending);
    } catch (const Stopped&) {
      // A program that does not end when closed is ended as a window ends it.
      if (closing) {
        Finish(0, "closed");
      } else {
        Finish(-1, "fault: the program did not wait for input within " +
                       std::to_string(STEP_LIMIT_MS) + " ms of virtual time");
      }
    } catch (const std::exception& fault) {
      Finish(-1, std::string("fault: the form function threw: ") + fault.what());
    } catch (...) {
      Finish(-1, "fault: the form function threw");
    }
    HandTo(turn, TEST_TURN);
  }

  void Finish(int endStatus, std::string how) {
    ended = true;
    status = endStatus;
    ending = std::move(how);
  }

  // Plays the lines as a script and waits until the program waits again.
  Result Play(const std::string& lines) {
    if (ended) return Failure("the program has ended (" + ending + ")");
    Script script;
    std::string error;
    // The reason without the script's name and line, which the step has not.
    if (!ParseScript(lines, "step", script, error)) return Failure(error.substr(error.find(": ") + 2));
    played += lines;
    // A wait's own time comes on top of the step's budget.
    budget = STEP_QUERIES;
    for (const ScriptStep& step : script.steps) {
      if (step.op == ScriptOp::Wait) budget += step.ms / HEADLESS_QUERY_MS;
    }
    pending = std::move(script);
    HandTo(turn, PROGRAM_TURN);
    AwaitTurn(turn, TEST_TURN);
    return Fault();
  }

  Result Fault() const {
    if (ended && ending.starts_with("fault")) return Failure("the program ended in a " + ending);
    return {};
  }

  // The centre of the widget, where a person would press it, found as the
  // script steps that name a widget find it.
  static Result Centre(WidgetId id, int& x, int& y) {
    std::string error;
    if (!WidgetCentre(id, x, y, error)) return Failure(error);
    return {};
  }

  static std::string Named(WidgetId id) {
    return std::to_string(id) + " (" + KindName(DirectoryRow(FindWidget(id)).kind) + ")";
  }
};

namespace {

// In 64 bits, so that a centre and any offset added to it cannot wrap: a
// point past the script's 16-bit pixels is then refused by the step, as it
// stands.
std::string Point(int64_t x, int64_t y) { return std::to_string(x) + " " + std::to_string(y); }

class BudgetMachine final : public Machine {
 public:
  BudgetMachine(Driver::Run& run, std::unique_ptr<Machine> host)
      : run_(run), host_(std::move(host)) {}

  double TimeOfDay() override {
    run_.Query();
    return host_->TimeOfDay();
  }
  uint8_t TickByte() override {
    run_.Query();
    return host_->TickByte();
  }
  std::string ReadKey() override {
    run_.Query();
    return host_->ReadKey();
  }
  void MouseInterrupt(MouseRegisters& registers) override {
    run_.Query();
    host_->MouseInterrupt(registers);
  }
  bool QuitRequested() override { return host_->QuitRequested(); }
  bool TakeWheelTurn(WheelTurn& turn) override { return host_->TakeWheelTurn(turn); }

 private:
  Driver::Run& run_;
  std::unique_ptr<Machine> host_;
};

}  // namespace

Driver::Driver(FormFunction form, DriverOptions options) : run_(std::make_unique<Run>()) {
  // A driver whose program has ended may still be in scope: its program's
  // thread is done, so the new one takes the toolkit over.
  if (Run* live = liveRun.load(); live != nullptr) {
    if (!live->ended) {
      PrintMessage("sixteen::testing::Driver: a second driver while one's program is running");
      std::abort();
    }
    live->program.join();
  }
  liveRun.store(run_.get());
  run_->form = std::move(form);
  run_->options = std::move(options);
  ResetToolkit();
  SeedRandom(0);  // as at program start
  Run& run = *run_;
  run.machine = std::make_unique<BudgetMachine>(
      run, CreateHeadlessHost(Script{}, false, HeadlessFiles{},
                              [&run](Script& next) { return run.Feed(next); },
                              WidgetLookup{WidgetCentre, WidgetUnder, IsTextBox, FocusedBox}));
  InstallMachine(run.machine.get());
  InstallProgramEnding(EndDrivenProgram);
  SetFileFailureHandler(StopForFile);
  run.program = std::thread([&run] { run.RunProgram(); });
  AwaitTurn(run.turn, TEST_TURN);
}

Driver::~Driver() {
  // One that a newer driver took over from has nothing left to end.
  if (liveRun.load() != run_.get()) return;
  Close();
  run_->program.join();
  InstallMachine(nullptr);
  InstallProgramEnding(nullptr);
  SetFileFailureHandler(nullptr);
  liveRun.store(nullptr);
}

Result Driver::Click(WidgetId id) {
  int x = 0, y = 0;
  if (Result centre = run_->Centre(id, x, y); !centre) return centre;
  return run_->Play("click " + Point(x, y) + "\n");
}

Result Driver::ClickAt(int x, int y) {
  if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) {
    return Failure("the point (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the screen");
  }
  return run_->Play("click " + Point(x, y) + "\n");
}

Result Driver::Type(WidgetId id, std::string_view text) {
  if (text.find('\n') != std::string_view::npos) {
    return Failure("a text to type is one line; Key(\"Enter\") presses Enter");
  }
  // While a box is up the form beneath is out of reach: the id is a part
  // of the box, the dialog's field, whose press gives it the keys.
  const bool intoBox = TopOverlay() != nullptr;
  const int16_t row = FindWidget(id);
  if (!intoBox && row != 0 && !KindOf(DirectoryRow(row).kind).takesTyping) {
    return Failure("widget " + Run::Named(id) + " is no text box");
  }
  if (Result click = Click(id); !click) return click;
  if (!intoBox && Focused() != id) {
    return Failure("text box " + std::to_string(id) + " did not take the focus");
  }
  if (text.empty()) return {};
  std::string line = "type \"";
  for (const char c : text) {
    if (c == '"' || c == '\\') line += '\\';
    line += c;
  }
  return run_->Play(line + "\"\n");
}

Result Driver::Key(std::string_view name) {
  if (name.find('\n') != std::string_view::npos) return Failure("a key's name is one line");
  return run_->Play("key " + std::string(name) + "\n");
}

Result Driver::Drag(WidgetId id, int dx, int dy) {
  int x = 0, y = 0;
  if (Result centre = run_->Centre(id, x, y); !centre) return centre;
  return run_->Play("move " + Point(x, y) + "\ndown\nmove " +
                    Point(int64_t{x} + dx, int64_t{y} + dy) + "\nup\n");
}

Result Driver::Wheel(WidgetId id, int notches) {
  int x = 0, y = 0;
  if (Result centre = run_->Centre(id, x, y); !centre) return centre;
  return run_->Play("wheel " + Point(x, y) + " " + std::to_string(notches) + "\n");
}

Result Driver::Wait(int ms) { return run_->Play("wait " + std::to_string(ms) + "\n"); }

Result Driver::Close() {
  Run& run = *run_;
  if (!run.ended) {
    run.closing = true;
    HandTo(run.turn, PROGRAM_TURN);
    AwaitTurn(run.turn, TEST_TURN);
  }
  return run.Fault();
}

std::string Driver::Text(WidgetId id) const { return GetWidgetText(id); }

int16_t Driver::State(WidgetId id) const { return GetWidgetState(id); }

WidgetId Driver::Focused() const { return FocusedWidget(); }

sixteen::Rect Driver::Rect(WidgetId id) const { return WidgetRect(FindWidget(id)); }

bool Driver::Exists(WidgetId id) const { return FindWidget(id) != 0; }

std::string Driver::StateDump() const {
  return run_->ended ? ComposeStateDump(run_->ending, run_->status) : ComposeStateDump("running", 0);
}

bool Driver::Ended() const { return run_->ended; }

std::string Driver::Ending() const { return run_->ending; }

int Driver::Status() const { return run_->status; }

std::string Driver::PlayedScript() const { return run_->played; }

Result Driver::ExpectScreen(std::string_view name) const {
  std::string message;
  if (CheckScreen(run_->options, std::string(name), message)) return {};
  return Failure(message);
}

}  // namespace sixteen::testing
