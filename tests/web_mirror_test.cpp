// What the page's mirror is built from, taken from each kind's record: a
// role and a label for every row, the names the record keeps apart from
// the dump, and the parts shown inside a widget; and where the on-screen
// keyboard is asked for. Built natively, as the page's host is not.
#include <gtest/gtest.h>

#include <string>

#include "core/directory_rows.h"
#include "core/kinds.h"
#include "hosts/web/web_mirror.h"
#include "sixteen/sixteen.h"
#include "support/kind_samples.h"
#include "support/widget_files.h"

namespace sixteen {
namespace {

using testing::SampleFormId;
using testing::TableKinds;

class WebMirrorTest : public ::testing::Test {
 protected:
  testing::WidgetFixture toolkit;
};

// The facts of a row as ComposeMirrorData writes them, from its key on.
std::string RowFacts(const std::string& data, int16_t row) {
  const std::string key = "\"" + std::to_string(row) + "\": {\"role\"";
  const std::size_t at = data.find(key, data.find("\"rows\": {"));
  return at == std::string::npos ? "" : data.substr(at + key.size() - std::string("{\"role\"").size());
}

TEST_F(WebMirrorTest, EveryRowHasItsKindsRoleAndLabelAndANameOnlyWhereTheRecordKeepsOne) {
  testing::MakeSampleForm();
  const std::string data = ComposeMirrorData();
  for (int16_t row = 1; row <= DirectoryCount(); ++row) {
    const KindOperations& kind = KindOf(DirectoryRow(row).kind);
    const std::string role = kind.role != nullptr ? "\"" + std::string(kind.role) + "\"" : "null";
    const std::string start = "{\"role\": " + role + ", \"labelledAbove\": " +
                              (kind.labelledAbove ? "true" : "false");
    const std::string facts = RowFacts(data, row);
    EXPECT_EQ(facts.rfind(start, 0), 0u) << kind.name << ": " << facts.substr(0, 80);
    const std::string own = facts.substr(0, facts.find('}'));
    EXPECT_EQ(own.find("\"name\"") != std::string::npos, kind.spokenName != nullptr) << kind.name << ": " << own;
  }
  EXPECT_EQ(data.find("\"pointer\""), std::string::npos) << "the mirror has no use for the pointer";
}

TEST_F(WebMirrorTest, CaptionsAreSpokenAndArrowCaptionsNamedForTheirLetter) {
  struct Case {
    const char* caption;
    const char* spoken;
  };
  const Case cases[] = {{"Bye Bye!!!", "Bye Bye!!!"}, {"aRRowU", "Up arrow"}, {"aRRowD", "Down arrow"},
                        {"aRRowL", "Left arrow"},      {"aRRowR", "Right arrow"}, {"aRRowX", "aRRowX"}};
  for (const Case& c : cases) {
    RemoveWidget(REMOVE_ALL);
    CreatePushButton(100, 100, 0, 0, c.caption, 7);
    const std::string expected = "\"name\": \"" + std::string(c.spoken) + "\"";
    const std::string facts = RowFacts(ComposeMirrorData(), 1);
    EXPECT_NE(facts.substr(0, facts.find('}')).find(expected), std::string::npos)
        << c.caption << ": expected " << expected << " in " << facts;
  }
}

TEST_F(WebMirrorTest, AListsItemsAndABarsMenusArePartsInOrderWithThePointsAPressTakesThemAt) {
  CreateListBox(10, 200, 200, 60, 1);
  AddListItem(1, "one");
  AddListItem(1, "say \"two\"");
  CreateMenuBar(2);
  AddMenu(2, "File", 20);
  AddMenuItem(20, "Open", 21);
  AddMenuItem(20, "", 22);
  AddMenuItem(20, "Quit", 23);
  EnableMenuItem(23, false);
  const std::string data = ComposeMirrorData();
  const std::string list = RowFacts(data, 1);
  EXPECT_EQ(list.rfind("{\"role\": \"listbox\", \"labelledAbove\": true, \"parts\": ["
                       "{\"text\": \"one\", \"enabled\": true, \"x\": 0, \"y\": 0, \"parts\": []}, "
                       "{\"text\": \"say \\\"two\\\"\", \"enabled\": true, \"x\": 0, \"y\": 0, \"parts\": []}]}",
                       0),
            0u)
      << list;
  const std::string bar = RowFacts(data, 2);
  const std::string title = "{\"role\": \"menubar\", \"labelledAbove\": false, \"parts\": [{\"text\": \"File\"";
  EXPECT_EQ(bar.rfind(title, 0), 0u) << bar;
  // The separator is left out; the disabled item is there, refused.
  const std::size_t open = bar.find("{\"text\": \"Open\", \"enabled\": true");
  const std::size_t quit = bar.find("{\"text\": \"Quit\", \"enabled\": false");
  EXPECT_NE(open, std::string::npos) << bar;
  EXPECT_NE(quit, std::string::npos) << bar;
  EXPECT_LT(open, quit) << bar;
  EXPECT_EQ(bar.find("{\"text\": \"\""), std::string::npos) << "no separator: " << bar;
}

TEST_F(WebMirrorTest, TheOnScreenKeyboardIsAskedForOnlyOnWhatTakesTyping) {
  testing::MakeSampleForm();
  for (const KindOperations* kind : TableKinds()) {
    const int16_t row = FindWidget(SampleFormId(kind->kind));
    if (row == 0) continue;
    const Rect r = WidgetRect(row);
    EXPECT_EQ(OnTextBox(r.x + r.width / 2, r.y + r.height / 2), kind->takesTyping) << kind->name;
    EXPECT_EQ(OnTextBox(r.x + r.width, r.y + r.height), kind->takesTyping) << kind->name << ": its corner";
  }
  EXPECT_FALSE(OnTextBox(639, 479));
}

}  // namespace
}  // namespace sixteen
