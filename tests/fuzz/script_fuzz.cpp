// Scripts: a parsed script's steps are each within their command's rules
// and the script holds no more than the text and one line; written out
// again in the script language they parse to the same steps; a refused
// script names a line it has and keeps no steps.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "hosts/headless/script.h"

using namespace sixteen;

namespace {

// The script language for one step, as a person would write it.
std::string Written(const Script& script, const ScriptStep& step) {
  const std::string words(StepWords(script, step));
  const std::string button = step.button == RIGHT_BUTTON ? " right" : "";
  switch (step.op) {
    case ScriptOp::Move: return "move " + std::to_string(step.x) + " " + std::to_string(step.y);
    case ScriptOp::Wheel:
      return "wheel " + std::to_string(step.x) + " " + std::to_string(step.y) + " " +
             std::to_string(step.notches);
    case ScriptOp::Down: return "down" + button;
    case ScriptOp::Up: return "up" + button;
    case ScriptOp::Key: return "key " + words;
    case ScriptOp::Type: return "type \"" + words + "\"";
    case ScriptOp::Wait: return "wait " + std::to_string(step.ms);
    case ScriptOp::Shot: return "shot " + words;
    case ScriptOp::State: return "state " + words;
    case ScriptOp::Quit: return "quit";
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
         std::to_string(step.ms) + "/" + std::to_string(step.notches) + "/" + key + "/" + text;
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
  for (const ScriptStep* step; (step = CurrentStep(script)) != nullptr; StepPlayed(script)) {
    const int line = StepLine(script, *step);
    FUZZ_CHECK(line >= 1 && line <= lines);
    FUZZ_CHECK(step->start + step->size <= script.line.size());
    FUZZ_CHECK(script.line.size() <= size);
    FUZZ_CHECK(step->button == LEFT_BUTTON || step->button == RIGHT_BUTTON);
    FUZZ_CHECK(step->ms <= static_cast<uint32_t>(MAX_WAIT_MS));
    if (step->op == ScriptOp::Shot || step->op == ScriptOp::State) FUZZ_CHECK(step->size > 0);
    again += Written(script, *step) + "\n";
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
