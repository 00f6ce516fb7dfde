#pragma once
// The memo file format: a header line "yyyy/mm/dd hh:nn title", body lines each after one TAB,
// an empty line after every memo; CR LF on writing, any line break on reading.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TMemoFile;
class TMemoItem;

// Memos read from bytes, owned by owner (which supplies the settings) but not yet in its list.
// For every header without a usable date, onBadDate gets the 1-based number of the memo.
std::vector<std::unique_ptr<TMemoItem>> ParseMemoFile(std::string_view bytes, TMemoFile* owner,
                                                      void (*onBadDate)(void*, int32_t),
                                                      void* context);

std::string FormatMemoFile(const std::vector<TMemoItem*>& memos);

// The title as one line: CR and LF become blanks.
std::string TitleAsLine(const std::string& title);
// Appends "\t" + each line of body to out; a line holding CR or LF becomes several lines.
void AppendBodyLines(std::string& out, const std::vector<std::string>& body);

}  // namespace qx
