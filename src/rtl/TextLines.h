// Text split into lines, the one way every reader of text does it: the string list, the
// editor's rows and its edits, and the memo files.
//
// A line ends at CR, at LF or at CR LF (LF CR is two breaks). The split is by bytes: NUL and
// every other byte belong to a line, and no CP932 trail byte (0x40-0xFC) is a CR or an LF, so a
// double-byte character is never cut; a lead byte left alone before a break stays with its line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Calls f with each line that a break ends, a view into text, and returns where the rest after
// the last break starts (text.size() when the text ends with a break or is empty).
template <typename F>
size_t ForEachEndedLine(std::string_view text, F&& f) {
  const size_t n = text.size();
  size_t i = 0;
  for (;;) {
    size_t j = i;
    while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
    if (j == n) return i;
    f(text.substr(i, j - i));
    if (text[j] == '\r') ++j;
    if (j < n && text[j] == '\n') ++j;
    i = j;
  }
}

// What a break at the very end of the text is.
enum class TFinalBreak {
  // The end of the last line: "a\r\n" is one line and "" none (a text as a file holds it).
  EndsLastLine,
  // The start of an empty last line: "a\r\n" is "a" and "", "" is one empty line (a line that
  // holds breaks of its own, to be followed by one more).
  OpensEmptyLine
};

// Calls f with each line, a view into text.
template <typename F>
void ForEachLine(std::string_view text, F&& f, TFinalBreak final = TFinalBreak::EndsLastLine) {
  const size_t rest = ForEachEndedLine(text, f);
  if (rest < text.size() || final == TFinalBreak::OpensEmptyLine) f(text.substr(rest));
}

std::vector<std::string> SplitLines(std::string_view text);

}  // namespace qx
