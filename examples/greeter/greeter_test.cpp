// The greeter driven by widget, as its users would use it.
#include <gtest/gtest.h>

#include <sixteen/testing.h>

#include "greeter.h"

using namespace greeter;
using sixteen::testing::Driver;
using sixteen::testing::DriverOptions;

namespace {

// Runs the real form under a Driver, acts on its widgets by id and checks the text, state, focus
// or ending that results. Each test makes its own Driver, so none depends on what another left
// behind. These options, which say where the stored screens and the failures go, are needed only
// by the test that compares a whole screen.
DriverOptions Screens() {
  DriverOptions options;
  options.screens = GREETER_SCREENS;
  options.failures = GREETER_SCREEN_FAILURES;
  return options;
}

// The greeting's label holds 69 characters of the font across.
constexpr std::size_t LINE_COLUMNS = 69;

// The greeting as shown, its lines joined by a space, and whether each
// line fits its label.
std::string ShownGreeting(const Driver& driver, bool& fits) {
  std::string shown;
  fits = true;
  for (int line = 0; line < MOST_REPEATS; ++line) {
    const std::string text = driver.Text(static_cast<sixteen::WidgetId>(GREETING + line));
    if (text.empty()) break;
    fits = fits && text.size() <= LINE_COLUMNS;
    shown += (shown.empty() ? "" : " ") + text;
  }
  return shown;
}

struct GreetingCase {
  const char* name;   // typed into the name box; "" types nothing
  bool evening;       // Evening chosen rather than Morning
  bool shout;         // Shout ticked
  int turns;          // wheel notches on the repeat bar
  const char* greeting;
};

TEST(Greeter, GreetsAsTheChoicesSay) {
  const GreetingCase cases[] = {
      {"", false, false, 0, "Good morning, stranger!"},
      {"Ada", false, false, 0, "Good morning, Ada!"},
      {"Ada", true, false, 0, "Good evening, Ada!"},
      {"Ada", true, true, 1, "GOOD EVENING, ADA! GOOD EVENING, ADA!"},
      {"Bo", false, false, 9, "Good morning, Bo! Good morning, Bo! Good morning, Bo! "
                              "Good morning, Bo! Good morning, Bo!"},
      // Five greetings of a long name take a line each; a name too long
      // for one line is cut, and shows it.
      {"Bartholomew Montgomery", true, false, 4,
       "Good evening, Bartholomew Montgomery! Good evening, Bartholomew Montgomery! "
       "Good evening, Bartholomew Montgomery! Good evening, Bartholomew Montgomery! "
       "Good evening, Bartholomew Montgomery!"},
      {"Wolfeschlegelsteinhausenbergerdorff Hubert Blaine Senior of Somewhere Far", false, true, 1,
       "GOOD MORNING, WOLFESCHLEGELSTEINHAUSENBERGERDORFF HUBERT BLAINE S...! "
       "GOOD MORNING, WOLFESCHLEGELSTEINHAUSENBERGERDORFF HUBERT BLAINE S...!"},
  };
  for (const GreetingCase& c : cases) {
    Driver driver(RunGreeter);
    const auto step = [&](const sixteen::testing::Result& result) {
      EXPECT_TRUE(result.ok) << c.greeting << ": " << result.message;
    };
    if (*c.name != '\0') step(driver.Type(NAME_BOX, c.name));
    if (c.evening) step(driver.Click(EVENING));
    if (c.shout) step(driver.Click(SHOUT_BOX));
    if (c.turns != 0) step(driver.Wheel(REPEAT_BAR, c.turns));
    ::testing::internal::CaptureStderr();
    step(driver.Click(GREET_BUTTON));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.greeting << ": no misuse";
    bool fits = false;
    EXPECT_EQ(ShownGreeting(driver, fits), c.greeting);
    EXPECT_TRUE(fits) << c.greeting << ": a line is wider than its label";
  }
}

TEST(Greeter, OneTimeOfDayAtATime) {
  Driver driver(RunGreeter);
  EXPECT_EQ(driver.State(MORNING), 1);
  ASSERT_TRUE(driver.Click(EVENING));
  EXPECT_EQ(driver.State(MORNING), 0);
  EXPECT_EQ(driver.State(EVENING), 1);
}

TEST(Greeter, RepeatBarShowsItsCountAndStopsAtFive) {
  Driver driver(RunGreeter);
  EXPECT_EQ(driver.Text(REPEAT_CAPTION), "Say it 1 time(s)");
  ASSERT_TRUE(driver.Wheel(REPEAT_BAR, 2));
  EXPECT_EQ(driver.Text(REPEAT_CAPTION), "Say it 3 time(s)");
  // From 3, ten notches would make 13; the bar holds at its maximum of 5.
  ASSERT_TRUE(driver.Wheel(REPEAT_BAR, 10));
  EXPECT_EQ(driver.State(REPEAT_BAR), 5);
}

TEST(Greeter, LooksAsItDidAfterAnEveningGreeting) {
  Driver driver(RunGreeter, Screens());
  ASSERT_TRUE(driver.Type(NAME_BOX, "Ada"));
  ASSERT_TRUE(driver.Click(EVENING));
  ASSERT_TRUE(driver.Click(GREET_BUTTON));
  const auto screen = driver.ExpectScreen("evening");
  EXPECT_TRUE(screen.ok) << screen.message;
}

TEST(Greeter, QuitEndsTheProgram) {
  Driver driver(RunGreeter);
  // The form never sets the focus itself, so this also pins where typing goes at the start.
  EXPECT_EQ(driver.Focused(), NAME_BOX);
  ASSERT_TRUE(driver.Click(QUIT_BUTTON));
  EXPECT_TRUE(driver.Ended());
  // RunGreeter closes with "exit" only when the loop's end is LoopEnd::Exit; another end would
  // give "closed".
  EXPECT_EQ(driver.Ending(), "exit");
}

}  // namespace
