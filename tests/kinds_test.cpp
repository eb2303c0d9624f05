// The kinds table: one line per code of WidgetKind, each holding its own
// kind's record; codes outside it reach nothing; every kind's draw
// operation gives the look its creation gave.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "sixteen/controls.h"
#include "core/directory_rows.h"
#include "core/kinds.h"
#include "sixteen/pointer.h"
#include "sixteen/surface.h"
#include "sixteen/scrollbar.h"
#include "toolkit/kinds.h"
#include "support/screen.h"
#include "support/widget_files.h"
#include "sixteen/textbox.h"

namespace sixteen {
namespace {

using testing::FirstDifference;
using testing::Screen;
using testing::SolidBlock;
using testing::WidgetFixture;
using testing::WritePictureFile;

static_assert(std::tuple_size_v<KindTable> == KIND_CODES, "the table has one line per code");

TEST(KindsTable, EveryLineHoldsItsOwnKindsRecordUnderItsName) {
  struct Case {
    WidgetKind kind;
    const char* name;
    bool hitTestable;
  };
  const Case cases[] = {
      {WidgetKind::PushButton, "push button", true},
      {WidgetKind::PictureButton, "picture button", true},
      {WidgetKind::CheckBox, "check box", true},
      {WidgetKind::OptionButton, "option button", true},
      {WidgetKind::ScrollBar, "scroll bar", true},
      {WidgetKind::Label, "label", false},
      {WidgetKind::TextBox, "text box", true},
      {WidgetKind::ProgressBar, "progress bar", false},
      {WidgetKind::ListBox, "list box", true},
      {WidgetKind::MenuBar, "menu bar", true},
  };
  EXPECT_TRUE(LinesInCodeOrder(KINDS));
  std::set<std::size_t> seen;
  for (const Case& c : cases) {
    const auto code = static_cast<std::size_t>(c.kind);
    seen.insert(code);
    const KindLine& line = KINDS[code];
    ASSERT_NE(line.operations, nullptr) << c.name;
    const KindOperations& kind = *line.operations;
    EXPECT_EQ(line.kind, c.kind) << "line " << code;
    EXPECT_EQ(kind.kind, c.kind) << "the record in line " << code << " is for code "
                                 << int(kind.kind);
    EXPECT_STREQ(kind.name, c.name) << "line " << code;
    EXPECT_EQ(kind.hitTestable, c.hitTestable) << c.name;
    EXPECT_EQ(kind.press != nullptr, c.hitTestable) << c.name << ": presses reach what HitTest finds";
    // Every kind keeps a table, is drawn and is erased.
    EXPECT_TRUE(kind.count && kind.takeSlot && kind.dropSlot && kind.rect && kind.reset) << c.name;
    EXPECT_TRUE(kind.draw && kind.erase) << c.name;
  }
  for (std::size_t code = 0; code < KIND_CODES; ++code) {
    if (seen.count(code) != 0) continue;
    EXPECT_EQ(KINDS[code].operations, &NO_KIND) << "code " << code << " is no kind";
    EXPECT_EQ(KINDS[code].kind, WidgetKind::None) << "code " << code;
  }
  EXPECT_EQ(seen.size() + 2, KIND_CODES) << "codes 0 and 1 are no kind, the rest are the kinds";
}

TEST(KindsTable, CodesBeyondTheEnumReachNothing) {
  InstallKinds();
  ClearDirectory();
  for (int code : {1, int(KIND_CODES), int(KIND_CODES) + 1, 200, 255}) {
    const auto kind = static_cast<WidgetKind>(code);
    EXPECT_EQ(&KindOf(kind), &NO_KIND) << "code " << code;
    EXPECT_EQ(KindCount(kind), 0) << "code " << code;
    EXPECT_STREQ(KindName(kind), "none") << "code " << code;
  }
}

using KindsTableDeathTest = ::testing::Test;

TEST_F(KindsTableDeathTest, ATenthKindWithoutItsRecordIsRefusedLoudly) {
  InstallKinds();
  ClearDirectory();
  // A code past the enum's last kind, as a kind added without its line
  // would be: registration stops at once, naming the broken rule.
  EXPECT_DEATH(RegisterWidget(1, static_cast<WidgetKind>(KIND_CODES)),
               "directory\\.cpp:[0-9]+: broken rule: a widget is registered only with an "
               "installed kind \\(OpenSession or ResetToolkit installs them\\)");
  EXPECT_EQ(DirectoryCount(), 0);
}

TEST_F(KindsTableDeathTest, ATableWithALineOutOfOrderOrWithoutItsOwnRecordIsRefused) {
  KindTable table = KINDS;
  table[static_cast<std::size_t>(WidgetKind::Label)].operations =
      KINDS[static_cast<std::size_t>(WidgetKind::TextBox)].operations;
  EXPECT_DEATH(InstallKindTable(table), "broken rule: a kind's line holds that kind's record");
  table = KINDS;
  std::swap(table[2], table[3]);
  EXPECT_DEATH(InstallKindTable(table), "broken rule: the kinds table has every code's line");
  table = KINDS;
  table[static_cast<std::size_t>(WidgetKind::ScrollBar)].operations = nullptr;
  EXPECT_DEATH(InstallKindTable(table), "broken rule: every line of the kinds table has a record");
}

class KindDrawTest : public ::testing::Test {
 protected:
  KindDrawTest() {
    toolkit.machine.Frames({{0, 620, 460}});
    WritePictureFile("Pictu.bsv", SolidBlock(40, 30, 11));
    WritePictureFile("Pictd.bsv", SolidBlock(40, 30, 12));
  }
  WidgetFixture toolkit;
};

TEST_F(KindDrawTest, EveryKindsDrawGivesTheLookItsCreationGave) {
  struct Case {
    const char* what;
    std::function<void()> create;  // makes widget 7 on a cleared screen
  };
  const Case cases[] = {
      {"push button", [] { CreatePushButton(100, 100, 0, 0, "Across", 7); }},
      {"push button, caption down", [] { CreatePushButton(100, 100, 30, 0, "Rnd", 7); }},
      {"arrow button", [] { CreatePushButton(100, 100, 30, 30, "aRRowU", 7); }},
      {"picture button", [] { CreatePictureButton(100, 100, 40, 30, "Pict", 7); }},
      {"check box, set", [] { CreateCheckBox(100, 100, 0, 0, "Check", 1, 7); }},
      {"option button, clear", [] { CreateOptionButton(100, 100, 0, 21, "Opt", 2, 0, 7); }},
      {"option button, selected", [] { CreateOptionButton(100, 100, 0, 0, "Opt", 2, 7, 7); }},
      {"scroll bar", [] { CreateScrollBar(100, 100, 200, 20, 0, 10, 1, 4, 0, "%%%", 7); }},
      {"label", [] { CreateLabel(100, 100, 0, 0, "Label text", 7); }},
      {"text box, focused", [] { CreateTextBox(100, 100, 150, 20, "Typed", 7); }},
  };
  for (const Case& c : cases) {
    ClearDirectory();
    ClearScreen();
    c.create();
    PointerCall(POINTER_HIDE);
    const auto created = Screen();
    ClearScreen();
    const WidgetEntry& entry = DirectoryRow(FindWidget(7));
    KindOf(entry.kind).draw(entry.slot);
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(FirstDifference(created, Screen()), "") << c.what;
  }
}

}  // namespace
}  // namespace sixteen
