// Reference screens of the list box, menus, message box, progress bar and
// text area, compared index for index with tests/golden/. `make golden`
// rewrites them after a deliberate change.
#include <gtest/gtest.h>

#include <string>

#include "core/interaction.h"
#include "sixteen/machine.h"
#include "sixteen/sixteen.h"
#include "support/golden.h"
#include "support/widget_files.h"
#include "textarea/textarea_kind.h"
#include "textbox/textbox_kind.h"

namespace sixteen {
namespace {

using testing::Picture;
using testing::ReferenceMismatch;
using testing::Screen;
using testing::TestMachine;
using testing::WidgetFixture;

Picture ProgressBars(TestMachine&) {
  int16_t y = 40;
  for (int16_t value : {0, 50, 100}) {
    CreateProgressBar(40, y, 200, 20, 0, 100, static_cast<WidgetId>(900 + y));
    SetWidgetState(static_cast<WidgetId>(900 + y), value);
    CreateProgressBar(300, y, 200, 20, 0, 100, static_cast<WidgetId>(901 + y));
    SetWidgetState(static_cast<WidgetId>(901 + y), value);
    ShowProgressPercent(static_cast<WidgetId>(901 + y), true);
    y = static_cast<int16_t>(y + 40);
  }
  CreateProgressBar(40, 200, 20, 150, 0, 3, 990);  // tall: from the bottom
  SetWidgetState(990, 1);
  return Screen();
}

Picture ListBoxes(TestMachine&) {
  CreateListBox(40, 40, 200, 85, 800);  // fits: no bar
  for (const char* item : {"Apples", "Pears", "A longer item than the box is wide", "Plums"}) {
    AddListItem(800, item);
  }
  SetWidgetState(800, 1);
  CreateListBox(300, 40, 200, 85, 801);  // empty
  CreateListBox(40, 200, 200, 165, 802);  // a thousand: the bar
  for (int i = 0; i < 1000; ++i) AddListItem(802, "Row " + std::to_string(i));
  SetWidgetState(802, 500);
  CreateListBox(300, 200, 200, 20, 803);  // too low for a bar: rows only
  AddListItem(803, "One of two");
  AddListItem(803, "Two of two");
  return Screen();
}

Picture ListBoxBarPressed(TestMachine& machine) {
  CreateListBox(40, 200, 200, 165, 802);
  for (int i = 0; i < 1000; ++i) AddListItem(802, "Row " + std::to_string(i));
  // Held on the end arrow a while: the rows and the thumb have moved.
  machine.Frames({{1, 230, 360, 3}, {0, 230, 360}});
  DispatchClick(802);
  return Screen();
}

// The box as it waits, over a form, with its second button held down.
Picture MessageBoxUp(TestMachine& machine) {
  CreatePushButton(250, 220, 0, 0, "Beneath", 1);
  CreateLabel(40, 40, 300, 14, "A label the box leaves alone", 2);
  Picture shown;
  machine.Frames({{0, 600, 400, 20}, {1, 315, 262, 20}, {0, 315, 262}});
  testing::ProbingMachine probing(machine, [&] {
    if (machine.Current().buttons != 0) shown = testing::Screen(), PointerCall(POINTER_SHOW);
  });
  InstallMachine(&probing);
  MessageBox("Quit", "Save the changes to the form before the program ends? Unsaved work is lost.",
             "Yes|No|Cancel");
  InstallMachine(&machine);
  return shown;
}

// The File menu held open over a label, its second item under the pointer.
Picture MenuOpen(TestMachine& machine) {
  CreateLabel(20, 30, 300, 14, "Beneath the pull-down", 2);
  CreateMenuBar(20);
  AddMenu(20, "File", 21);
  AddMenu(20, "Edit", 22);
  AddMenu(20, "Help", 23);
  for (const char* item : {"New", "Open...", "", "Quit"}) AddMenuItem(21, item, 30);
  AddMenuItem(22, "Cut", 40);
  EnableMenuItem(30, false);  // the first item with the id: New
  Picture shown;
  machine.Frames({{1, 20, 7, 5}, {1, 30, 36, 20}, {0, 30, 36}});
  testing::ProbingMachine probing(machine, [&] {
    if (machine.Current().buttons != 0) shown = testing::Screen(), PointerCall(POINTER_SHOW);
  });
  InstallMachine(&probing);
  DispatchClick(20);
  InstallMachine(&machine);
  return shown;
}

// Lines "Line 0", "Line 1", ... joined with "\n".
std::string NumberedLines(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += (i > 0 ? "\n" : "") + std::string("Line ") + std::to_string(i);
  return text;
}

Picture AreasAtRest(TestMachine&) {
  CreateTextArea(20, 30, 280, 85, "A short text\nof three lines\n\tand a tab", false, 701);
  CreateTextArea(330, 30, 280, 85, NumberedLines(40), false, 702);  // the bar
  CreateTextArea(20, 150, 280, 85,
                 "A line long enough to wrap twice at the width of this area, which the program "
                 "chose to wrap.\nA short one.",
                 true, 703);
  CreateTextArea(330, 150, 280, 21, "One row, too low for a bar\nsecond", false, 704);
  return Screen();
}

Picture AreaEdited(TestMachine&) {
  SetInteraction(Interaction::Extended);
  CreateTextArea(20, 30, 200, 85, NumberedLines(30) + " and a line longer than the area is wide", false, 705);
  MoveFocus(FindWidget(705));
  std::string ctrlEnd;
  KeyCode("Ctrl+End", ctrlEnd);
  RouteKey(ctrlEnd);
  RouteKey(std::string(1, static_cast<char>(KEY_ENTER)));
  for (char c : std::string("typed")) RouteKey(std::string(1, c));
  PointerCall(POINTER_HIDE);
  return Screen();
}

Picture AreaSelected(TestMachine&) {
  SetInteraction(Interaction::Extended);
  CreateTextArea(20, 30, 280, 85, "A selection runs\nfrom the middle of a line\nacross the next to here.", false, 706);
  TextAreaRecord& area = TextAreaAt(1);
  area.anchorLine = 0;
  area.anchorColumn = 2;
  area.caretLine = 2;
  area.caretColumn = 10;
  MoveFocus(FindWidget(706));
  PointerCall(POINTER_HIDE);
  return Screen();
}

// Extended text boxes selected by the user: a word by a double press,
// a drag leftwards in a box scrolled to the end of a long text, and the
// whole text by Ctrl+A in the box that keeps the focus and its caret.
Picture BoxesSelected(TestMachine& machine) {
  SetInteraction(Interaction::Extended);
  CreateTextBox(40, 40, 200, 20, "Select a word here", 720);
  CreateTextBox(40, 70, 200, 20, "Everything", 721);
  CreateTextBox(40, 100, 200, 20, "A text longer than its box is wide, scrolled to its end", 722);
  // The text starts 2 pixels inside: the edge before character n of what
  // is shown is at x = 42 + 8n.
  const testing::MouseFrame frames[] = {
      {0, 300, 300}, {1, 202, 110}, {1, 60, 110}, {0, 60, 110},                   // the drag
      {1, 122, 50},  {0, 122, 50},  {1, 122, 50}, {0, 122, 50},                   // the double press
      {1, 50, 80},   {0, 50, 80},   {0, 300, 300}};
  machine.Frames(frames);
  machine.Key("\x01", 70);
  machine.QuitAfter(100);
  RunEventLoop([](WidgetId) { return false; });
  PointerCall(POINTER_HIDE);
  return Screen();
}

struct Look {
  const char* name;
  Picture (*draw)(TestMachine&);
};
void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

const Look LOOKS[] = {
    {"progress_bar", ProgressBars},
    {"list_box", ListBoxes},
    {"list_box_scrolled", ListBoxBarPressed},
    {"message_box", MessageBoxUp},
    {"menu_open", MenuOpen},
    {"text_area", AreasAtRest},
    {"text_area_edited", AreaEdited},
    {"text_area_selected", AreaSelected},
    {"text_box_selected", BoxesSelected},
};

class WidgetScreenTest : public ::testing::TestWithParam<Look> {
 protected:
  WidgetFixture toolkit;
};

TEST_P(WidgetScreenTest, MatchesItsReference) {
  const Look& look = GetParam();
  const Picture actual = look.draw(toolkit.machine);
  ASSERT_EQ(actual.size(), static_cast<std::size_t>(SCREEN_WIDTH * SCREEN_HEIGHT))
      << look.name << ": nothing was captured";
  EXPECT_EQ(ReferenceMismatch(look.name, actual), "");
}

INSTANTIATE_TEST_SUITE_P(NewLooks, WidgetScreenTest, ::testing::ValuesIn(LOOKS),
                         [](const ::testing::TestParamInfo<Look>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sixteen
