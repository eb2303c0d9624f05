// The dialogs as tests reach them: each box, while it is up, lists its
// parts by id in the dump's "open" key, follows its listing and its field
// as they change, and is pressed and typed into by those ids alone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sixteen/sixteen.h"
#include "sixteen/testing.h"
#include "support/open_overlays.h"

namespace sixteen {
namespace {

namespace fs = std::filesystem;
using testing::Driver;
using testing::OpenOverlays;
using testing::PartIds;

// The cursor and the other files the toolkit starts with.
const bool DATA_FOLDER_SET = (SetDataFolder(SIXTEEN_DATA_DIR), true);

enum : WidgetId { OPEN = 1, SAVE = 2, ASK = 3, SAID = 4, NOTES = 5 };

// 1 ".." + 1 folder + 20 files: more than the listing shows at once.
constexpr int FILES = 20;

fs::path Folder() {
  const fs::path folder = fs::path(::testing::TempDir()) / ("sixteen-dialog-overlays." + std::to_string(getpid()));
  static const bool made = [&] {
    fs::remove_all(folder);
    fs::create_directories(folder / "alpha");
    for (int i = 0; i < FILES; ++i) std::ofstream(folder / ("f" + std::to_string(10 + i) + ".txt")) << i << '\n';
    return true;
  }();
  (void)made;
  return folder;
}

void Said(const std::optional<std::string>& answer) { SetWidgetText(SAID, answer.value_or("(nothing)")); }

void Dialogs() {
  SetGraphicsMode();
  InitToolkit("", 0);
  ClearScreen();
  CreatePushButton(10, 10, 0, 0, "Open", OPEN);
  CreatePushButton(10, 40, 0, 0, "Save", SAVE);
  CreatePushButton(10, 70, 0, 0, "Ask", ASK);
  CreateLabel(10, 100, 600, 16, "", SAID);
  CreateTextArea(10, 130, 300, 60, "", true, NOTES);
  RunEventLoop([](WidgetId id) {
    const std::string folder = Folder().string();
    if (id == OPEN) Said(OpenFileBox("Open", folder));
    if (id == SAVE) Said(SaveFileBox("Save", folder, "f10.txt"));
    if (id == ASK) Said(InputBox("Ask", "Your name?", "Ada"));
    return false;
  });
}

// The part with this id's text, "(none)" when the box has no such part.
std::string PartText(const nlohmann::json& overlay, int id) {
  for (const auto& part : overlay.at("parts")) {
    if (part.at("id").get<int>() == id) return part.at("text").get<std::string>();
  }
  return "(none)";
}

TEST(DialogOverlays, TheFileBoxListsTheRowsItShowsAndItsOtherParts) {
  Driver form(Dialogs);
  ASSERT_TRUE(form.Click(OPEN));
  nlohmann::json open = OpenOverlays(form);
  ASSERT_EQ(open.size(), 1u) << form.StateDump();
  EXPECT_EQ(open[0].at("role"), "dialog");
  EXPECT_EQ(open[0].at("title"), "Open");
  std::vector<int> ids;
  for (int row = 0; row < FILE_BOX_ROWS; ++row) ids.push_back(FileBoxRowId(row));
  ids.insert(ids.end(), {FILE_BOX_UP_ID, FILE_BOX_DOWN_ID, DIALOG_FIELD_ID, MessageButtonId(0), MessageButtonId(1)});
  EXPECT_EQ(PartIds(open[0]), ids);
  EXPECT_EQ(PartText(open[0], FileBoxRowId(0)), "..");
  EXPECT_EQ(PartText(open[0], FileBoxRowId(1)), "alpha/");
  EXPECT_EQ(PartText(open[0], MessageButtonId(0)), "Open");

  // Scrolling renames the rows: the ids stay the rows shown.
  ASSERT_TRUE(form.Click(FILE_BOX_DOWN_ID));
  open = OpenOverlays(form);
  EXPECT_EQ(PartText(open[0], FileBoxRowId(0)), "alpha/");
  EXPECT_EQ(PartText(open[0], FileBoxRowId(1)), "f10.txt");

  // A first press chooses a file and offers its name; a second opens it.
  ASSERT_TRUE(form.Click(FileBoxRowId(2)));
  EXPECT_EQ(PartText(OpenOverlays(form)[0], DIALOG_FIELD_ID), "f11.txt");
  EXPECT_EQ(form.Text(SAID), "");
  ASSERT_TRUE(form.Click(FileBoxRowId(2)));
  EXPECT_EQ(form.Text(SAID), (Folder() / "f11.txt").string());
  EXPECT_TRUE(OpenOverlays(form).is_null()) << "the box's overlay goes with it: " << form.StateDump();
  EXPECT_FALSE(form.Click(FileBoxRowId(0))) << "no box is up";
}

// Into a folder by its row: the listing is the new folder's, its ".."
// leads back.
TEST(DialogOverlays, ARowOpensItsFolder) {
  Driver form(Dialogs);
  ASSERT_TRUE(form.Click(OPEN));
  ASSERT_TRUE(form.Click(FileBoxRowId(1)));
  ASSERT_TRUE(form.Click(FileBoxRowId(1)));
  nlohmann::json open = OpenOverlays(form);
  EXPECT_EQ(PartText(open[0], FileBoxRowId(0)), "..");
  EXPECT_EQ(PartText(open[0], FileBoxRowId(1)), "(none)") << "the folder is empty";
  EXPECT_NE(open[0].at("text").get<std::string>().find("alpha"), std::string::npos) << open[0].at("text");
  ASSERT_TRUE(form.Click(MessageButtonId(1)));
  EXPECT_EQ(form.Text(SAID), "(nothing)");
}

// The replace question stands over the save box with its own buttons;
// its No leaves the save box up and pressable.
TEST(DialogOverlays, AQuestionOverTheSaveBoxTakesTheButtonIds) {
  Driver form(Dialogs);
  ASSERT_TRUE(form.Click(SAVE));
  ASSERT_TRUE(form.Click(MessageButtonId(0)));
  nlohmann::json open = OpenOverlays(form);
  ASSERT_EQ(open.size(), 2u) << form.StateDump();
  EXPECT_EQ(open[1].at("role"), "alertdialog");
  EXPECT_EQ(PartText(open[1], MessageButtonId(1)), "No");
  ASSERT_TRUE(form.Click(MessageButtonId(1)));
  open = OpenOverlays(form);
  ASSERT_EQ(open.size(), 1u) << form.StateDump();
  EXPECT_EQ(PartText(open[0], MessageButtonId(0)), "Save");
  ASSERT_TRUE(form.Click(MessageButtonId(0)));
  ASSERT_TRUE(form.Click(MessageButtonId(0)));
  EXPECT_EQ(form.Text(SAID), (Folder() / "f10.txt").string());
}

TEST(DialogOverlays, TheInputBoxsFieldIsTypedIntoByItsId) {
  const struct {
    const char* what;
    const char* typed;
    WidgetId press;
    const char* said;
  } cases[] = {
      {"OK takes the text", " Lovelace", MessageButtonId(0), "Ada Lovelace"},
      {"Cancel takes nothing", "x", MessageButtonId(1), "(nothing)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Driver form(Dialogs);
    ASSERT_TRUE(form.Click(ASK));
    nlohmann::json open = OpenOverlays(form);
    ASSERT_EQ(open.size(), 1u) << form.StateDump();
    EXPECT_EQ(open[0].at("text"), "Your name?");
    EXPECT_EQ(PartIds(open[0]), (std::vector<int>{DIALOG_FIELD_ID, MessageButtonId(0), MessageButtonId(1)}));
    ASSERT_TRUE(form.Type(DIALOG_FIELD_ID, c.typed));
    EXPECT_EQ(PartText(OpenOverlays(form)[0], DIALOG_FIELD_ID), std::string("Ada") + c.typed);
    EXPECT_FALSE(form.Type(NOTES, "x")) << "the form is out of reach while the box is up";
    ASSERT_TRUE(form.Click(c.press));
    EXPECT_EQ(form.Text(SAID), c.said);
  }
}

// Any kind that takes typing is typed into, not the text box alone.
TEST(DialogOverlays, TheDriverTypesIntoATextArea) {
  Driver form(Dialogs);
  ASSERT_TRUE(form.Type(NOTES, "first note"));
  EXPECT_EQ(form.Text(NOTES), "first note");
  const testing::Result refused = form.Type(SAID, "x");
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.message, "widget 4 (label) is no text box");
}

}  // namespace
}  // namespace sixteen
