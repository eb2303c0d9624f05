// A program for the dialogs' runs: three buttons open the input box, the
// Open box and the Save box on the folder "files", and a label shows the
// answer, a path relative to the program's folder.
#include <sixteen/sixteen.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace sixteen;

namespace {

enum : WidgetId { ANSWER = 1, OPEN = 2, SAVE = 3, NAME = 4 };

void Show(const std::optional<std::string>& answer, bool path) {
  namespace fs = std::filesystem;
  std::string shown = "(nothing)";
  if (answer && path) shown = fs::path(*answer).lexically_relative(fs::current_path()).string();
  if (answer && !path) shown = *answer;
  SetWidgetText(ANSWER, shown);
}

}  // namespace

int main(int argc, char** argv) {
  OpenSession(argc, argv);
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  CreateLabel(20, 20, 600, 14, "", ANSWER);
  CreatePushButton(20, 60, 0, 0, "Open", OPEN);
  CreatePushButton(120, 60, 0, 0, "Save", SAVE);
  CreatePushButton(220, 60, 0, 0, "Name", NAME);
  const LoopEnd end = RunEventLoop([](WidgetId id) {
    if (id == OPEN) Show(OpenFileBox("Open", "files"), true);
    if (id == SAVE) Show(SaveFileBox("Save", "files", "new.txt"), true);
    if (id == NAME) Show(InputBox("Name", "Your name:", "Ada"), false);
    return false;
  });
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}
