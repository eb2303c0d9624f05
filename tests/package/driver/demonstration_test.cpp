// An application writer's test of the demonstration, built against the
// installed package alone: its form driven by widget, its greeting read,
// its screen checked against screens/greeting.png in the current folder.
#include <gtest/gtest.h>
#include <sixteen/sixteen.h>
#include <sixteen/testing.h>

#include <cstdlib>
#include <filesystem>

#include "app/demo.h"

using namespace sixteen;
using sixteen::testing::Driver;
using sixteen::testing::Result;

namespace {

void Demonstration() {
  StartUp();
  BuildForm();
  const LoopEnd end = RunEventLoop(React);
  PointerCall(POINTER_HIDE);
  CloseSession(end == LoopEnd::Exit ? "exit" : "closed");
}

void Step(const Result& result) { ASSERT_TRUE(result.ok) << result.message; }

// Two names typed, the greeting transferred.
void Greet(Driver& demo) {
  Step(demo.Type(500, "Ada"));
  Step(demo.Click(502));
  for (int i = 0; i < 5; ++i) Step(demo.Key("Backspace"));
  Step(demo.Type(502, "Dear"));
  Step(demo.Click(102));
}

TEST(Demonstration, GreetsByBothNamesThenEnablesAndExits) {
  Driver demo(Demonstration);
  Greet(demo);
  EXPECT_EQ(demo.Text(499), "Dear Ada.");
  const Result screen = demo.ExpectScreen("greeting");
  EXPECT_TRUE(screen.ok) << screen.message;
  Step(demo.Click(399));
  Step(demo.Click(EXIT_BUTTON_ID));
  EXPECT_TRUE(demo.Ended());
  EXPECT_EQ(demo.Ending(), "exit");
}

// A reference one pixel off the screen fails, and the three pictures say
// where.
TEST(Demonstration, AReferenceOnePixelOffFails) {
  Driver demo(Demonstration);
  Greet(demo);
  const int x = 321, y = 123;
  const uint8_t was = ReadPixel(x, y);
  SetPixel(x, y, static_cast<uint8_t>(was ^ 1));
  setenv("SIXTEEN_UPDATE_REFERENCES", "1", 1);
  const Result written = demo.ExpectScreen("one-pixel-off");
  unsetenv("SIXTEEN_UPDATE_REFERENCES");
  ASSERT_TRUE(written.ok) << written.message;
  SetPixel(x, y, was);

  const Result screen = demo.ExpectScreen("one-pixel-off");
  EXPECT_FALSE(screen.ok);
  EXPECT_NE(screen.message.find("at (321, 123)"), std::string::npos) << screen.message;
  EXPECT_NE(screen.message.find("; 1 pixels differ"), std::string::npos) << screen.message;
  for (const char* picture : {"expected", "actual", "diff"}) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path("screen-failures") /
                                        ("one-pixel-off." + std::string(picture) + ".png")))
        << picture;
  }
}

}  // namespace
