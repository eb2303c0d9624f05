// A program's manual page made from its --help (tools/help_to_man.cpp).
#pragma once

#include <string>
#include <string_view>

namespace sixteen {

struct ManPageNames {
  std::string program;  // the command, as the page's title and NAME say it
  std::string summary;  // what it is, in a few words, for NAME
  std::string source;   // what it comes with, as "Sixteen 0.1.0"
};
// The page in roff (man(7)) for the help text.
std::string ManPage(std::string_view help, const ManPageNames& names);

}  // namespace sixteen
