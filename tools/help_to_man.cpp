// A program's manual page from its --help, so that the two cannot tell
// different stories. The help is read as it is laid out: "Usage: NAME ARGUMENTS" first, then
// paragraphs; a line ending in ":" after a blank line heads a section; an
// indented line with a gap of two or more spaces is a term and its
// description, and an indented line without one goes on with what came
// before it.
#include "tools/help_to_man.h"

#include <sstream>
#include <vector>

namespace sixteen {

namespace {

// The text as roff shows it as it stands: backslashes and hyphens
// escaped, and a line that would read as a request kept as text.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string ManPage(std::string_view help, const ManPageNames& names) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(help)};
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }

  std::string page = ".TH " + Upper(Roff(names.program)) + " 1 \"\" \"" + Roff(names.source) +
                     "\" \"User Commands\"\n.SH NAME\n" + Roff(names.program) + " \\- " +
                     Roff(names.summary) + "\n";
  std::size_t i = 0;
  const std::string usage = "Usage: " + names.program;
  if (!lines.empty() && lines[0].starts_with(usage)) {
    page += ".SH SYNOPSIS\n.B " + Roff(names.program) + "\n" + Roff(lines[0].substr(usage.size() + 1)) + "\n";
    ++i;
  }
  page += ".SH DESCRIPTION\n";
  // Whether the last line written was a term's description, which a
  // paragraph of plain text must end.
  bool inTerm = false;
  bool afterBlank = true;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) {
      afterBlank = true;
      continue;
    }
    const std::size_t indent = line.find_first_not_of(' ');
    const std::string_view text = std::string_view(line).substr(indent);
    if (indent == 0 && afterBlank && text.back() == ':') {
      page += ".SH " + Upper(Roff(text.substr(0, text.size() - 1))) + "\n";
      inTerm = false;
    } else if (indent > 0 && text.find("  ") != std::string_view::npos) {
      const std::size_t gap = text.rfind("  ");
      const std::size_t start = text.find_first_not_of(' ', gap);
      std::string_view term = text.substr(0, gap);
      while (term.back() == ' ') term.remove_suffix(1);
      page += ".TP\n\\fB" + Roff(term) + "\\fR\n" + Roff(text.substr(start)) + "\n";
      inTerm = true;
    } else if (indent > 0) {
      page += Roff(text) + "\n";
    } else {
      if (inTerm || afterBlank) page += ".PP\n";
      page += Roff(text) + "\n";
      inTerm = false;
    }
    afterBlank = false;
  }
  return page;
}

}  // namespace sixteen
