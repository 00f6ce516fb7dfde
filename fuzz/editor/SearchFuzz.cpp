// The editor's text search on any pattern, text and options: hits lie inside the text and on
// its own terms (a forward hit after the start, a backward one before it), and searching the
// rows in chunks of any size finds what one search over the whole text finds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/EditorRowSearch.h"
#include "editor/HTSearch.h"

using namespace qx::editor;

namespace {
void Require(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

// Input: two option bytes, a pattern length byte, the pattern, then the text; in the text 0x0A
// ends a row and 0x01 at a row's end marks it wrapped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (in.size() < 3) return 0;
  const TSearchOptions options = static_cast<TSearchOptions>(
      (static_cast<uint8_t>(in[0]) & 0x8F) | (static_cast<uint8_t>(in[1]) & 3) << 7);
  const size_t patternLength = std::min<size_t>(static_cast<uint8_t>(in[2]) % 16, in.size() - 3);
  const std::string pattern(in.substr(3, patternLength));
  const std::string_view text = in.substr(3 + patternLength);

  const std::string copy(text);  // an exact buffer: a read past it is caught
  for (int32_t start :
       {0, static_cast<int32_t>(text.size() / 2), static_cast<int32_t>(text.size())}) {
    TSearchInfo info{start, static_cast<int32_t>(static_cast<uint8_t>(in[1]) >> 4)};
    const std::string_view view(copy.data(), copy.size());
    if (SearchText(view, info, pattern, options)) {
      Require(info.Start >= 0 && info.Length > 0);
      Require(static_cast<size_t>(info.Start) + static_cast<size_t>(info.Length) <= text.size());
      if (options & sfForward) Require(info.Start >= start);
      if (!(options & sfForward)) Require(info.Start < start);
    }
  }

  TRowAttributeStringList rows;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string row(text.substr(from, end - from));
    const bool wrapped = !row.empty() && row.back() == '\x01' && end < text.size();
    rows.SetRowAttribute(rows.Add(row), wrapped ? 1 : 0);
    from = end + 1;
  }
  if (text.empty() || text.back() != '\n') rows.SetRowAttribute(rows.Count() - 1, 2);
  const int chunk = 1 + static_cast<uint8_t>(in[0]) % 7;
  for (int row : {0, rows.Count() / 2, rows.Count()}) {
    const auto whole = SearchRows(rows, pattern, options, row, 0, 0, 1 << 30);
    const auto part = SearchRows(rows, pattern, options, row, 0, 0, chunk);
    Require(whole.has_value() == part.has_value());
    if (!whole) continue;
    Require(whole->Length == part->Length);
  }
  return 0;
}
