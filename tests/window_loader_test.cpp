// Where a program looks for the window module and the data folders of the
// package: one list of places, absolute modules only, the build tree only
// for programs inside it that are not its tests, in the order they are
// tried.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sdl/window_loader.h"

namespace sixteen {
namespace {

using Paths = std::vector<std::string>;

// Checks the ordered list that PackagePlaces derives from a search and a layout, read once as
// window modules and once as data folders. The table tests pair a search, built by Search, with
// the exact list expected, and vectors are compared, so the order, a missing path and a surplus
// path all count. The cases share this one layout: the first three paths are relative to a prefix,
// the last three absolute and inside the build tree, so a change here changes the expected lists
// below.
const PackageLayout LAYOUT{"bin", "share/sixteen", "lib/sixteen/sixteen-window.so",
                           "/src/build", "/src/build/data", "/src/build/lib/sixteen/sixteen-window.so"};

// The parameters stand in another order than the fields they fill: data comes last here and first
// in the aggregate. All are strings, so a swap would still compile. The configured prefix is
// /usr/local in every search.
PackageSearch Search(std::string module, std::string program, std::string data = "") {
  return {std::move(data), std::move(module), std::move(program), "/usr/local"};
}

Paths DataOf(const std::vector<PackagePlace>& places) {
  Paths folders;
  for (const PackagePlace& place : places) {
    // A place can lack a data folder and is then left out. Repeated folders are kept, so a place
    // listed twice would fail the comparison.
    if (!place.data.empty()) folders.push_back(place.data);
  }
  return folders;
}

// The /src/build-old case begins with the text "/src/build" and would catch a comparison that
// ignores where a folder name ends. In the /usr/local/bin case the program's own prefix and the
// configured one coincide, and the shared module is expected once.
TEST(WindowModulePlaces, AreTriedInOrderAndOnlyWhereTheyBelong) {
  const struct {
    const char* what;
    PackageSearch search;
    Paths expected;
  } cases[] = {
      {"a program in the build tree", Search("", "/src/build/app/sixteen-demo"),
       {"/src/build/app/sixteen-window.so", "/src/build/lib/sixteen/sixteen-window.so",
        "/usr/local/lib/sixteen/sixteen-window.so"}},
      {"a test in the build tree", Search("", "/src/build/tests/screens_test"),
       {"/src/build/tests/sixteen-window.so", "/usr/local/lib/sixteen/sixteen-window.so"}},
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
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed label tells which
    // row failed.
    EXPECT_EQ(WindowModulePlaces(PackagePlaces(c.search, LAYOUT)), c.expected) << c.what;
  }
}

TEST(WindowModulePlaces, AnInstalledProgramInsideNoBuildTreeNeverLooksThere) {
  for (const std::string& place : WindowModulePlaces(PackagePlaces(Search("", "/opt/sixteen/bin/sixteen-demo"),
                                                                   LAYOUT))) {
    EXPECT_NE(place, LAYOUT.builtModule);
    // A path without a leading slash would depend on the current folder.
    EXPECT_EQ(place.front(), '/') << place;
  }
}

// The data folders come from the same places as the modules, in the same
// order; no program without a known place is given a relative folder.
TEST(PackagePlaces, GiveTheDataFoldersOfTheSamePlaces) {
  // An absolute data folder is expected exactly as given, with its closing slash. A relative one
  // starts from the program's folder: "../share/app" for /opt/app/bin/a.out gives
  // /opt/app/share/app. Without a known program there is no such start, so "data" is dropped.
  const struct {
    const char* what;
    PackageSearch search;
    Paths expected;
  } cases[] = {
      {"a program in the build tree", Search("", "/src/build/examples/greeter/sixteen-greeter"),
       {"/src/build/examples/greeter", "/src/build/data", "/usr/local/share/sixteen"}},
      {"a test in the build tree", Search("", "/src/build/tests/resources_test"),
       {"/src/build/tests", "/usr/local/share/sixteen"}},
      {"an installed program in a moved prefix", Search("", "/opt/moved/bin/sixteen-demo"),
       {"/opt/moved/bin", "/opt/moved/share/sixteen", "/usr/local/share/sixteen"}},
      {"a program with a data folder set", Search("", "/home/user/a.out", "/home/user/data/"),
       {"/home/user/data/", "/home/user", "/usr/local/share/sixteen"}},
      {"a data folder set relative to the program", Search("", "/opt/app/bin/a.out", "../share/app"),
       {"/opt/app/share/app", "/opt/app/bin", "/opt/app/share/sixteen", "/usr/local/share/sixteen"}},
      {"a relative data folder for a program whose place is not known", Search("", "", "data"),
       {"/usr/local/share/sixteen"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataOf(PackagePlaces(c.search, LAYOUT)), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace sixteen
