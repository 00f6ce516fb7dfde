#include "SettingsBytes.h"

#include <algorithm>

namespace settings_local {

std::string CutBytes(std::string_view Text, size_t MaxBytes) {
  if (Text.size() <= MaxBytes) return std::string(Text);
  size_t i = 0;
  while (i < MaxBytes) {
    size_t step = (IsLeadByte(static_cast<uint8_t>(Text[i])) && i + 1 < Text.size()) ? 2 : 1;
    if (i + step > MaxBytes) break;
    i += step;
  }
  return std::string(Text.substr(0, i));
}

// Folding to lower case sorts "_" before the letters, as the locale's ordering of names does.
static uint8_t FoldAscii(char c) {
  uint8_t b = static_cast<uint8_t>(c);
  return (b >= 'A' && b <= 'Z') ? static_cast<uint8_t>(b - 'A' + 'a') : b;
}

int CompareTextAscii(std::string_view A, std::string_view B) {
  size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i) {
    uint8_t a = FoldAscii(A[i]), b = FoldAscii(B[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

bool SameTextAscii(std::string_view A, std::string_view B) {
  return A.size() == B.size() && CompareTextAscii(A, B) == 0;
}

std::string FoldedAscii(std::string_view Text) {
  std::string s(Text);
  for (char& c : s) c = static_cast<char>(FoldAscii(c));
  return s;
}

std::string BlankLineBreaks(std::string_view Value) {
  std::string s(Value);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace settings_local
