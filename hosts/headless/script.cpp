// The script parser of the headless host.
#include "hosts/headless/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <span>

#include "sixteen/keys.h"
#include "sixteen/machine.h"

namespace sixteen {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first blank-separated word of text.
std::string_view NextWord(std::string_view& text) {
  text = Trim(text);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  text = Trim(text);
  return word;
}

bool ParseNumber(std::string_view word, int low, int high, int& value) {
  const char* end = word.data() + word.size();
  auto [stop, fault] = std::from_chars(word.data(), end, value);
  return fault == std::errc{} && stop == end && !word.empty() && value >= low && value <= high;
}

// Parses one line into steps; false with the reason (no line number).
class LineParser {
 public:
  // The steps' words refer to line, which is line number of the script.
  LineParser(std::string_view line, uint32_t number, std::array<ScriptStep, LINE_STEPS>& steps,
             std::size_t& count)
      : line_(line), rest_(line), number_(number), steps_(steps), count_(count) {
    count_ = 0;
  }

  bool Parse(std::string& error) {
    const std::string_view command = NextWord(rest_);
    if (command == "move") return Point(ScriptOp::Move, command, error);
    if (command == "click") return Point(ScriptOp::Move, command, error) && Click();
    if (command == "down") return Button(ScriptOp::Down, command, error);
    if (command == "up") return Button(ScriptOp::Up, command, error);
    if (command == "key") return Key(error);
    if (command == "type") return Type(error);
    if (command == "wait") return Wait(error);
    if (command == "wheel") return Wheel(error);
    if (command == "shot") return File(ScriptOp::Shot, command, error);
    if (command == "state") return File(ScriptOp::State, command, error);
    if (command == "quit") return Bare(ScriptOp::Quit, command, error);
    if (command == "close") return Bare(ScriptOp::Close, command, error);
    if (command == "click-widget") return ClickWidget(error);
    if (command == "type-into") return TypeInto(error);
    if (command == "wheel-widget") return WheelWidget(error);
    if (command == "drag-widget") return DragWidget(error);
    error = "unknown command '" + std::string(command) + "'";
    return false;
  }

 private:
  // A step, which may refer to words of the line.
  ScriptStep& Add(ScriptOp op, std::string_view words = {}) {
    ScriptStep& step = steps_[count_++];
    step = ScriptStep{};
    step.op = op;
    step.line = number_;
    const std::string_view at = words.data() != nullptr ? words : line_;
    step.start = static_cast<uint32_t>(at.data() - line_.data());
    step.size = static_cast<uint32_t>(words.size());
    return step;
  }

  bool Point(ScriptOp op, std::string_view command, std::string& error) {
    int x = 0;
    int y = 0;
    if (!Coordinates(command, "X and Y", x, y, error) || !NothingMore(command, "X and Y", error)) {
      return false;
    }
    ScriptStep& step = Add(op);
    step.x = static_cast<int16_t>(x);
    step.y = static_cast<int16_t>(y);
    return true;
  }

  // The place, the command's first two words; needs names every word the
  // command takes, for the message when some are missing.
  bool Coordinates(std::string_view command, std::string_view needs, int& x, int& y,
                   std::string& error, std::string_view xName = "x", std::string_view yName = "y") {
    const std::string_view xWord = NextWord(rest_);
    const std::string_view yWord = NextWord(rest_);
    if (yWord.empty()) return Needs(command, needs, error);
    // Points off the surface are allowed: the driver holds the pointer at
    // its limits, as it does a mouse pushed past the edge.
    if (!ParseNumber(xWord, INT16_MIN, INT16_MAX, x)) {
      error = std::string(xName) + " must be a whole number, not '" + std::string(xWord) + "'";
      return false;
    }
    if (!ParseNumber(yWord, INT16_MIN, INT16_MAX, y)) {
      error = std::string(yName) + " must be a whole number, not '" + std::string(yWord) + "'";
      return false;
    }
    return true;
  }

  // The wheel turns where the mouse is; the place is given with the turn,
  // which moves nothing.
  bool Wheel(std::string& error) {
    int x = 0;
    int y = 0;
    constexpr std::string_view needs = "X, Y and N";
    if (!Coordinates("wheel", needs, x, y, error)) return false;
    int notches = 0;
    if (!Notches("wheel", needs, notches, error) || !NothingMore("wheel", needs, error)) return false;
    ScriptStep& step = Add(ScriptOp::Wheel);
    step.x = static_cast<int16_t>(x);
    step.y = static_cast<int16_t>(y);
    step.notches = static_cast<int16_t>(notches);
    return true;
  }

  bool Notches(std::string_view command, std::string_view needs, int& notches, std::string& error) {
    const std::string_view word = NextWord(rest_);
    if (word.empty()) return Needs(command, needs, error);
    if (!ParseNumber(word, -INT16_MAX, INT16_MAX, notches)) {
      error = "the notches are a whole number from -32767 to 32767, not '" + std::string(word) + "'";
      return false;
    }
    return true;
  }

  bool Click() {
    Add(ScriptOp::Down);
    Add(ScriptOp::Up);
    return true;
  }

  // The press and release of a step that names a widget.
  void WidgetPress() {
    Add(ScriptOp::Down).ofWidget = true;
    Add(ScriptOp::Up).ofWidget = true;
  }

  // The id, the command's first word. The host says whether a widget has
  // it when it plays the step.
  bool Id(std::string_view command, std::string_view needs, int16_t& id, std::string& error) {
    const std::string_view word = NextWord(rest_);
    if (word.empty()) return Needs(command, needs, error);
    int value = 0;
    if (!ParseNumber(word, 1, INT16_MAX, value)) {
      error = "the id is a whole number from 1 to 32767, not '" + std::string(word) + "'";
      return false;
    }
    id = static_cast<int16_t>(value);
    return true;
  }

  bool ClickWidget(std::string& error) {
    int16_t id = 0;
    if (!Id("click-widget", "an ID", id, error) || !NothingMore("click-widget", "an ID", error)) {
      return false;
    }
    Add(ScriptOp::ToWidget).id = id;
    WidgetPress();
    return true;
  }

  bool TypeInto(std::string& error) {
    constexpr std::string_view needs = "an ID and a text in double quotes";
    int16_t id = 0;
    if (!Id("type-into", needs, id, error)) return false;
    std::string_view words;
    if (!Quoted("type-into", needs, words, error)) return false;
    Add(ScriptOp::FocusWidget).id = id;
    WidgetPress();
    Add(ScriptOp::CheckFocus).id = id;
    Add(ScriptOp::Type, words);
    return true;
  }

  bool WheelWidget(std::string& error) {
    constexpr std::string_view needs = "an ID and N";
    int16_t id = 0;
    if (!Id("wheel-widget", needs, id, error)) return false;
    int notches = 0;
    if (!Notches("wheel-widget", needs, notches, error) || !NothingMore("wheel-widget", needs, error)) {
      return false;
    }
    ScriptStep& step = Add(ScriptOp::WheelWidget);
    step.id = id;
    step.notches = static_cast<int16_t>(notches);
    return true;
  }

  bool DragWidget(std::string& error) {
    constexpr std::string_view needs = "an ID, DX and DY";
    int16_t id = 0;
    int dx = 0;
    int dy = 0;
    if (!Id("drag-widget", needs, id, error)) return false;
    if (!Coordinates("drag-widget", needs, dx, dy, error, "dx", "dy") ||
        !NothingMore("drag-widget", needs, error)) {
      return false;
    }
    // From the centre, wherever the mouse is, so that the distance means the same.
    Add(ScriptOp::ToCentre).id = id;
    Add(ScriptOp::Down).ofWidget = true;
    ScriptStep& by = Add(ScriptOp::MoveBy);
    by.x = static_cast<int16_t>(dx);
    by.y = static_cast<int16_t>(dy);
    Add(ScriptOp::Up).ofWidget = true;
    return true;
  }

  bool Button(ScriptOp op, std::string_view command, std::string& error) {
    const std::string_view which = NextWord(rest_);
    uint8_t button = LEFT_BUTTON;
    if (which == "right") {
      button = RIGHT_BUTTON;
    } else if (!which.empty() && which != "left") {
      error = "the button is 'left' or 'right', not '" + std::string(which) + "'";
      return false;
    }
    if (!rest_.empty()) {
      error = std::string(command) + " takes at most one button: " + Unexpected();
      return false;
    }
    Add(op).button = button;
    return true;
  }

  bool Key(std::string& error) {
    const std::string_view name = NextWord(rest_);
    std::string code;
    if (name.empty()) return Needs("key", "a key name", error);
    if (!KeyCode(name, code)) {
      error = "unknown key '" + std::string(name) + "'";
      return false;
    }
    if (!NothingMore("key", "a key name", error)) return false;
    Add(ScriptOp::Key, name);
    return true;
  }

  bool Type(std::string& error) {
    constexpr std::string_view needs = "a text in double quotes";
    std::string_view words;
    if (!Quoted("type", needs, words, error)) return false;
    Add(ScriptOp::Type, words);
    return true;
  }

  // The text in double quotes that ends the line, as written, with its
  // backslashes: a text is typed from where it is written, not copied one
  // step per character.
  bool Quoted(std::string_view command, std::string_view needs, std::string_view& words,
              std::string& error) {
    if (rest_.empty() || rest_.front() != '"') return Needs(command, needs, error);
    std::size_t i = 1;
    for (;; ++i) {
      if (i >= rest_.size()) {
        error = "the text has no closing '\"'";
        return false;
      }
      const char c = rest_[i];
      if (c == '"') break;
      if (c == '\\') {
        if (i + 1 >= rest_.size() || (rest_[i + 1] != '"' && rest_[i + 1] != '\\')) {
          error = "only \\\" and \\\\ may follow a backslash";
          return false;
        }
        ++i;
      }
    }
    words = rest_.substr(1, i - 1);
    rest_ = Trim(rest_.substr(i + 1));
    return NothingMore(command, needs, error);
  }

  bool Wait(std::string& error) {
    constexpr std::string_view needs = "a number of milliseconds";
    const std::string_view word = NextWord(rest_);
    if (word.empty()) return Needs("wait", needs, error);
    int ms = 0;
    if (!ParseNumber(word, 0, MAX_WAIT_MS, ms)) {
      error = "the wait is a whole number of milliseconds from 0 to 86400000, not '" +
              std::string(word) + "'";
      return false;
    }
    if (!NothingMore("wait", needs, error)) return false;
    Add(ScriptOp::Wait).ms = static_cast<uint32_t>(ms);
    return true;
  }

  // The file name is the rest of the line, so it may hold blanks.
  bool File(ScriptOp op, std::string_view command, std::string& error) {
    if (rest_.empty()) return Needs(command, "a file name", error);
    Add(op, rest_);
    return true;
  }

  bool Bare(ScriptOp op, std::string_view command, std::string& error) {
    if (!rest_.empty()) {
      error = std::string(command) + " takes no arguments: " + Unexpected();
      return false;
    }
    Add(op);
    return true;
  }

  // A line that stops short says what its command needs.
  static bool Needs(std::string_view command, std::string_view needs, std::string& error) {
    error = std::string(command) + " needs " + std::string(needs);
    return false;
  }

  // So does one that goes on past it, and what was too much.
  bool NothingMore(std::string_view command, std::string_view needs, std::string& error) {
    if (rest_.empty()) return true;
    error = std::string(command) + " needs only " + std::string(needs) + ": " + Unexpected();
    return false;
  }

  std::string Unexpected() const {
    return "unexpected '" + std::string(rest_) + "' at the end of the line";
  }

  std::string_view line_;
  std::string_view rest_;
  uint32_t number_;
  std::array<ScriptStep, LINE_STEPS>& steps_;
  std::size_t& count_;
};

// A file is read this much at a time; the script holds one piece and the
// line it has reached.
constexpr std::size_t PIECE_BYTES = 64 * 1024;

// The next line of the script, without its line ending, into script.line;
// false at the end of the script, or with error set when the file could
// not be read.
bool TakeLine(Script& script, std::string& error) {
  for (;;) {
    const std::size_t end = script.pieces.find('\n', script.taken);
    if (end != std::string::npos || script.lastPiece) {
      if (script.taken >= script.pieces.size()) return false;
      const std::size_t stop = end == std::string::npos ? script.pieces.size() : end;
      script.line.assign(script.pieces, script.taken, stop - script.taken);
      script.taken = end == std::string::npos ? stop : end + 1;
      ++script.lineNumber;
      return true;
    }
    // Only the part of a line not yet ended is kept for the next piece.
    script.pieces.erase(0, script.taken);
    script.taken = 0;
    const std::size_t held = script.pieces.size();
    script.pieces.resize(held + PIECE_BYTES);
    std::size_t got = 0;
    const FileReading reading =
        ReadOutsidePiece(script.file, std::span<char>(script.pieces).subspan(held), got);
    script.pieces.resize(held + got);
    if (!reading) {
      error = script.name + ": " + reading.reason;
      return false;
    }
    script.lastPiece = got == 0;
  }
}

// Reads on to the next line that holds a command and parses it into the
// script's steps; false at the end, or with error set on a line that
// cannot be read.
bool TakeCommandLine(Script& script, std::string& error) {
  script.stepCount = 0;
  script.nextStep = 0;
  while (TakeLine(script, error)) {
    // Carriage returns end a line as blanks do, wherever they stand among
    // its trailing blanks, so that no word can end in one.
    std::string_view line = script.line;
    while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    std::string reason;
    if (!LineParser(line, script.lineNumber, script.steps, script.stepCount).Parse(reason)) {
      error = script.name + ":" + std::to_string(script.lineNumber) + ": " + reason;
      return false;
    }
    // The steps' words are counted from the line as the script holds it.
    const auto offset = static_cast<uint32_t>(line.data() - script.line.data());
    for (std::size_t i = 0; i < script.stepCount; ++i) script.steps[i].start += offset;
    return true;
  }
  return false;
}

// Back to the first line, nothing read of it.
bool Rewind(Script& script, std::string& error) {
  script.taken = 0;
  script.lineNumber = 0;
  script.stepCount = 0;
  script.nextStep = 0;
  script.line.clear();
  if (script.file.fd < 0) return true;
  script.pieces.clear();
  script.lastPiece = false;
  if (const FileReading reading = RewindOutsideFile(script.file); !reading) {
    error = script.name + ": " + reading.reason;
    return false;
  }
  return true;
}

// Reads the whole script once, keeping no steps, so that a malformed line
// anywhere stops the run before the program starts; then back to its start.
bool CheckAndRewind(Script& script, std::string& error) {
  error.clear();
  while (TakeCommandLine(script, error)) {
  }
  if (error.empty() && Rewind(script, error)) return true;
  script = Script{};
  return false;
}

}  // namespace

bool ParseScript(std::string text, std::string_view name, Script& script, std::string& error) {
  script = Script{};
  script.name = std::string(name);
  script.pieces = std::move(text);
  if (CheckAndRewind(script, error)) return true;
  script.name = std::string(name);
  return false;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
  script = Script{};
  script.name = path;
  if (const FileReading reading = OpenOutsideFile(path, SCRIPT_FILE_LIMIT, script.file); !reading) {
    error = path + ": " + reading.reason;
    script = Script{};
    script.name = path;
    return false;
  }
  script.lastPiece = false;
  if (CheckAndRewind(script, error)) return true;
  script.name = path;
  return false;
}

const ScriptStep* CurrentStep(Script& script) {
  while (script.nextStep >= script.stepCount) {
    if (!script.fault.empty()) return nullptr;
    std::string error;
    if (!TakeCommandLine(script, error)) {
      script.fault = error;
      return nullptr;
    }
  }
  return &script.steps[script.nextStep];
}

void StepPlayed(Script& script) {
  if (script.nextStep < script.stepCount) ++script.nextStep;
}

std::string_view StepWords(const Script& script, const ScriptStep& step) {
  return std::string_view(script.line).substr(step.start, step.size);
}

int StepLine(const Script&, const ScriptStep& step) { return static_cast<int>(step.line); }

bool NextTyped(std::string_view words, std::size_t& at, char& typed) {
  if (at >= words.size()) return false;
  // The parser let a backslash through only before a quote or a backslash.
  if (words[at] == '\\' && at + 1 < words.size()) ++at;
  typed = words[at++];
  return true;
}

std::string TypedText(std::string_view words) {
  std::string typed;
  std::size_t at = 0;
  char c = 0;
  while (NextTyped(words, at, c)) typed += c;
  return typed;
}

}  // namespace sixteen
