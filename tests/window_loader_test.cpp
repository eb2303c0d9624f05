// Where a program looks for the window module: absolute places only, the
// build tree only for programs inside it, in the order the loader tries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sdl/window_loader.h"

namespace sixteen {
namespace {

using Places = std::vector<std::string>;

WindowModuleSearch Search(std::string chosen, std::string program) {
  WindowModuleSearch search;
  search.chosen = std::move(chosen);
  search.program = std::move(program);
  search.buildTree = "/src/build";
  search.built = "/src/build/lib/sixteen/sixteen-window.so";
  search.bindir = "bin";
  search.libdir = "lib";
  search.installed = "/usr/local/lib/sixteen/sixteen-window.so";
  return search;
}

TEST(WindowModulePlaces, AreTriedInOrderAndOnlyWhereTheyBelong) {
  const struct {
    const char* what;
    WindowModuleSearch search;
    Places expected;
  } cases[] = {
      {"a program in the build tree", Search("", "/src/build/app/sixteen-demo"),
       {"/src/build/app/sixteen-window.so", "/src/build/lib/sixteen/sixteen-window.so",
        "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a program of a folder whose name begins like the build tree's", Search("", "/src/build-old/a.out"),
       {"/src/build-old/sixteen-window.so", "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a program built against the installed package", Search("", "/home/user/project/a.out"),
       {"/home/user/project/sixteen-window.so", "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"an installed program in a moved prefix", Search("", "/opt/moved/bin/sixteen-demo"),
       {"/opt/moved/bin/sixteen-window.so", "/opt/moved/lib/sixteen/sixteen-window.so",
        "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"an installed program in the configured prefix", Search("", "/usr/local/bin/sixteen-demo"),
       {"/usr/local/bin/sixteen-window.so", "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"the chosen module first", Search("/opt/mine/sixteen-window.so", "/home/user/a.out"),
       {"/opt/mine/sixteen-window.so", "/home/user/sixteen-window.so",
        "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a chosen module by a relative path", Search("include/sixteen/../../lib/sixteen/sixteen-window.so",
                                                    "/home/user/a.out"),
       {"/home/user/sixteen-window.so", "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a chosen module in the current folder", Search("./sixteen-window.so", "/home/user/a.out"),
       {"/home/user/sixteen-window.so", "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a program whose place is not known", Search("", ""), {"/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a program known by a relative path", Search("", "bin/a.out"),
       {"/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a chosen module named with dots", Search("/opt/mine/../mine/sixteen-window.so", "/home/user/a.out"),
       {"/opt/mine/sixteen-window.so", "/home/user/sixteen-window.so",
        "/usr/local/lib/sixteen/sixteen-window.so"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowModulePlaces(c.search), c.expected) << c.what;
  }
}

TEST(WindowModulePlaces, AnInstalledProgramInsideNoBuildTreeNeverLooksThere) {
  WindowModuleSearch search = Search("", "/opt/sixteen/bin/sixteen-demo");
  for (const std::string& place : WindowModulePlaces(search)) {
    EXPECT_NE(place, search.built);
    EXPECT_EQ(place.front(), '/') << place;
  }
}

}  // namespace
}  // namespace sixteen
