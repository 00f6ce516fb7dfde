#pragma once
// The memo file format: a header line "yyyy/mm/dd hh:nn title", body lines each after one TAB,
// an empty line after every memo; CR LF on writing, any line break on reading.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TMemoFile;
class TMemoItem;

// The headers of one reading that had no usable date (read with a fallback date, the whole
// line as title): the 1-based number of the first such memo and how many there were.
struct TBadDates {
  int32_t First = 0;
  int32_t Count = 0;
};

// Memos read from bytes, owned by owner (which supplies the settings) but not yet in its list;
// the headers without a usable date are counted into badDates when one is given.
std::vector<std::unique_ptr<TMemoItem>> ParseMemoFile(std::string_view bytes, TMemoFile* owner,
                                                      TBadDates* badDates = nullptr);

std::string FormatMemoFile(const std::vector<TMemoItem*>& memos);

// The title as one line: CR and LF become blanks.
std::string TitleAsLine(const std::string& title);
// Appends "\t" + each line of body to out; a line holding CR or LF becomes several lines.
void AppendBodyLines(std::string& out, const std::vector<std::string>& body);

}  // namespace qx
