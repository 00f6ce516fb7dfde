// Byte-level helpers for code-page-932 text used throughout the editor, and the list error the
// editor's string lists raise. Positions are 1-based byte indexes, as callers count columns.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qx::editor {

// Raised by the row lists on a bad index; the text is fixed, the index is not part of it.
class EStringListError : public std::runtime_error {
 public:
  EStringListError();
};

inline bool IsLeadByteCp932(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

int CountChar(std::string_view s, char c, int n);
bool IsDBCS1(std::string_view s, int index);
bool IsDBCS2(std::string_view s, int index);
char CharAt(std::string_view s, int index);
bool IncludeStr(std::string_view sub, std::string_view s);

// Splits at CR, LF or CR LF; a final line break gives no extra line. Every byte, NUL included,
// belongs to some line.
std::vector<std::string> SplitLines(std::string_view text);

// Case-insensitive order over single-byte letters only: trail bytes of double-byte characters
// are never folded, so two different kanji never compare equal.
int CompareTextCp932(std::string_view a, std::string_view b);

// A sorted, duplicate-free word list compared without case (file extensions, reserved words).
class TSortedWordList {
 public:
  void Add(std::string_view word);
  bool Find(std::string_view word) const;
  void Clear() { words_.clear(); }
  int Count() const { return static_cast<int>(words_.size()); }
  const std::string& operator[](int i) const { return words_.at(static_cast<size_t>(i)); }
  bool operator==(const TSortedWordList& o) const { return words_ == o.words_; }

 private:
  std::vector<std::string> words_;
};

}  // namespace qx::editor
