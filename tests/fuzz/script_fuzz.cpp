// Scripts: a parsed script's steps are each within their command's rules
// and the script holds no more than the text and one line; written out
// again in the script language they parse to the same steps; a refused
// script names a line it has and keeps no steps.
#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "hosts/headless/script.h"
#include "sixteen/keys.h"

using namespace sixteen;

namespace {

// The script language for one step, as a person would write it. The steps
// of a line that names a widget are written as the line by the one step
// that knows its last word; the id comes from the line's first step.
std::string Written(const Script& script, const ScriptStep& step, int16_t& id) {
  const std::string words(StepWords(script, step));
  const std::string button = step.button == RIGHT_BUTTON ? " right" : "";
  switch (step.op) {
    case ScriptOp::Move: return "move " + std::to_string(step.x) + " " + std::to_string(step.y);
    case ScriptOp::Wheel:
      return "wheel " + std::to_string(step.x) + " " + std::to_string(step.y) + " " +
             std::to_string(step.notches);
    case ScriptOp::Down: return step.ofWidget ? "" : "down" + button;
    case ScriptOp::Up: return step.ofWidget ? "" : "up" + button;
    case ScriptOp::Key: return "key " + words;
    case ScriptOp::Type:
      if (id != 0) return "type-into " + std::to_string(std::exchange(id, 0)) + " \"" + words + "\"";
      return "type \"" + words + "\"";
    case ScriptOp::Wait: return "wait " + std::to_string(step.ms);
    case ScriptOp::Shot: return "shot " + words;
    case ScriptOp::State: return "state " + words;
    case ScriptOp::Quit: return "quit";
    case ScriptOp::Close: return "close";
    case ScriptOp::ToWidget: return "click-widget " + std::to_string(step.id);
    case ScriptOp::ToCentre:
    case ScriptOp::FocusWidget: id = step.id; return {};
    case ScriptOp::CheckFocus: return {};
    case ScriptOp::MoveBy:
      return "drag-widget " + std::to_string(std::exchange(id, 0)) + " " + std::to_string(step.x) + " " + std::to_string(step.y);
    case ScriptOp::WheelWidget:
      return "wheel-widget " + std::to_string(step.id) + " " + std::to_string(step.notches);
  }
  return {};
}

// What a step does, whatever text it came from.
std::string Meaning(const Script& script, const ScriptStep& step) {
  std::string key;
  if (step.op == ScriptOp::Key) FUZZ_CHECK(KeyCode(StepWords(script, step), key));
  const std::string text = step.op == ScriptOp::Type ? TypedText(StepWords(script, step))
                           : step.op == ScriptOp::Shot || step.op == ScriptOp::State
                               ? std::string(StepWords(script, step))
                               : "";
  return std::to_string(static_cast<int>(step.op)) + "/" + std::to_string(step.x) + "/" +
         std::to_string(step.y) + "/" + std::to_string(step.button) + "/" +
         std::to_string(step.ms) + "/" + std::to_string(step.notches) + "/" + std::to_string(step.id) +
         "/" + std::to_string(step.ofWidget) + "/" + key + "/" + text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  Script script;
  std::string error;
  if (!ParseScript(text, "run.txt", script, error)) {
    FUZZ_CHECK(CurrentStep(script) == nullptr);
    FUZZ_CHECK(error.rfind("run.txt:", 0) == 0);
    int line = 0;
    const char* start = error.data() + 8;
    const auto [end, fault] = std::from_chars(start, error.data() + error.size(), line);
    FUZZ_CHECK(fault == std::errc{} && *end == ':' && line >= 1 && line <= lines);
    return 0;
  }
  std::string again;
  std::vector<std::string> meanings;
  int16_t id = 0;  // of the widget line being written
  for (const ScriptStep* step; (step = CurrentStep(script)) != nullptr; StepPlayed(script)) {
    const int line = StepLine(script, *step);
    FUZZ_CHECK(line >= 1 && line <= lines);
    FUZZ_CHECK(step->start + step->size <= script.line.size());
    FUZZ_CHECK(script.line.size() <= size);
    FUZZ_CHECK(step->button == LEFT_BUTTON || step->button == RIGHT_BUTTON);
    FUZZ_CHECK(step->ms <= static_cast<uint32_t>(MAX_WAIT_MS));
    if (step->op == ScriptOp::Shot || step->op == ScriptOp::State) FUZZ_CHECK(step->size > 0);
    const bool namesWidget = step->op >= ScriptOp::ToWidget || step->ofWidget;
    FUZZ_CHECK(!namesWidget || step->op == ScriptOp::Down || step->op == ScriptOp::Up ||
               step->op == ScriptOp::MoveBy || step->id >= 1);
    if (const std::string written = Written(script, *step, id); !written.empty()) again += written + "\n";
    meanings.push_back(Meaning(script, *step));
  }
  FUZZ_CHECK(script.fault.empty());
  Script reread;
  FUZZ_CHECK(ParseScript(again, "again.txt", reread, error));
  // A click is read back as its three steps, so the counts agree too.
  std::size_t i = 0;
  for (const ScriptStep* step; (step = CurrentStep(reread)) != nullptr; StepPlayed(reread), ++i) {
    FUZZ_CHECK(i < meanings.size() && Meaning(reread, *step) == meanings[i]);
  }
  FUZZ_CHECK(i == meanings.size());
  return 0;
}
