// The gallery: every kind of widget on one form, each doing something. A
// list of a thousand items whose choice a label shows and a message box
// confirms; a progress bar that the option buttons, the scroll bar and the
// Step button set and the check box captions; menus that clear the list,
// fill it again, ask about the program and end it, worked by the pointer or
// by keys (F10, Alt+F, Alt+H, the items' letters), and shortcuts for their
// items that act from anywhere, the name box too.
#include <string>

#include <sixteen/sixteen.h>

using namespace sixteen;

namespace {

enum : WidgetId {
  MENU_BAR = 1,
  FILE_MENU = 2,
  HELP_MENU = 3,
  CLEAR_ITEM = 4,
  FILL_ITEM = 5,
  QUIT_ITEM = 6,
  ABOUT_ITEM = 7,
  LIST = 10,
  LIST_TITLE = 11,
  CHOICE = 12,
  NAME_PROMPT = 20,
  NAME_BOX = 21,
  PROGRESS = 30,
  PERCENT_BOX = 31,
  HALF_OPTION = 32,
  FULL_OPTION = 33,
  STEP_BUTTON = 34,
  LEVEL_BAR = 35,
  LEVEL_CAPTION = 36,
  ABOUT_PICTURE = 40,
  QUIT_BUTTON = 41,
};
constexpr int16_t PROGRESS_GROUP = 1;
constexpr int ITEMS = 1000;

void FillList() {
  for (int i = 0; i < ITEMS; ++i) AddListItem(LIST, "Item " + std::to_string(i));
}

void BuildGalleryForm() {
  CreateMenuBar(MENU_BAR);
  AddMenu(MENU_BAR, "&File", FILE_MENU);
  AddMenu(MENU_BAR, "&Help", HELP_MENU);
  AddMenuItem(FILE_MENU, "&Clear list", CLEAR_ITEM);
  AddMenuItem(FILE_MENU, "&Fill list", FILL_ITEM);
  AddMenuItem(FILE_MENU, "", 0);
  AddMenuItem(FILE_MENU, "&Quit", QUIT_ITEM);
  AddMenuItem(HELP_MENU, "&About", ABOUT_ITEM);
  SetMenuShortcut(CLEAR_ITEM, "Ctrl+L");
  SetMenuShortcut(FILL_ITEM, "Ctrl+F");
  SetMenuShortcut(QUIT_ITEM, "Ctrl+Q");
  SetMenuShortcut(ABOUT_ITEM, "F1");
  EnableMenuItem(FILL_ITEM, false);  // the list is full at the start

  CreateLabel(20, 30, 200, 14, "A thousand items:", LIST_TITLE);
  CreateListBox(20, 50, 200, 165, LIST);
  FillList();
  CreateLabel(20, 225, 200, 14, "Nothing chosen", CHOICE);

  CreateFrame(250, 25, 370, 290);
  CreateLabel(265, 40, 0, 0, "Your name:", NAME_PROMPT);
  CreateTextBox(360, 36, 240, 20, "", NAME_BOX);
  CreateProgressBar(265, 75, 335, 20, 0, 100, PROGRESS);
  CreateCheckBox(295, 110, 0, 0, "Percent", 0, PERCENT_BOX);
  CreateOptionButton(445, 110, 0, 0, "Half", PROGRESS_GROUP, 0, HALF_OPTION);
  CreateOptionButton(295, 150, 0, 0, "Full", PROGRESS_GROUP, 0, FULL_OPTION);
  CreatePushButton(445, 150, 0, 0, "Step", STEP_BUTTON);
  CreateLabel(265, 195, 150, 20, "", LEVEL_CAPTION);
  CreateScrollBar(420, 195, 180, 20, 0, 100, 5, 0, LEVEL_CAPTION, "Level %%%", LEVEL_BAR);
  CreatePictureButton(265, 240, 75, 50, "About", ABOUT_PICTURE);

  CreatePushButton(540, 440, 0, 0, "Quit", QUIT_BUTTON);
}

void About() {
  MessageBox("About the gallery",
             "Every kind of widget of the toolkit on one form. Choose from the list, set the "
             "progress bar, use the menus.",
             "OK");
}

bool AskQuit() { return MessageBox("Quit", "Leave the gallery?", "Yes|No") == 0; }

// The program's answer to each event; true ends it.
bool React(const Event& event) {
  if (event.id == LIST && event.kind == EventKind::Changed) {
    SetWidgetText(CHOICE, "Chose " + GetWidgetText(LIST));
  } else if (event.id == LIST && event.kind == EventKind::Entered) {
    MessageBox("Your choice", "You chose " + GetWidgetText(LIST) + " from the list.", "OK");
  }
  if (event.kind != EventKind::Activated) return false;
  switch (event.id) {
    case PERCENT_BOX: ShowProgressPercent(PROGRESS, GetWidgetState(PERCENT_BOX) != 0); break;
    case HALF_OPTION: SetWidgetState(PROGRESS, 50); break;
    case FULL_OPTION: SetWidgetState(PROGRESS, 100); break;
    case STEP_BUTTON: SetWidgetState(PROGRESS, static_cast<int16_t>((GetWidgetState(PROGRESS) + 10) % 110)); break;
    case LEVEL_BAR: SetWidgetState(PROGRESS, GetWidgetState(LEVEL_BAR)); break;
    case CLEAR_ITEM:
      ClearList(LIST);
      SetWidgetText(CHOICE, "Nothing chosen");
      EnableMenuItem(CLEAR_ITEM, false);
      EnableMenuItem(FILL_ITEM, true);
      break;
    case FILL_ITEM:
      FillList();
      EnableMenuItem(CLEAR_ITEM, true);
      EnableMenuItem(FILL_ITEM, false);
      break;
    case ABOUT_ITEM:
    case ABOUT_PICTURE: About(); break;
    case QUIT_ITEM:
    case QUIT_BUTTON: return AskQuit();
    default: break;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  OpenSession(argc, argv, "Sixteen gallery");
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  BuildGalleryForm();
  const LoopEnd end = RunEventLoop(React);
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}
