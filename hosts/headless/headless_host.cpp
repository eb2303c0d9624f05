// The headless host: a virtual clock that advances as the program polls,
// and input played from a script, so that every run of a script is the same.
#include "hosts/headless/headless_host.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "hosts/shared/input/close_requests.h"
#include "platform/mouse_driver.h"
#include "platform/surface_access.h"
#include "sixteen/keys.h"

namespace sixteen {

namespace {

std::optional<std::string> copiedText;

constexpr int64_t MICROS_PER_MS = 1000;
constexpr int64_t QUERY_MICROS = HEADLESS_QUERY_MS * MICROS_PER_MS;
constexpr int64_t FRAME_MICROS = HEADLESS_FRAME_MS * MICROS_PER_MS;
constexpr int64_t STILL_LIMIT_MICROS = int64_t{HEADLESS_STILL_LIMIT_MS} * MICROS_PER_MS;

// What a step waits for, beyond the program's taking in the step before.
enum class Await {
  Nothing,      // `up` and `wait`: a release ends a press at once, so a click is quick
  StillScreen,  // `shot` and `state`: the screen unchanged for a frame
  Input,        // the rest: the program waiting for input
  Loop,         // steps that look a widget up: waiting for input in its event loop
};

// fed: the end of the script hands over to the next one, whose steps are
// made from the widgets as they stand then.
Await AwaitFor(const ScriptStep* step, bool fed) {
  if (step == nullptr) return fed ? Await::Loop : Await::Input;  // else as when the window closes
  switch (step->op) {
    case ScriptOp::Up:
    case ScriptOp::Wait:
      return Await::Nothing;
    case ScriptOp::Shot:
    case ScriptOp::State:
      return Await::StillScreen;
    case ScriptOp::ToWidget:
    case ScriptOp::ToCentre:
    case ScriptOp::FocusWidget:
    case ScriptOp::CheckFocus:
    case ScriptOp::WheelWidget:
      return Await::Loop;
    default:
      return Await::Input;
  }
}

class HeadlessHost final : public Machine {
 public:
  HeadlessHost(Script script, bool keyboard, HeadlessFiles files, ScriptFeed feed,
               WidgetLookup widgets)
      : script_(std::move(script)),
        files_(files),
        feed_(std::move(feed)),
        widgets_(widgets),
        driver_(!keyboard),
        generation_(SurfaceGeneration()) {
    copiedText.reset();
  }

  double TimeOfDay() override {
    Advance();
    return Clock();
  }

  uint8_t TickByte() override {
    Advance();
    return TickByteAt(Clock());
  }

  std::string ReadKey() override {
    Advance();
    ++readsSinceQuiet_;
    ++readsSinceStep_;
    ++keyboardReads_;
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    StartQuiet();
    return key;
  }

  void MouseInterrupt(MouseRegisters& registers) override {
    Advance();
    if (registers.ax == 3 && ++statusPolls_ == pollsNeeded_) StartQuiet();
    driver_.Interrupt(registers);
  }

  bool QuitRequested() override {
    loopAsked_ = true;
    // A close waiting when the program stopped hearing closes ends it.
    if (!ended_ && closes_.Quit()) End();
    return ended_;
  }

  void SetClosesHeard(bool heard) override { closes_.SetHeard(heard); }
  bool TakeClose() override {
    if (!closes_.Take()) return false;
    StartQuiet();
    return true;
  }
  void AnswerClose(bool ends) override {
    closes_.Answered(ends);
    if (ends) End();
  }

  // Kept for the dump, where a script's test reads what was copied.
  void CopyText(std::string_view latin1) override { copiedText = std::string(latin1); }

  // Taking a turn is no query of the clock, as asking to quit is not.
  bool TakeWheelTurn(WheelTurn& turn) override {
    if (wheel_.empty()) return false;
    turn = wheel_.front();
    wheel_.pop_front();
    return true;
  }

 private:
  // Virtual seconds since the start.
  double Seconds() const { return static_cast<double>(micros_) / 1e6; }

  // Time is kept in whole microseconds so that it never drifts.
  double Clock() const {
    return std::fmod(HEADLESS_START_TIME + static_cast<double>(micros_) / 1e6, SECONDS_PER_DAY);
  }

  void Advance() {
    micros_ += QUERY_MICROS;
    const uint64_t generation = SurfaceGeneration();
    if (generation != generation_) {
      generation_ = generation;
      StartQuiet();
    }
    Play();
  }

  // Quiet is measured from the last change to the screen or the last input
  // the program took in, whichever came later: what the input starts may
  // not have been drawn yet.
  void StartQuiet() {
    quietSince_ = micros_;
    readsSinceQuiet_ = 0;
  }

  // The program has taken in the previous step: seen a mouse change in a
  // status poll, read the key, taken the wheel turn, or let the wait's time
  // pass.
  bool TakenIn() const {
    return micros_ >= due_ && keys_.empty() && WheelTakenIn() && CloseTakenIn() &&
           statusPolls_ >= pollsNeeded_;
  }

  // A close waits for the event loop of a program that hears closes; one
  // that does not come back to its loop has the next step (a second close,
  // say) played once the close has waited CLOSE_ANSWER_SECONDS.
  bool CloseTakenIn() const {
    return !closes_.Waiting() || Seconds() - closes_.AskedAt() >= CLOSE_ANSWER_SECONDS;
  }

  // The event loop takes turns between its passes; while a press is tracked
  // (or in a program that never takes them) it does not, so after
  // HEADLESS_IDLE_READ_LIMIT pointer polls the script goes on and the turns
  // wait in the queue for the program.
  bool WheelTakenIn() const {
    return wheel_.empty() || PointerPolls() - wheelQueuedAtPoll_ >= HEADLESS_IDLE_READ_LIMIT;
  }

  // The pointer's polls: the driver's status calls, or without a driver
  // the keyboard reads that the keyboard pointer's polls make, so that a
  // turn nobody takes (a message box's loop takes none) holds the script
  // only for a while in either mode.
  int64_t PointerPolls() const { return driver_.Installed() ? statusPolls_ : keyboardReads_; }

  // The program waits for input: it has polled the keyboard for a frame
  // without drawing. One that draws on every pass never does, so after
  // HEADLESS_IDLE_READ_LIMIT reads it is taken as waiting all the same.
  bool Ready(Await await) const {
    const bool still = micros_ - quietSince_ >= FRAME_MICROS;
    switch (await) {
      case Await::Nothing:
        return true;
      case Await::StillScreen:
        return still || micros_ - takenInAt_ >= STILL_LIMIT_MICROS;
      case Await::Input:
        return InputAwaited(still);
      case Await::Loop:
        return InputAwaited(still) && InLoop();
    }
    return false;
  }

  bool InputAwaited(bool still) const {
    return (still && readsSinceQuiet_ >= HEADLESS_IDLE_READS) ||
           readsSinceStep_ >= HEADLESS_IDLE_READ_LIMIT;
  }

  // A program waits for input in its event loop once the loop has asked
  // whether to quit since the step before: a program still building its
  // form (which may read the keyboard a thousand times and more, at every
  // pointer check) has widgets yet to come. A press being tracked never
  // asks, and its release may be the very step that waits; a program with
  // a loop of its own never asks either, and is taken as in its loop after
  // HEADLESS_LOOP_READ_LIMIT reads.
  bool InLoop() const {
    return loopAsked_ || driver_.Buttons() != 0 || readsSinceStep_ >= HEADLESS_LOOP_READ_LIMIT;
  }

  void Play() {
    // A step's wait for a still screen counts from when the one before
    // was taken in.
    if (!TakenIn()) takenInAt_ = micros_;
    while (!ended_ && TakenIn()) {
      const ScriptStep* step = CurrentStep(script_);
      if (step == nullptr && !script_.fault.empty()) FailWith(script_.fault);
      if (!Ready(AwaitFor(step, static_cast<bool>(feed_)))) return;
      if (step == nullptr) {
        if (feed_ && feed_(script_)) {
          typed_ = 0;
          loopAsked_ = false;
          continue;
        }
        End();
        return;
      }
      readsSinceStep_ = 0;
      loopAsked_ = false;
      Apply(*step);
      takenInAt_ = micros_;
    }
  }

  // Plays a step, or of a Type step the next character, and moves on.
  void Apply(const ScriptStep& step) {
    if (step.op == ScriptOp::Type) {
      const std::string_view words = StepWords(script_, step);
      char typed = 0;
      if (NextTyped(words, typed_, typed)) keys_.emplace_back(1, typed);
      if (typed_ >= words.size()) {
        typed_ = 0;
        StepPlayed(script_);
      }
      return;
    }
    // The step and its words stay until the next one is asked for.
    StepPlayed(script_);
    if ((step.op == ScriptOp::Down || step.op == ScriptOp::Up) && step.ofWidget && skipPress_) {
      if (step.op == ScriptOp::Up) skipPress_ = false;
      return;
    }
    switch (step.op) {
      case ScriptOp::Move:
        driver_.DeviceMovedTo(step.x, step.y);
        MouseChanged();
        break;
      case ScriptOp::Down:
        driver_.SetButtons(static_cast<int16_t>(driver_.Buttons() | step.button));
        MouseChanged();
        break;
      case ScriptOp::Up:
        driver_.SetButtons(static_cast<int16_t>(driver_.Buttons() & ~step.button));
        MouseChanged();
        break;
      case ScriptOp::Key: {
        std::string code;
        KeyCode(StepWords(script_, step), code);
        keys_.push_back(std::move(code));
        break;
      }
      case ScriptOp::Type:
        break;
      case ScriptOp::Wait:
        due_ = micros_ + step.ms * MICROS_PER_MS;
        break;
      case ScriptOp::Wheel:
        wheel_.push_back(WheelTurn{step.x, step.y, step.notches});
        wheelQueuedAtPoll_ = PointerPolls();
        break;
      case ScriptOp::Shot: {
        const std::string file(StepWords(script_, step));
        std::string error;
        if (!Write(files_.screenshot, file, error)) {
          Fail(step, "cannot write the screenshot '" + file + "': " + error);
        }
        break;
      }
      case ScriptOp::State: {
        const std::string file(StepWords(script_, step));
        std::string error;
        if (!Write(files_.state, file, error)) {
          Fail(step, "cannot write the state dump '" + file + "': " + error);
        }
        break;
      }
      case ScriptOp::Quit:
        End();
        break;
      case ScriptOp::Close:
        if (QuitsAt(closes_.Asked(Seconds()))) End();
        break;
      case ScriptOp::ToWidget:
        // A press already on the widget stays where it is, so that a
        // recorded click replays where it was made.
        if (Under(step) != step.id) MoveTo(Centre(step));
        break;
      case ScriptOp::ToCentre:
        MoveTo(Centre(step));
        break;
      case ScriptOp::FocusWidget: {
        std::string error;
        if (widgets_.textBox == nullptr) Fail(step, NO_LOOKUP);
        if (!widgets_.textBox(step.id, error)) Fail(step, error);
        // A box with the focus already is not clicked again, which would
        // move the pointer for nothing.
        if (widgets_.focused() == step.id) {
          skipPress_ = true;
        } else {
          MoveTo(Centre(step));
        }
        break;
      }
      case ScriptOp::CheckFocus:
        if (widgets_.focused() != step.id) {
          Fail(step, "text box " + std::to_string(step.id) + " did not take the focus");
        }
        break;
      case ScriptOp::MoveBy:
        driver_.DeviceMovedTo(located_.x + step.x, located_.y + step.y);
        MouseChanged();
        break;
      case ScriptOp::WheelWidget: {
        const Point at = Centre(step);
        wheel_.push_back(WheelTurn{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y), step.notches});
        wheelQueuedAtPoll_ = PointerPolls();
        break;
      }
    }
  }

  struct Point {
    int x = 0;
    int y = 0;
  };

  static constexpr const char* NO_LOOKUP = "this run cannot find widgets";

  // The widget's centre now; a widget that is not there fails the script.
  Point Centre(const ScriptStep& step) {
    if (widgets_.centre == nullptr) Fail(step, NO_LOOKUP);
    Point at;
    std::string error;
    if (!widgets_.centre(step.id, at.x, at.y, error)) Fail(step, error);
    return at;
  }

  int16_t Under(const ScriptStep& step) {
    if (widgets_.under == nullptr) Fail(step, NO_LOOKUP);
    return widgets_.under(driver_.X(), driver_.Y());
  }

  void MoveTo(Point at) {
    located_ = at;
    driver_.DeviceMovedTo(at.x, at.y);
    MouseChanged();
  }

  static bool Write(StepFileWriter writer, const std::string& path, std::string& error) {
    if (writer == nullptr) {
      error = "this run writes no files";
      return false;
    }
    return writer(path, error);
  }

  // Without a driver nobody polls it, so nothing is waited for.
  void MouseChanged() {
    if (driver_.Installed()) pollsNeeded_ = statusPolls_ + 1;
  }

  // As when a window is closed: the buttons come up and the program is
  // asked to end.
  void End() {
    ended_ = true;
    driver_.SetButtons(0);
  }

  [[noreturn]] void Fail(const ScriptStep& step, const std::string& reason) {
    FailWith(script_.name + ":" + std::to_string(StepLine(script_, step)) + ": " + reason);
  }

  // A compiler's location line, which editors and tools read as it stands:
  // the one kind of message without the program's name.
  [[noreturn]] static void FailWith(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    EndProgram(2, "script failed");
  }

  Script script_;
  HeadlessFiles files_;
  ScriptFeed feed_;                // the scripts after this one, if any
  WidgetLookup widgets_;           // finds the widgets that steps name
  Point located_;                  // where the last widget step moved the mouse
  bool skipPress_ = false;         // the focus is there already: the widget press is left out
  MouseDriver driver_;
  std::size_t typed_ = 0;          // of a Type step, where its next character is
  int64_t micros_ = 0;             // virtual time since the start
  int64_t due_ = 0;                // a wait holds the next step until then
  int64_t statusPolls_ = 0;        // status calls (function 3) the driver answered
  int64_t pollsNeeded_ = 0;        // ... before the next step
  uint64_t generation_;            // the surface generation last seen
  int64_t quietSince_ = 0;         // virtual time of the last change or input taken in
  int64_t takenInAt_ = 0;          // when the step before was played or last seen not taken in
  int64_t readsSinceQuiet_ = 0;    // keyboard reads since then
  int64_t readsSinceStep_ = 0;     // keyboard reads since the last step was played
  std::deque<std::string> keys_;   // typed and not yet read
  std::deque<WheelTurn> wheel_;    // turned and not yet taken
  CloseRequests closes_;           // the script's closes, and the program's answers
  int64_t keyboardReads_ = 0;      // every keyboard read
  int64_t wheelQueuedAtPoll_ = 0;  // PointerPolls() when the last turn was queued
  bool ended_ = false;             // the script has ended or quit
  bool loopAsked_ = false;         // the program asked whether to quit since the last step
};

}  // namespace

const std::optional<std::string>& HeadlessCopiedText() { return copiedText; }

std::unique_ptr<Machine> CreateHeadlessHost(Script script, bool keyboard, HeadlessFiles files,
                                            ScriptFeed feed, WidgetLookup widgets) {
  return std::make_unique<HeadlessHost>(std::move(script), keyboard, files, std::move(feed),
                                        widgets);
}

}  // namespace sixteen
