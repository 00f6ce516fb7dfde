// Wrapping any text: the rows put back together give the lines, counting agrees with wrapping,
// and no row splits a double-byte character.
#include "FuzzCommon.h"
#include "rtl/TextLines.h"

using namespace qx::editor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  testing::HeadlessEditor e;
  fuzzing::Configure(e, in);
  e.store->SetWordWrap(true);
  TEditorStringList rows;
  // Attribute 0 marks a row that ends a line, so adding '\n' only after such rows rebuilds the
  // text line by line.
  e.store->WrapText(in, rows);
  std::string joined;
  for (int i = 0; i < rows.Count(); ++i) {
    joined += rows[i];
    if (rows.GetRowAttribute(i) == 0) joined.push_back('\n');
  }
  std::string lines;
  for (const auto& l : qx::SplitLines(in)) {
    lines.append(l);
    lines.push_back('\n');
  }
  // An empty text still wraps to one empty row, which the join above ends with '\n', while
  // SplitLines adds nothing to match it.
  if (in.empty()) lines.push_back('\n');
  fuzzing::Require(joined == lines);
  for (const auto& l : qx::SplitLines(in)) {
    int count = 0;
    std::string back;
    // Each new piece must not begin on the second byte of a double-byte character, the pieces must
    // join back to the line, and their count must agree with CountWrappedRows.
    WrapLine(l, e.store->WrapOption(), e.store->Rules(), [&](std::string_view r, int) {
      fuzzing::Require(back.empty() || !IsDBCS2(l, static_cast<int>(back.size()) + 1));
      back.append(r);
      ++count;
    });
    fuzzing::Require(back == l);
    fuzzing::Require(count == e.store->CountWrappedRows(l));
  }
  return 0;
}
