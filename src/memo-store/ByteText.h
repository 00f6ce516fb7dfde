#pragma once
// Code-page-932 character steps and line splitting for the memo store's readers. A lead byte forms a
// character only with a valid trail byte after it, so ASCII digits, "/", ":" and blanks are never
// swallowed as trail bytes, and an invalid byte pair stays two characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RegExpr.h"

namespace qx::memo_store {

constexpr bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool IsTrail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// A byte that "\s" of a pattern matches. The engine's set holds ASCII control characters and the
// blank only (no full-width blank, no vertical tab), so the byte alone decides.
inline bool IsRegexSpace(char c) {
  return static_cast<uint8_t>(c) < 0x80 &&
         RegExprSpaceChars.find(static_cast<char16_t>(c)) != std::u16string::npos;
}

// Length in bytes (1 or 2) of the character that starts at byte i.
inline size_t CharLen(std::string_view s, size_t i) {
  return (IsLead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() &&
          IsTrail(static_cast<uint8_t>(s[i + 1])))
             ? 2
             : 1;
}

// Lines split at CR, LF or CR LF; a final line break does not add an empty line.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  size_t i = 0, n = text.size();
  while (i < n) {
    size_t j = i;
    while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
    f(text.substr(i, j - i));
    if (j < n && text[j] == '\r' && j + 1 < n && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
}

}  // namespace qx::memo_store
