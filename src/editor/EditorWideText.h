// The editor's CP932 text where it meets the wide (UTF-16) window API: typed characters and
// input-method results turned into the bytes the editor inserts, and a row's bytes turned into
// the wide text the window draws, with one pixel advance per UTF-16 unit so that every byte
// keeps its column whatever the font's own widths are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::editor {

// The CP932 bytes of one typed UTF-16 unit (one byte, or the two of a double-byte character);
// empty when it has none: a surrogate half, NUL, or a character CP932 lacks.
std::string TypedCharBytes(char16_t ch);
// The CP932 bytes of typed or composed text, characters without a CP932 form left out.
std::string TypedTextBytes(std::u16string_view text);

struct TWideRun {
  std::u16string Text;
  std::vector<int32_t> Advances;  // pixels, one per unit of Text
};
// Bytes to draw, as wide text whose units advance colWidth times their bytes; bytes that form
// no character show as '?' in their one column.
TWideRun WideRun(std::string_view bytes, int colWidth);

}  // namespace qx::editor
