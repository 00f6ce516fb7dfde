// Text split into lines, the one way every reader of text does it: the string list, the
// editor's rows and the memo files.
//
// A line ends at CR, at LF or at CR LF (LF CR is two breaks). A break at the end of the text
// ends its last line and adds no empty one, so "a\r\n" is one line and "" none. The split is by
// bytes: NUL and every other byte belong to a line, and no CP932 trail byte (0x40-0xFC) is a CR
// or an LF, so a double-byte character is never cut; a lead byte left alone before a break stays
// with its line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Calls f with each line, a view into text.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    size_t j = i;
    while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
    f(text.substr(i, j - i));
    if (j < n && text[j] == '\r') ++j;
    if (j < n && text[j] == '\n') ++j;
    i = j;
  }
}

std::vector<std::string> SplitLines(std::string_view text);

}  // namespace qx
