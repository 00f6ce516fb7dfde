// Code-page-932 text converted for the regular-expression engine together with the byte offset
// of every UTF-16 unit, so that callers cut match results out of their original bytes instead
// of converting text back (which would change NEC/IBM duplicate codes and bytes without a
// character).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct TCp932Mapped {
  std::u16string Text;
  // Offsets[i] is the first byte of unit i; Offsets[Text.size()] is the byte length, so unit i
  // stands for bytes [Offsets[i], Offsets[i + 1]).
  std::vector<int32_t> Offsets;
};

TCp932Mapped Cp932ToUtf16WithMap(std::string_view bytes);

}  // namespace qx
