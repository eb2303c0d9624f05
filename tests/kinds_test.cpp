// The kinds table: one line per code of WidgetKind, each holding its own
// kind's record; codes outside it reach nothing; and what every kind of
// the table must do, walked with each kind's sample: its draw gives the
// look its creation gave, a right press changes nothing, the focus mark
// comes and goes, a disabled widget is dimmed and comes back, and its
// dump fields keep to their own names.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "sixteen/controls.h"
#include "core/directory_rows.h"
#include "core/interaction.h"
#include "core/kinds.h"
#include "sixteen/session.h"
#include "support/kind_samples.h"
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
using testing::KindSample;
using testing::Picture;
using testing::SampledKinds;
using testing::SampleOf;
using testing::Screen;
using testing::TableKinds;
using testing::SolidBlock;
using testing::WidgetFixture;
using testing::WritePictureFile;

// A widget kind's numeric value is used directly as an index into the table, so a length other
// than KIND_CODES stops the build before any test indexes it.
static_assert(std::tuple_size_v<KindTable> == KIND_CODES, "the table has one line per code");

TEST(KindsTable, EveryLineHoldsItsOwnKindsRecordUnderItsName) {
  struct Case {
    WidgetKind kind;
    const char* name;
    bool hitTestable;
    const char* role;    // in the page's mirror, whose snapshot the browser test holds
    bool pressedWhole;   // the session record names the widget pressed
    bool takesTyping;    // type-into steps are for it
  };
  const Case cases[] = {
      {WidgetKind::PushButton, "push button", true, "button", true, false},
      {WidgetKind::PictureButton, "picture button", true, "button", true, false},
      {WidgetKind::CheckBox, "check box", true, "checkbox", true, false},
      {WidgetKind::OptionButton, "option button", true, "radio", true, false},
      {WidgetKind::ScrollBar, "scroll bar", true, "slider", false, false},
      {WidgetKind::Label, "label", false, "status", false, false},
      {WidgetKind::TextBox, "text box", true, "textbox", true, true},
      {WidgetKind::ProgressBar, "progress bar", false, "progressbar", false, false},
      {WidgetKind::ListBox, "list box", true, "listbox", false, false},
      {WidgetKind::MenuBar, "menu bar", true, "menubar", false, false},
  };
  EXPECT_TRUE(LinesInCodeOrder(KINDS));
  // The names and whether presses reach them are pinned for the kinds
  // that messages and dumps already name; a kind added later is held to
  // the same rules below, by the table alone.
  for (const Case& c : cases) {
    const KindOperations* kind = KINDS[static_cast<std::size_t>(c.kind)].operations;
    ASSERT_NE(kind, nullptr) << c.name;
    EXPECT_STREQ(kind->name, c.name) << "code " << int(c.kind);
    EXPECT_EQ(kind->hitTestable, c.hitTestable) << c.name;
    EXPECT_STREQ(kind->role, c.role) << c.name;
    EXPECT_EQ(kind->pressedWhole, c.pressedWhole) << c.name;
    EXPECT_EQ(kind->takesTyping, c.takesTyping) << c.name;
  }
  std::set<std::string> names;
  for (std::size_t code = 0; code < KIND_CODES; ++code) {
    const KindLine& line = KINDS[code];
    if (code < 2) {
      EXPECT_EQ(line.operations, &NO_KIND) << "code " << code << " is no kind";
      EXPECT_EQ(line.kind, WidgetKind::None) << "code " << code;
      continue;
    }
    ASSERT_NE(line.operations, nullptr) << "code " << code;
    const KindOperations& kind = *line.operations;
    EXPECT_EQ(int(line.kind), int(code)) << "line " << code;
    EXPECT_EQ(kind.kind, line.kind) << "the record in line " << code << " is for code " << int(kind.kind);
    EXPECT_TRUE(names.insert(kind.name).second) << "two kinds are named " << kind.name;
    EXPECT_STRNE(kind.name, NO_KIND.name) << "code " << code;
    EXPECT_EQ(kind.press != nullptr, kind.hitTestable) << kind.name << ": presses reach what HitTest finds";
    EXPECT_TRUE(kind.hitTestable || !kind.pressedWhole) << kind.name << ": only what HitTest finds is pressed";
    // Every kind keeps a table, is drawn and is erased.
    EXPECT_TRUE(kind.count && kind.takeSlot && kind.dropSlot && kind.rect && kind.reset) << kind.name;
    EXPECT_TRUE(kind.draw && kind.erase) << kind.name;
  }
}

TEST(KindsTable, CodesBeyondTheEnumReachNothing) {
  InstallKinds();
  ClearDirectory();
  // Code 1 lies inside the table but names no kind; KIND_CODES is the first index past its end.
  // The larger codes would read outside the array if the lookup did not check the range.
  for (int code : {1, int(KIND_CODES), int(KIND_CODES) + 1, 200, 255}) {
    const auto kind = static_cast<WidgetKind>(code);
    EXPECT_EQ(&KindOf(kind), &NO_KIND) << "code " << code;
    EXPECT_EQ(KindCount(kind), 0) << "code " << code;
    EXPECT_STREQ(KindName(kind), "none") << "code " << code;
  }
}

using KindsTableDeathTest = ::testing::Test;

// GoogleTest runs suites whose names end in DeathTest before the others. Each EXPECT_DEATH
// statement runs in a child process, so what it does to the directory or the installed table does
// not reach this one.
TEST_F(KindsTableDeathTest, ATenthKindWithoutItsRecordIsRefusedLoudly) {
  // The kinds are installed first, so that the refusal below is due to the code itself and not to
  // a missing table.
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
  // Each step damages one thing in a fresh copy of KINDS, so each message can be tied to a single
  // broken rule.
  KindTable table = KINDS;
  // The label's line keeps its code and place, but its record now says text box.
  table[static_cast<std::size_t>(WidgetKind::Label)].operations =
      KINDS[static_cast<std::size_t>(WidgetKind::TextBox)].operations;
  EXPECT_DEATH(InstallKindTable(table), "broken rule: a kind's line holds that kind's record");
  table = KINDS;
  // Whole lines change places, so each still agrees with its own record and only its position is
  // wrong.
  std::swap(table[2], table[3]);
  EXPECT_DEATH(InstallKindTable(table), "broken rule: the kinds table has every code's line");
  table = KINDS;
  table[static_cast<std::size_t>(WidgetKind::ScrollBar)].operations = nullptr;
  EXPECT_DEATH(InstallKindTable(table), "broken rule: every line of the kinds table has a record");
}

class KindDrawTest : public ::testing::Test {
 protected:
  // The toolkit member is built before this body runs, so its machine is ready here. The pointer
  // is put far from (100, 100), where the widgets are drawn, and the two pictures have different
  // contents, so that showing the wrong one would be noticed.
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
  // Each row makes id 7 at (100, 100), so the loop can find any of them the same way. The two
  // option buttons differ in the argument before the id: 0 leaves the button clear, its own id 7
  // selects it.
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
    // Id 7 is used again in each case, so the row before must be gone from the directory, and its
    // pixels from the screen.
    ClearDirectory();
    ClearScreen();
    c.create();
    // The pointer is hidden before both pictures are taken, so that its own pixels never count as
    // a difference.
    PointerCall(POINTER_HIDE);
    const auto created = Screen();
    // From a blank screen, whatever the second picture shows comes from the draw operation alone.
    ClearScreen();
    // Draw takes a slot, not an id; the directory row supplies both the kind that picks the
    // operation and the slot to pass to it.
    const WidgetEntry& entry = DirectoryRow(FindWidget(7));
    KindOf(entry.kind).draw(entry.slot);
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(FirstDifference(created, Screen()), "") << c.what;
  }
}

TEST(KindSamples, EveryKindOfTheTableHasOne) {
  for (const KindOperations* kind : TableKinds()) {
    EXPECT_NE(SampleOf(kind->kind), nullptr)
        << "the " << kind->name << " has no sample in tests/support/kind_samples.h, so the tests "
        << "that walk the kinds table pass it by";
  }
  for (const KindSample& sample : testing::KIND_SAMPLES) {
    const auto code = static_cast<std::size_t>(sample.kind);
    EXPECT_TRUE(code < KINDS.size() && KINDS[code].kind == sample.kind)
        << sample.creation << ": its kind is in the table";
  }
}

// The ids the samples are made with; 8 is a push button that is no sample.
constexpr WidgetId SAMPLE = 7;
constexpr WidgetId OTHER = 8;

// The pixels of the screen's upper part, where the samples stand, away
// from the other widgets.
Picture UpperPart(const Picture& screen) {
  return Picture(screen.begin(), screen.begin() + 300 * SCREEN_WIDTH);
}

TEST_F(KindDrawTest, EverySamplesDrawGivesTheLookItsCreationGave) {
  for (const auto& [kind, sample] : SampledKinds()) {
    ClearDirectory();
    ClearScreen();
    testing::MakeSample(*sample, 100, 100, SAMPLE);
    PointerCall(POINTER_HIDE);
    const auto created = Screen();
    ClearScreen();
    const WidgetEntry& entry = DirectoryRow(FindWidget(SAMPLE));
    KindOf(entry.kind).draw(entry.slot);
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(FirstDifference(created, Screen()), "") << kind->name;
  }
}

// Under Extended, with every sample made as a program makes it and moved
// through by Tab like every other widget.
class KindExtendedTest : public KindDrawTest {
 protected:
  KindExtendedTest() { SetInteraction(Interaction::Extended); }
  // The toolkit started afresh under Extended, with a cleared screen.
  void Restart() {
    toolkit.Restart();
    SetInteraction(Interaction::Extended);
  }
  // Tab, as the event loop reads it; the widget with the focus afterwards.
  WidgetId Tab() {
    toolkit.machine.Key("\t");
    toolkit.machine.QuitAfter(300);
    RunEventLoop([](WidgetId) { return false; });
    return DirectoryRow(FocusRow()).id;
  }
};

TEST_F(KindExtendedTest, TheFocusReachesEveryKindThatTakesItAndItsMarkComesAndGoes) {
  for (const auto& [kind, sample] : SampledKinds()) {
    Restart();
    testing::MakeSample(*sample, 100, 100, SAMPLE);
    CreatePushButton(400, 400, 0, 0, "Other", OTHER);
    EXPECT_EQ(kind->drawFocus != nullptr, sample->takesFocus)
        << kind->name << ": a kind takes the focus by its focus operations";
    PointerCall(POINTER_HIDE);
    const Picture before = UpperPart(Screen());
    PointerCall(POINTER_SHOW);
    // The look with the focus on the sample, and with it on the other
    // button; each must be the same whenever the focus comes back.
    std::optional<Picture> focused, unfocused;
    bool reached = false;
    for (int tab = 0; tab < 4; ++tab) {
      const WidgetId now = Tab();
      PointerCall(POINTER_HIDE);
      const Picture look = UpperPart(Screen());
      PointerCall(POINTER_SHOW);
      std::optional<Picture>& kept = now == SAMPLE ? focused : unfocused;
      if (!kept) kept = look;
      EXPECT_EQ(FirstDifference(*kept, look), "") << kind->name << " after Tab " << tab + 1 << " on " << now;
      reached = reached || now == SAMPLE;
    }
    EXPECT_EQ(reached, sample->takesFocus) << kind->name << ": whether Tab reaches it";
    ASSERT_TRUE(unfocused.has_value()) << kind->name;
    if (focused) {
      EXPECT_NE(*focused, *unfocused) << kind->name << ": the focus mark shows";
      EXPECT_TRUE(before == *focused || before == *unfocused)
          << kind->name << ": the look it was created with is one of the two";
    } else {
      EXPECT_EQ(FirstDifference(before, *unfocused), "") << kind->name << ": Tab leaves it as it was";
    }
  }
}

TEST_F(KindExtendedTest, EveryKindIsDimmedWhenDisabledAndComesBackExactly) {
  for (const auto& [kind, sample] : SampledKinds()) {
    Restart();
    testing::MakeSample(*sample, 100, 100, SAMPLE);
    // A text box made last takes the focus, so that a sample that had it
    // has not lost it by being disabled.
    CreateTextBox(400, 400, 100, 20, "", OTHER);
    PointerCall(POINTER_HIDE);
    const Picture before = Screen();
    PointerCall(POINTER_SHOW);
    DisableWidget(SAMPLE);
    PointerCall(POINTER_HIDE);
    const Picture dimmed = Screen();
    PointerCall(POINTER_SHOW);
    EXPECT_NE(UpperPart(dimmed), UpperPart(before)) << kind->name << " is dimmed";
    const Rect r = WidgetRect(FindWidget(SAMPLE));
    const WidgetId hit = HitTest(static_cast<int16_t>(r.x + r.width / 2), static_cast<int16_t>(r.y + r.height / 2));
    if (kind->hitTestable) {
      EXPECT_EQ(hit, SAMPLE | DISABLED_ID_BIT) << kind->name << ": found, and found disabled";
      EXPECT_EQ(DispatchClick(hit), 0) << kind->name << ": a disabled widget takes no press";
    }
    EnableWidget(SAMPLE);
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(FirstDifference(before, Screen()), "") << kind->name << " comes back";
    PointerCall(POINTER_SHOW);
  }
}

// The state dump without the pointer's line, which a press moves.
std::string DumpWithoutPointer() {
  std::string dump = ComposeStateDump("", 0);
  const std::size_t pointer = dump.find("  \"pointer\"");
  dump.erase(pointer, dump.find('\n', pointer) + 1 - pointer);
  return dump;
}

// A press of the right button alone, at the centre of a widget of any
// kind, activates nothing and changes nothing: no reaction, no record, no
// pixel.
TEST_F(KindDrawTest, ARightPressOnEveryKindChangesNothing) {
  for (const auto& [kind, sample] : SampledKinds()) {
    toolkit.Restart();
    testing::MakeSample(*sample, 100, 100, SAMPLE);
    const Rect r = WidgetRect(FindWidget(SAMPLE));
    const auto x = static_cast<int16_t>(r.x + r.width / 2);
    const auto y = static_cast<int16_t>(r.y + r.height / 2);
    PointerCall(POINTER_HIDE);
    const Picture before = Screen();
    const std::string dump = DumpWithoutPointer();
    PointerCall(POINTER_SHOW);
    toolkit.machine.Frames({{0, x, y, 5}, {2, x, y, 30}, {0, x, y, 5}, {2, x, y, 5}, {0, x, y}});
    toolkit.machine.QuitAfter(80);
    int reactions = 0;
    RunEventLoop([&reactions](WidgetId) {
      ++reactions;
      return false;
    });
    PointerCall(POINTER_HIDE);
    EXPECT_EQ(reactions, 0) << kind->name;
    EXPECT_EQ(DumpWithoutPointer(), dump) << kind->name;
    EXPECT_EQ(FirstDifference(before, Screen()), "") << kind->name;
  }
}

TEST(KindDumpTest, EveryKindsFieldsFollowTheRowsOwnUnderNamesOfTheirOwn) {
  const std::set<std::string_view> common = {"row", "id", "kind", "kindName", "slot", "disabled", "rect"};
  for (const auto& [kind, sample] : SampledKinds()) {
    testing::WidgetFixture toolkit;
    testing::MakeSample(*sample, 100, 100, SAMPLE);
    const WidgetEntry& entry = DirectoryRow(FindWidget(SAMPLE));
    StateFields fields;
    if (kind->stateFields != nullptr) kind->stateFields(entry.slot, fields);
    std::set<std::string_view> names;
    for (const StateField& field : fields) {
      EXPECT_EQ(common.count(field.name), 0u) << kind->name << " writes the row's own key " << field.name;
      EXPECT_TRUE(names.insert(field.name).second) << kind->name << " writes " << field.name << " twice";
    }
    const std::string dump = ComposeStateDump("", 0);
    const std::string start = "{\"row\": 1, \"id\": 7, \"kind\": " + std::to_string(int(kind->kind)) +
                              ", \"kindName\": \"" + kind->name + "\", \"slot\": 1, \"disabled\": 0";
    EXPECT_NE(dump.find(start), std::string::npos) << kind->name << ": " << dump;
  }
}

}  // namespace
}  // namespace sixteen
