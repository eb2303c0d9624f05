// A to-do list built on the toolkit: a list box holding a file's lines,
// edited in place, opened and saved through the file boxes.
#include "todo.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

using namespace sixteen;

namespace todo {

namespace {

struct Document {
  std::string folder;  // where the file boxes start
  std::string path;    // the file the list came from or went to, "" for none yet
  bool changed = false;
};
Document document;

void ShowStatus() {
  const std::string name = document.path.empty() ? "(no file)" : document.path;
  SetWidgetText(STATUS, name + ": " + std::to_string(ListItemCount(LIST)) + " items" +
                            (document.changed ? " *" : ""));
}

void MarkChanged() {
  document.changed = true;
  ShowStatus();
}

void BuildForm() {
  CreateMenuBar(MENU_BAR);
  AddMenu(MENU_BAR, "&File", FILE_MENU);
  AddMenuItem(FILE_MENU, "&Open...", OPEN_ITEM);
  AddMenuItem(FILE_MENU, "&Save", SAVE_ITEM);
  AddMenuItem(FILE_MENU, "Save &as...", SAVE_AS_ITEM);
  AddMenuItem(FILE_MENU, "", 0);
  AddMenuItem(FILE_MENU, "&Quit", QUIT_ITEM);
  SetMenuShortcut(OPEN_ITEM, "Ctrl+O");
  SetMenuShortcut(SAVE_ITEM, "Ctrl+S");
  SetMenuShortcut(QUIT_ITEM, "Ctrl+Q");
  AddMenu(MENU_BAR, "&Edit", EDIT_MENU);
  AddMenuItem(EDIT_MENU, "&Change...", CHANGE_ITEM);
  AddMenuItem(EDIT_MENU, "&Remove", REMOVE_ITEM);
  SetMenuShortcut(CHANGE_ITEM, "Ctrl+E");
  SetMenuShortcut(REMOVE_ITEM, "Ctrl+D");
  CreateLabel(10, 24, 620, 16, "", STATUS);
  CreateListBox(10, 44, 620, 380, LIST);
  CreateTextBox(10, 440, 520, 20, "", ENTRY);
  CreatePushButton(540, 440, 90, 20, "Add", ADD_BUTTON);
}

// Every line of the file an item; false when it cannot be read.
bool Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  ClearList(LIST);
  for (std::string line; std::getline(in, line);) AddListItem(LIST, line);
  document.path = path;
  document.changed = false;
  ShowStatus();
  return true;
}

bool Store(const std::string& path) {
  std::ofstream out(path);
  for (int i = 0; i < ListItemCount(LIST); ++i) out << GetListItem(LIST, i) << '\n';
  if (!out.flush()) {
    MessageBox("Save", "The list could not be written to " + path + ".", "OK");
    return false;
  }
  document.path = path;
  document.changed = false;
  ShowStatus();
  return true;
}

void Open() {
  const std::optional<std::string> path = OpenFileBox("Open a list", document.folder);
  if (path && !Load(*path)) MessageBox("Open", *path + " cannot be read.", "OK");
}

// True once the list is in a file.
bool SaveAs() {
  const std::optional<std::string> path = SaveFileBox("Save the list", document.folder, "todo.txt");
  return path && Store(*path);
}

bool Save() { return document.path.empty() ? SaveAs() : Store(document.path); }

// The new item goes after the selected one, or at the end, and is chosen.
void Add() {
  const std::string text = GetWidgetText(ENTRY);
  if (text.empty()) return;
  const int selected = ListSelection(LIST);
  const int at = selected < 0 ? ListItemCount(LIST) : selected + 1;
  InsertListItem(LIST, at, text);
  SelectListItem(LIST, at);
  SetWidgetText(ENTRY, "");
  MarkChanged();
}

void Change() {
  const int selected = ListSelection(LIST);
  if (selected < 0) return;
  const std::optional<std::string> text = InputBox("Change", "The item reads:", GetListItem(LIST, selected));
  if (!text || *text == GetListItem(LIST, selected)) return;
  SetListItem(LIST, selected, *text);
  MarkChanged();
}

void Remove() {
  const int selected = ListSelection(LIST);
  if (selected < 0) return;
  RemoveListItem(LIST, selected);
  SelectListItem(LIST, std::min(selected, ListItemCount(LIST) - 1));
  MarkChanged();
}

// Whether the program may end: unsaved changes are saved, dropped, or
// the ending called off.
bool MayEnd() {
  if (!document.changed) return true;
  switch (MessageBox("Quit", "Save changes?", "Yes|No|Cancel", 0, 2)) {
    case 0: return Save();
    case 1: return true;
    default: return false;
  }
}

// True ends the loop.
bool React(const Event& event) {
  if (event.kind == EventKind::Close) return MayEnd();
  if (event.kind == EventKind::Entered && event.id == LIST) {
    Change();
    return false;
  }
  if (event.kind != EventKind::Activated) return false;
  switch (event.id) {
    case OPEN_ITEM: Open(); break;
    case SAVE_ITEM: Save(); break;
    case SAVE_AS_ITEM: SaveAs(); break;
    case QUIT_ITEM: return MayEnd();
    case CHANGE_ITEM: Change(); break;
    case REMOVE_ITEM: Remove(); break;
    case ADD_BUTTON: Add(); break;
    default: break;
  }
  return false;
}

}  // namespace

void RunTodo(const std::string& folder) {
  document = Document{folder, "", false};
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  BuildForm();
  ShowStatus();
  HearCloses(true);
  const LoopEnd end = RunEventLoop(EventReaction(React));
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}

}  // namespace todo
