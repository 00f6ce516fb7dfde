/*
 * Cuts byte texts to a limit without splitting a character, and turns line breaks in a value into
 * spaces.
 */
#include "memo-store/settings/SettingsBytes.h"

#include "rtl/Cp932.h"

namespace qx {

std::string CutBytes(std::string_view Text, size_t MaxBytes) {
  if (Text.size() <= MaxBytes) return std::string(Text);
  size_t i = 0;
  while (i < MaxBytes) {
    // A lead byte that is the last byte of Text has no trail byte, so it steps one byte.
    size_t step = (IsLeadByte(Text[i]) && i + 1 < Text.size()) ? 2 : 1;
    if (i + step > MaxBytes) break;
    i += step;
  }
  return std::string(Text.substr(0, i));
}

std::string BlankLineBreaks(std::string_view Value) {
  std::string s(Value);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace qx
