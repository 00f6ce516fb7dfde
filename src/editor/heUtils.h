// Byte-level helpers for code-page-932 text used throughout the editor, and the list error the
// editor's string lists raise. Positions are 1-based byte indexes, as callers count columns.
#pragma once

#include <cstdint>
#include <string_view>

#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

namespace qx::editor {

// Raised by the row lists on a bad index; the text is fixed, the index is not part of it.
class EStringListError : public EListError {
 public:
  EStringListError() = default;
};

inline bool IsLeadByteCp932(uint8_t b) {
  return IsLeadByte(b);
}
inline bool IsDigit(uint8_t b) {
  return b >= '0' && b <= '9';
}
inline bool IsHexDigit(uint8_t b) {
  return IsDigit(b) || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}
inline bool IsAlnum(uint8_t b) {
  return IsDigit(b) || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

int CountChar(std::string_view s, char c, int n);
bool IsDBCS1(std::string_view s, int index);
bool IsDBCS2(std::string_view s, int index);
char CharAt(std::string_view s, int index);
bool IncludeStr(std::string_view sub, std::string_view s);
// The first whole character: one byte, or both bytes of a double-byte one; empty for "".
inline std::string_view FirstChar(std::string_view s) {
  if (s.empty()) return {};
  return s.substr(0, IsLeadByteCp932(static_cast<uint8_t>(s[0])) && s.size() > 1 ? 2 : 1);
}

inline bool EndsWithLineBreak(std::string_view s) {
  return !s.empty() && (s.back() == '\n' || s.back() == '\r');
}
// The attribute of the last row of a text: 2 when its last line has no line break, else 0.
inline int LastLineAttr(std::string_view text) {
  return !text.empty() && !EndsWithLineBreak(text) ? 2 : 0;
}

}  // namespace qx::editor
