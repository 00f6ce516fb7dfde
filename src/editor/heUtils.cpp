#include "editor/heUtils.h"

#include <algorithm>

namespace qx::editor {

int CountChar(std::string_view s, char c, int n) {
  const int limit = std::min(static_cast<int>(s.size()), n);
  if (limit < 1) return 0;
  return static_cast<int>(std::count(s.begin(), s.begin() + limit, c));
}

namespace {
// 0 outside the text, 1 single-byte, 2 lead byte, 3 trail byte: the walk starts at byte 1 so a
// trail byte whose value is in the lead range is still seen as a trail.
int ByteClass(std::string_view s, int index) {
  if (index < 1 || index > static_cast<int>(s.size())) return 0;
  int i = 1;
  while (i < index) i += IsLeadByteCp932(static_cast<uint8_t>(s[i - 1])) ? 2 : 1;
  if (i > index) return 3;
  return IsLeadByteCp932(static_cast<uint8_t>(s[index - 1])) ? 2 : 1;
}
}  // namespace

bool IsDBCS1(std::string_view s, int index) {
  return ByteClass(s, index) == 2;
}
bool IsDBCS2(std::string_view s, int index) {
  return ByteClass(s, index) == 3;
}

char CharAt(std::string_view s, int index) {
  if (index < 1 || index > static_cast<int>(s.size())) return '\0';
  return s[index - 1];
}

bool IncludeStr(std::string_view sub, std::string_view s) {
  if (sub.empty() || sub.size() > s.size()) return false;
  for (size_t i = 0; i + sub.size() <= s.size();) {
    if (s.compare(i, sub.size(), sub) == 0) return true;
    i += IsLeadByteCp932(static_cast<uint8_t>(s[i])) ? 2 : 1;
  }
  return false;
}

}  // namespace qx::editor
