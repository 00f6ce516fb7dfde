#include "heUtils.h"

#include <algorithm>

namespace qx::editor {

EStringListError::EStringListError() : std::runtime_error("リストのインデックスが範囲を超えています") {}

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

uint8_t FoldAscii(uint8_t b) { return (b >= 'a' && b <= 'z') ? static_cast<uint8_t>(b - 32) : b; }
}  // namespace

bool IsDBCS1(std::string_view s, int index) { return ByteClass(s, index) == 2; }
bool IsDBCS2(std::string_view s, int index) { return ByteClass(s, index) == 3; }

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

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = text.size();
  while (start < n) {
    size_t i = start;
    while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(start, i - start));
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
    start = i;
  }
  return lines;
}

int CompareTextCp932(std::string_view a, std::string_view b) {
  size_t i = 0;
  bool trail = false;
  for (; i < a.size() && i < b.size(); ++i) {
    uint8_t x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
    if (!trail) {
      x = FoldAscii(x);
      y = FoldAscii(y);
    }
    if (x != y) return x < y ? -1 : 1;
    trail = !trail && IsLeadByteCp932(static_cast<uint8_t>(a[i]));
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void TSortedWordList::Add(std::string_view word) {
  auto it = std::lower_bound(words_.begin(), words_.end(), word,
                             [](const std::string& w, std::string_view v) { return CompareTextCp932(w, v) < 0; });
  if (it != words_.end() && CompareTextCp932(*it, word) == 0) return;
  words_.insert(it, std::string(word));
}

bool TSortedWordList::Find(std::string_view word) const {
  auto it = std::lower_bound(words_.begin(), words_.end(), word,
                             [](const std::string& w, std::string_view v) { return CompareTextCp932(w, v) < 0; });
  return it != words_.end() && CompareTextCp932(*it, word) == 0;
}

}  // namespace qx::editor
