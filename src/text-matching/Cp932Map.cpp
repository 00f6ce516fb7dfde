#include "Cp932Map.h"

std::vector<int32_t> Cp932CharOffsets(std::string_view bytes) {
  std::vector<int32_t> offsets;
  offsets.reserve(bytes.size() + 1);
  size_t i = 0;
  while (i < bytes.size()) {
    offsets.push_back(static_cast<int32_t>(i));
    // A lead byte at the very end stands alone, as the converter turns it into one unit too.
    i += (IsCp932LeadByte(static_cast<uint8_t>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
  }
  offsets.push_back(static_cast<int32_t>(bytes.size()));
  return offsets;
}
