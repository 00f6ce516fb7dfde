#include "Cp932Map.h"

#include "Cp932.h"

namespace qx {

// Walks the bytes beside the converter's output: a character is one unit for one byte or a
// lead and trail pair, and a byte the converter kept as an escape (U+DC00 + byte) is one unit
// for itself, also where the two bytes of a pair have no character.
TCp932Mapped Cp932ToUtf16WithMap(std::string_view bytes) {
  TCp932Mapped out;
  out.Text = Cp932ToUtf16(bytes);
  out.Offsets.reserve(out.Text.size() + 1);
  size_t i = 0;
  for (size_t k = 0; k < out.Text.size(); ++k) {
    out.Offsets.push_back(static_cast<int32_t>(i));
    if (i >= bytes.size()) continue;  // cannot happen with a consistent converter
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (out.Text[k] == char16_t(0xDC00 + b))
      i += 1;
    else if (IsLeadByte(b) && i + 1 < bytes.size() && IsTrailByte(bytes[i + 1]))
      i += 2;
    else
      i += 1;
  }
  out.Offsets.push_back(static_cast<int32_t>(bytes.size()));
  return out;
}

}  // namespace qx
