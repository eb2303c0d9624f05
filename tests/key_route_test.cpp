// The one key route: one widget hears a key, a key no widget takes is the
// program's Key event, a press moves the key target before the key that
// follows it, and the focus of any kind is told by FocusedWidget, the
// driver and the state dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/interaction.h"
#include "hosts/headless/headless_host.h"
#include "toolkit/kinds.h"
#include "sixteen/sixteen.h"
#include "sixteen/testing.h"
#include "support/heard_events.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::MouseFrame;
using testing::WidgetFixture;

constexpr WidgetId BOX = 5;
constexpr WidgetId LIST = 8;
constexpr WidgetId BUTTON = 3;
constexpr WidgetId OTHER_BOX = 6;

const std::string ENTER(1, static_cast<char>(KEY_ENTER));
const std::string TAB(1, static_cast<char>(KEY_TAB));

void BuildForm() {
  CreateTextBox(300, 100, 150, 20, "", BOX);
  CreateListBox(100, 100, 100, 85, LIST);
  for (const char* item : {"One", "Two", "Three"}) AddListItem(LIST, item);
  CreatePushButton(300, 200, 0, 0, "Button", BUTTON);
}

std::string Code(std::string_view name) {
  std::string code;
  EXPECT_TRUE(KeyCode(name, code)) << name;
  return code;
}

// A form of a text box, a list box of three items and a push button, under
// the interaction asked for.
class KeyRouteTest : public ::testing::TestWithParam<Interaction> {
 protected:
  KeyRouteTest() { Build(); }

  void Build() {
    SetInteraction(GetParam());
    BuildForm();
  }
  void Restart() {
    toolkit.Reset();
    Build();
  }

  // Runs the loop over the mouse frames and the keys (each at its time in
  // ms), noting every event.
  std::vector<Event> Events(const std::vector<MouseFrame>& frames,
                            const std::vector<std::pair<std::string, double>>& keys, double ms = 80) {
    toolkit.machine.Frames(std::span<const MouseFrame>(frames));
    for (const auto& [key, at] : keys) toolkit.machine.Key(key, at);
    toolkit.machine.QuitAfter(ms);
    return testing::HeardEvents();
  }

  // A click on the list box's first row.
  static std::vector<MouseFrame> ListClick() { return {{0, 150, 107, 5}, {1, 150, 107}, {0, 150, 107}}; }

  WidgetFixture toolkit;
};

std::string Named(Interaction interaction) {
  return interaction == Interaction::Extended ? "Extended" : "Classic";
}

std::vector<Event> Without(std::vector<Event> events, EventKind kind) {
  std::erase_if(events, [kind](const Event& e) { return e.kind == kind; });
  return events;
}

TEST_P(KeyRouteTest, OneEnterIsHeardByTheListBoxAloneAfterAPressOnIt) {
  const std::vector<Event> seen = Events(ListClick(), {{ENTER, 40}});
  const std::vector<Event> expected = {{LIST, EventKind::Changed, 0},
                                       {LIST, EventKind::Activated, 0},
                                       {LIST, EventKind::Entered, 0}};
  EXPECT_EQ(seen, expected) << Named(GetParam());
  EXPECT_EQ(FocusedWidget(), LIST) << Named(GetParam());
}

TEST_P(KeyRouteTest, OneEnterIsHeardByTheTextBoxAloneAfterAPressOnIt) {
  const std::vector<Event> seen = Events(
      {{0, 150, 107, 5}, {1, 150, 107}, {0, 150, 107, 5}, {1, 310, 110}, {0, 310, 110}}, {{ENTER, 60}});
  const std::vector<Event> expected = {{LIST, EventKind::Changed, 0},
                                       {LIST, EventKind::Activated, 0},
                                       {BOX, EventKind::Activated, 0},
                                       {BOX, EventKind::Entered, 0}};
  EXPECT_EQ(seen, expected) << Named(GetParam());
  EXPECT_EQ(FocusedWidget(), BOX) << Named(GetParam());
}

TEST_P(KeyRouteTest, AKeyTypedRightAfterAClickReachesTheClickedWidget) {
  // The list box has the keys from its click; then a click on the text box
  // with the key typed as the button comes up.
  const std::vector<Event> seen =
      Events({{0, 150, 107, 5}, {1, 150, 107}, {0, 150, 107, 5}, {1, 310, 110}, {0, 310, 110}},
             {{"a", 20}});
  EXPECT_EQ(GetWidgetText(BOX), "a") << Named(GetParam());
  EXPECT_EQ(Without(seen, EventKind::Activated).back(), (Event{BOX, EventKind::Changed, 1}))
      << Named(GetParam());
}

// The keys of the form that no widget takes, with the list box's focus
// (the last press) or the text box's.
TEST_P(KeyRouteTest, AKeyNoWidgetTakesIsTheProgramsKeyEventByItsName) {
  struct Case {
    const char* name;
    bool onList;  // the list box was pressed first, so that it has the keys
  };
  const Case cases[] = {
      {"F5", false}, {"Ctrl+S", false}, {"Alt+F", false}, {"Esc", false}, {"Up", false},
      {"F5", true},  {"Ctrl+S", true},  {"Alt+F", true},  {"Esc", true},  {"a", true},
  };
  for (const Case& c : cases) {
    Restart();
    const std::vector<Event> seen =
        c.onList ? Events(ListClick(), {{Code(c.name), 40}}) : Events({}, {{Code(c.name), 10}});
    const std::vector<Event> keys = Without(Without(Without(seen, EventKind::Activated), EventKind::Changed),
                                            EventKind::Entered);
    const std::string where = std::string(c.name) + (c.onList ? " after a press on the list" : " in the text box") +
                              ", " + Named(GetParam());
    ASSERT_EQ(keys.size(), 1U) << where;
    EXPECT_EQ(keys[0], (Event{0, EventKind::Key, KeyNumber(Code(c.name))})) << where;
    EXPECT_EQ(KeyEventName(keys[0]), c.name) << where;
  }
}

TEST_P(KeyRouteTest, AKeyAWidgetTakesIsNoKeyEvent) {
  struct Case {
    const char* name;
    bool onList;
    Event heard;  // what the widget told instead
  };
  const Case cases[] = {
      {"a", false, {BOX, EventKind::Changed, 1}},
      {"Enter", false, {BOX, EventKind::Entered, 0}},
      {"Down", true, {LIST, EventKind::Changed, 1}},
      {"Enter", true, {LIST, EventKind::Entered, 0}},
  };
  for (const Case& c : cases) {
    Restart();
    const std::vector<Event> seen =
        c.onList ? Events(ListClick(), {{Code(c.name), 40}}) : Events({}, {{Code(c.name), 10}});
    const std::string where = std::string(c.name) + (c.onList ? " to the list" : " to the text box") + ", " +
                              Named(GetParam());
    EXPECT_TRUE(Without(seen, EventKind::Key) == seen) << where;
    ASSERT_FALSE(seen.empty()) << where;
    EXPECT_EQ(seen.back(), c.heard) << where;
  }
}

TEST_P(KeyRouteTest, AWidgetMadeToTakeNoFocusLeavesItWhereItWas) {
  // Pressed, the list box takes no keys: the text box keeps them.
  SetWidgetFocusable(LIST, false);
  const std::vector<Event> seen = Events(ListClick(), {{"x", 40}});
  EXPECT_EQ(FocusedWidget(), BOX) << Named(GetParam());
  EXPECT_EQ(GetWidgetText(BOX), "x") << Named(GetParam());
  EXPECT_EQ(seen.back(), (Event{BOX, EventKind::Changed, 1})) << Named(GetParam());
}

TEST_P(KeyRouteTest, TabPassesByAWidgetMadeToTakeNoFocus) {
  CreateTextBox(300, 300, 150, 20, "", OTHER_BOX);
  SetWidgetFocusable(BOX, false);
  ASSERT_EQ(FocusedWidget(), OTHER_BOX);
  // Classic: Tab walks the text boxes; Extended: every widget that takes
  // the focus, the list box and the button among them.
  std::vector<WidgetId> walked;
  for (int i = 0; i < 3; ++i) {
    Events({}, {{TAB, 5}}, 20);
    walked.push_back(FocusedWidget());
  }
  const std::vector<WidgetId> expected = GetParam() == Interaction::Extended
                                             ? std::vector<WidgetId>{LIST, BUTTON, OTHER_BOX}
                                             : std::vector<WidgetId>{OTHER_BOX, OTHER_BOX, OTHER_BOX};
  EXPECT_EQ(walked, expected) << Named(GetParam());
}

TEST_P(KeyRouteTest, RemovingTheListBoxThatHasTheKeysGivesThemUp) {
  Events(ListClick(), {});
  ASSERT_EQ(FocusedWidget(), LIST);
  RemoveWidget(LIST);
  // Classic: back to the focused text box; Extended: the focus goes with
  // the widget, as it does from any kind.
  EXPECT_EQ(FocusedWidget(), GetParam() == Interaction::Extended ? 0 : BOX) << Named(GetParam());
}

TEST_P(KeyRouteTest, TheListBoxsFocusMarkShowsAndLeavesItsLookAsItWas) {
  if (GetParam() == Interaction::Classic) GTEST_SKIP() << "Classic draws no focus but the text box's";
  PointerCall(POINTER_HIDE);
  const testing::Picture resting = testing::Screen();
  MoveFocus(FindWidget(LIST));
  PointerCall(POINTER_HIDE);
  const testing::Picture focused = testing::Screen();
  MoveFocus(FindWidget(BOX));
  PointerCall(POINTER_HIDE);
  const testing::Picture after = testing::Screen();
  int marked = 0;
  // The list box spans (100, 100) to (200, 185).
  for (int y = 100; y <= 185; ++y) {
    for (int x = 100; x <= 200; ++x) {
      const auto at = static_cast<std::size_t>(y * SCREEN_WIDTH + x);
      if (focused[at] != resting[at]) ++marked;
      ASSERT_EQ(after[at], resting[at]) << "the list box at (" << x << ", " << y << ") after the focus left";
    }
  }
  EXPECT_GT(marked, 0) << "the mark shows";
}

// A key the target leaves goes to the shortcut operations, here the menu
// bar's record with one that takes Ctrl+S (activating the bar) and F2.
KeyOutcome TestShortcut(int16_t, std::string_view key) {
  std::string code;
  if (KeyCode("Ctrl+S", code) && key == code) return KeyOutcome::Activated;
  if (KeyCode("F2", code) && key == code) return KeyOutcome::Taken;
  return KeyOutcome::Ignored;
}

TEST_P(KeyRouteTest, AKeyTheTargetLeavesIsOfferedToTheShortcutsFirst) {
  static KindOperations menuWithShortcuts = KindOf(WidgetKind::MenuBar);
  menuWithShortcuts.shortcut = TestShortcut;
  KindTable table = KINDS;
  table[static_cast<std::size_t>(WidgetKind::MenuBar)].operations = &menuWithShortcuts;
  InstallKindTable(table);
  constexpr WidgetId MENU = 40;
  CreateMenuBar(MENU);
  struct Case {
    const char* key;
    bool disabled;  // the menu bar, which then takes no shortcut
    std::vector<Event> heard;
  };
  const Case cases[] = {
      {"Ctrl+S", false, {{MENU, EventKind::Activated, 0}}},
      {"F2", false, {}},
      {"F3", false, {{0, EventKind::Key, KeyNumber(Code("F3"))}}},
      {"Ctrl+S", true, {{0, EventKind::Key, KeyNumber(Code("Ctrl+S"))}}},
      {"a", false, {{BOX, EventKind::Changed, 1}}},  // the text box's own
  };
  for (const Case& c : cases) {
    SetWidgetText(BOX, "");
    if (c.disabled) DisableWidget(MENU);
    EXPECT_EQ(Events({}, {{Code(c.key), 5}}, 20), c.heard)
        << c.key << (c.disabled ? " with the bar disabled, " : ", ") << Named(GetParam());
    EnableWidget(MENU);
  }
  InstallKinds();
}

INSTANTIATE_TEST_SUITE_P(BothInteractions, KeyRouteTest,
                         ::testing::Values(Interaction::Classic, Interaction::Extended),
                         [](const auto& info) { return Named(info.param); });

// The form on the headless host, played from a script: a click on the
// list box, one on the text box and a key at once after it.
TEST_P(KeyRouteTest, AScriptsKeyRightAfterAClickReachesTheClickedWidget) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("click 150 107\nclick 310 110\nkey a\nclick 150 107\nkey Down\n", "run.txt",
                          script, error))
      << error;
  const std::unique_ptr<Machine> host = CreateHeadlessHost(std::move(script), false, {});
  InstallMachine(host.get());
  const std::vector<Event> seen = testing::HeardEvents();
  InstallMachine(&toolkit.machine);
  EXPECT_EQ(GetWidgetText(BOX), "a") << Named(GetParam());
  EXPECT_EQ(GetWidgetState(LIST), 1) << Named(GetParam()) << ": Down after the second click";
  EXPECT_EQ(Without(seen, EventKind::Activated),
            (std::vector<Event>{{LIST, EventKind::Changed, 0}, {BOX, EventKind::Changed, 1},
                                {LIST, EventKind::Entered, 0}, {LIST, EventKind::Changed, 1}}))
      << Named(GetParam());
}

// The same form run by the test driver on the headless host, its steps
// played as script lines.
class DriverKeyRouteTest : public ::testing::TestWithParam<Interaction> {
 protected:
  static void Form(Interaction interaction, bool buttonTakesFocus) {
    SetInteraction(interaction);
    SetGraphicsMode();
    InitToolkit("", 0);
    BuildForm();
    if (!buttonTakesFocus) SetWidgetFocusable(BUTTON, false);
    RunEventLoop([](WidgetId) { return false; });
  }
  testing::Driver Run(bool buttonTakesFocus = true) {
    const Interaction interaction = GetParam();
    return testing::Driver([interaction, buttonTakesFocus] { Form(interaction, buttonTakesFocus); });
  }
  // The focus field of the widget's line in the state dump, 0 when absent.
  static int DumpedFocus(const testing::Driver& driver, WidgetId id) {
    const nlohmann::json dump = nlohmann::json::parse(driver.StateDump());
    for (const auto& row : dump.at("widgets")) {
      if (row.at("id").get<int>() == id) return row.value("focus", 0);
    }
    return -1;
  }
};

const bool DATA_FOLDER_SET = (SetDataFolder(SIXTEEN_DATA_DIR), true);

TEST_P(DriverKeyRouteTest, AKeyRightAfterAClickReachesTheClickedWidget) {
  testing::Driver form = Run();
  ASSERT_TRUE(form.Click(LIST));
  ASSERT_TRUE(form.Click(BOX));
  ASSERT_TRUE(form.Key("a"));
  ASSERT_TRUE(form.Click(LIST));
  ASSERT_TRUE(form.Key("Down"));
  EXPECT_EQ(form.Text(BOX), "a") << Named(GetParam());
  EXPECT_EQ(form.State(LIST), 0) << Named(GetParam()) << ": Down selects the first item";
  EXPECT_EQ(form.Focused(), LIST) << Named(GetParam());
}

TEST_P(DriverKeyRouteTest, TheFocusOfEveryKindIsToldByTheDriverAndTheDump) {
  testing::Driver form = Run();
  const bool extended = GetParam() == Interaction::Extended;
  EXPECT_EQ(form.Focused(), BOX);
  EXPECT_EQ(DumpedFocus(form, BOX), 1);
  ASSERT_TRUE(form.Click(BUTTON));
  // Under Classic a button takes no keys: the text box keeps them.
  EXPECT_EQ(form.Focused(), extended ? BUTTON : BOX) << Named(GetParam());
  EXPECT_EQ(DumpedFocus(form, BUTTON), extended ? 1 : 0) << Named(GetParam());
  EXPECT_EQ(DumpedFocus(form, BOX), extended ? 0 : 1) << Named(GetParam());
  ASSERT_TRUE(form.Click(LIST));
  EXPECT_EQ(form.Focused(), LIST) << Named(GetParam());
  // Classic dumps stay as they were: no focus field but the text box's.
  EXPECT_EQ(DumpedFocus(form, LIST), extended ? 1 : 0) << Named(GetParam());
  EXPECT_EQ(DumpedFocus(form, BUTTON), 0) << Named(GetParam());
}

TEST_P(DriverKeyRouteTest, TypingAfterAClickOnAButtonThatTakesNoFocusReachesTheTextBox) {
  testing::Driver form = Run(false);
  ASSERT_TRUE(form.Click(BUTTON));
  EXPECT_EQ(form.Focused(), BOX) << Named(GetParam());
  ASSERT_TRUE(form.Key("Space"));
  ASSERT_TRUE(form.Key("x"));
  EXPECT_EQ(form.Text(BOX), " x") << Named(GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothInteractions, DriverKeyRouteTest,
                         ::testing::Values(Interaction::Classic, Interaction::Extended),
                         [](const auto& info) { return Named(info.param); });

// The event loop's source names no kind: it includes no kind's header and
// calls no operation of one, so that a new kind reaches it through the
// kinds table alone.
TEST(EventLoopSource, NamesNoKind) {
  std::ifstream in(std::filesystem::path(SIXTEEN_TEST_DIR) / ".." / "toolkit" / "event_loop.cpp");
  ASSERT_TRUE(in) << "toolkit/event_loop.cpp not found";
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  const std::string kindHeaders[] = {"controls/controls_kind.h", "textbox/", "listbox/", "scrollbar/",
                                     "progressbar/", "menu/", "messagebox/", "sixteen/textbox.h",
                                     "sixteen/listbox.h", "sixteen/scrollbar.h", "sixteen/controls.h",
                                     "sixteen/menu.h", "sixteen/messagebox.h", "sixteen/progressbar.h"};
  for (const std::string& header : kindHeaders) {
    EXPECT_EQ(source.find("#include \"" + header), std::string::npos) << "includes " << header;
  }
  // Every kind's name as the code spells it, and the words kinds' own
  // operations are named with.
  const std::regex kindWords(
      "WidgetKind::|TextBox|ListBox|ScrollBar|PushButton|CheckBox|OptionButton|PictureButton|Label|"
      "ProgressBar|MenuBar|MessageBox|Caret");
  std::smatch found;
  EXPECT_FALSE(std::regex_search(source, found, kindWords)) << "names " << found.str();
}

}  // namespace
}  // namespace sixteen
