// The manual pages are made from the programs' --help: each layout of the
// help becomes the roff that shows it.
#include <gtest/gtest.h>

#include <string>

#include "hosts/shared/session/host.h"
#include "tools/convert.h"
#include "tools/help_to_man.h"

namespace sixteen {
namespace {

const ManPageNames NAMES{"tip", "a tip calculator", "Sixteen 1.2.3"};
// Every page opens with this text, so the cases give just what follows it. The title is the
// program's name in capitals, and the dash is escaped for roff.
const std::string HEAD =
    ".TH TIP 1 \"\" \"Sixteen 1.2.3\" \"User Commands\"\n.SH NAME\ntip \\- a tip calculator\n";

TEST(HelpToMan, EachLayoutOfTheHelpBecomesItsRoff) {
  // A heading needs a blank line before it, so the Options and Keys cases start with a newline,
  // while "from it:" stays text. In "A  -o B.bsv   a file" the last gap parts term from
  // description, so the earlier double blank stays inside the bold term. DESCRIPTION is written
  // even when nothing follows it.
  const struct {
    const char* what;
    std::string help;
    std::string body;  // after NAME
  } cases[] = {
      {"the usage line", "Usage: tip [options] BILL\n",
       ".SH SYNOPSIS\n.B tip\n[options] BILL\n.SH DESCRIPTION\n"},
      {"paragraphs", "One line\nand the next.\n\nAnother.\n",
       ".SH DESCRIPTION\n.PP\nOne line\nand the next.\n.PP\nAnother.\n"},
      {"a heading after a blank line only", "Text, and what follows\nfrom it:\n\nOptions:\n",
       ".SH DESCRIPTION\n.PP\nText, and what follows\nfrom it:\n.SH OPTIONS\n"},
      {"terms, at the last gap, with their continuations",
       "\nOptions:\n  --tip N     the tip\n              in percent\n  A  -o B.bsv   a file\n",
       ".SH DESCRIPTION\n.SH OPTIONS\n.TP\n\\fB\\-\\-tip N\\fR\nthe tip\nin percent\n.TP\n"
       "\\fBA  \\-o B.bsv\\fR\na file\n"},
      {"a paragraph after terms", "\nKeys:\n  F12  save\nAll keys.\n",
       ".SH DESCRIPTION\n.SH KEYS\n.TP\n\\fBF12\\fR\nsave\n.PP\nAll keys.\n"},
      {"text that roff would take for requests or escapes", ".MAP files\n'quoted'\na\\b\n",
       ".SH DESCRIPTION\n.PP\n\\&.MAP files\n\\&'quoted'\na\\eb\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ManPage(c.help, NAMES), HEAD + c.body) << c.what;
  }
}

// The pages of the installed programs hold every option of their help.
TEST(HelpToMan, TheProgramsPagesHoldEveryOption) {
  // The real help goes through the same conversion. The strings sought are in roff form, with each
  // hyphen escaped, so a match also shows that the escaping was done.
  const std::string demo = ManPage(HostUsage("sixteen-demo"), {"sixteen-demo", "demo", "Sixteen"});
  for (const char* option : {"\\-\\-headless", "\\-\\-script FILE", "\\-h, \\-\\-help", "F11, Alt+Enter",
                             ".SH EXIT STATUS", "\\fB128+N\\fR"}) {
    EXPECT_NE(demo.find(option), std::string::npos) << option << " missing from:\n" << demo;
  }
  const std::string convert = ManPage(ConverterUsage(), {"sixteen-convert", "convert", "Sixteen"});
  // The bold marks around the whole of "-o, --output FILE" show that the term was split from its
  // description at the right gap.
  for (const char* option : {".SH SYNOPSIS", "\\fB\\-o, \\-\\-output FILE\\fR", "\\fB\\-\\-offset X,Y\\fR"}) {
    EXPECT_NE(convert.find(option), std::string::npos) << option << " missing from:\n" << convert;
  }
}

}  // namespace
}  // namespace sixteen
