// The lines of one text area, kept in a gap buffer of lines: the gap
// follows the edits, so that a new or joined line near the last edit moves
// only the lines between, and a typed character touches its line alone.
// Not installed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sixteen {

struct LineStore {
  std::vector<std::string> slots;  // lines before the gap, the gap, lines after it
  std::size_t gapStart = 0;        // the first slot of the gap
  std::size_t gapEnd = 0;          // the first slot after it
};

// Lines in the store; a store always holds at least one, perhaps empty.
int LineCount(const LineStore& store);
std::string& LineAt(LineStore& store, int line);
const std::string& LineAt(const LineStore& store, int line);
// A new line before this one (LineCount for after the last).
void InsertLine(LineStore& store, int line, std::string text);
void EraseLine(LineStore& store, int line);
// The store holds the text's lines, split at each "\n" ("\r\n" counts as
// one); an empty text is one empty line.
void AssignLines(LineStore& store, std::string_view text);
// The lines joined with "\n".
std::string JoinedLines(const LineStore& store);

}  // namespace sixteen
