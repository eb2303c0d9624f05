// The to-do list driven by widget, menus and boxes included, as its users
// would use it: no press is given by place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sixteen/testing.h>

#include "todo.h"

using namespace todo;
using sixteen::DIALOG_FIELD_ID;
using sixteen::FileBoxRowId;
using sixteen::MessageButtonId;
using sixteen::testing::Driver;

namespace fs = std::filesystem;

namespace {

constexpr int LONG_LIST = 10'000;

std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A folder of its own holding list.txt, LONG_LIST items long, so that the
// file box lists "..", then list.txt.
class TodoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("todo_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream out(folder / "list.txt");
    for (int i = 0; i < LONG_LIST; ++i) {
      items.push_back("item " + std::to_string(i));
      out << items.back() << '\n';
    }
  }
  void TearDown() override { fs::remove_all(folder); }

  Driver Start() const {
    return Driver([folder = folder.string()] { RunTodo(folder); });
  }

  // File -> Open, list.txt chosen in the listing and opened.
  static void OpenList(Driver& driver) {
    ASSERT_TRUE(driver.Click(FILE_MENU));
    ASSERT_TRUE(driver.Click(OPEN_ITEM));
    ASSERT_NE(driver.StateDump().find("list.txt"), std::string::npos);
    ASSERT_TRUE(driver.Click(FileBoxRowId(1)));
    ASSERT_TRUE(driver.Click(MessageButtonId(0)));
  }

  fs::path folder;
  std::vector<std::string> items;
};

TEST_F(TodoTest, OpensEditsAndSavesThroughTheMenusAndTheFileBox) {
  Driver driver = Start();
  OpenList(driver);
  const std::string list = (folder / "list.txt").string();
  EXPECT_EQ(driver.Text(STATUS), list + ": 10000 items");

  // A press on the list chooses the item under it; Edit -> Remove takes it
  // and chooses the next.
  ASSERT_TRUE(driver.Click(LIST));
  const int chosen = driver.State(LIST);
  ASSERT_GT(chosen, 0);
  ASSERT_TRUE(driver.Click(EDIT_MENU));
  ASSERT_TRUE(driver.Click(REMOVE_ITEM));
  items.erase(items.begin() + chosen);
  EXPECT_EQ(driver.State(LIST), chosen);
  EXPECT_EQ(driver.Text(STATUS), list + ": 9999 items *");

  // Add puts the typed item after the chosen one, and Ctrl+E changes it in
  // the input box.
  ASSERT_TRUE(driver.Type(ENTRY, "water the plants"));
  ASSERT_TRUE(driver.Click(ADD_BUTTON));
  EXPECT_EQ(driver.State(LIST), chosen + 1);
  ASSERT_TRUE(driver.Key("Ctrl+E"));
  ASSERT_TRUE(driver.Type(DIALOG_FIELD_ID, " daily"));
  ASSERT_TRUE(driver.Click(MessageButtonId(0)));
  items.insert(items.begin() + chosen + 1, "water the plants daily");

  // Save as offers todo.txt in the list's folder.
  ASSERT_TRUE(driver.Click(FILE_MENU));
  ASSERT_TRUE(driver.Click(SAVE_AS_ITEM));
  ASSERT_TRUE(driver.Click(MessageButtonId(0)));
  EXPECT_EQ(ReadLines(folder / "todo.txt"), items);
  EXPECT_EQ(driver.Text(STATUS), (folder / "todo.txt").string() + ": 10000 items");

  // Saving over list.txt, chosen in the listing, asks first.
  ASSERT_TRUE(driver.Click(FILE_MENU));
  ASSERT_TRUE(driver.Click(SAVE_AS_ITEM));
  ASSERT_TRUE(driver.Click(FileBoxRowId(1)));
  ASSERT_TRUE(driver.Click(MessageButtonId(0)));
  ASSERT_NE(driver.StateDump().find("Replace it?"), std::string::npos);
  ASSERT_TRUE(driver.Click(MessageButtonId(0)));
  EXPECT_EQ(ReadLines(folder / "list.txt"), items);

  ASSERT_TRUE(driver.Key("Ctrl+Q"));
  EXPECT_TRUE(driver.Ended());
  EXPECT_EQ(driver.Ending(), "exit");
}

TEST_F(TodoTest, CancellingTheBoxesChangesNothing) {
  Driver driver = Start();
  ASSERT_TRUE(driver.Key("Ctrl+O"));
  ASSERT_TRUE(driver.Key("Esc"));
  EXPECT_EQ(driver.Text(STATUS), "(no file): 0 items");
  OpenList(driver);
  ASSERT_TRUE(driver.Click(LIST));
  ASSERT_TRUE(driver.Key("Ctrl+E"));
  ASSERT_TRUE(driver.Type(DIALOG_FIELD_ID, "gone"));
  ASSERT_TRUE(driver.Click(MessageButtonId(1)));
  EXPECT_EQ(driver.Text(STATUS), (folder / "list.txt").string() + ": 10000 items");
}

// Quitting with changes asks whether to save them, and each answer does
// as it says. (A window's close asks the same, but the driver's Close
// gives the program no time for a question.)
TEST_F(TodoTest, QuittingWithChangesAsksToSaveThem) {
  struct Case {
    const char* name;
    int answer;  // Yes, No, Cancel
    bool ends;
    bool saved;
  };
  const Case cases[] = {
      {"Yes saves and ends", 0, true, true},
      {"No ends unsaved", 1, true, false},
      {"Cancel stays", 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "list.txt") << "one\n";
    Driver driver = Start();
    OpenList(driver);
    ASSERT_TRUE(driver.Type(ENTRY, "two"));
    ASSERT_TRUE(driver.Click(ADD_BUTTON));
    ASSERT_TRUE(driver.Click(FILE_MENU));
    ASSERT_TRUE(driver.Click(QUIT_ITEM));
    ASSERT_NE(driver.StateDump().find("Save changes?"), std::string::npos);
    ASSERT_TRUE(driver.Click(MessageButtonId(c.answer)));
    EXPECT_EQ(driver.Ended(), c.ends);
    const std::vector<std::string> saved{"one", "two"};
    const std::vector<std::string> unsaved{"one"};
    EXPECT_EQ(ReadLines(folder / "list.txt"), c.saved ? saved : unsaved);
  }
}

}  // namespace
