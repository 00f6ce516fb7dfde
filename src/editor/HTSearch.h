// The editor's text search over code-page-932 bytes: forwards or backwards from a selection, with
// or without case, whole words only, half-width characters matching their full-width forms, and
// line ends or blanks allowed between two pattern characters.
//
// A lead byte and the byte after it are one character unless that byte is CR or LF (rows never
// hold those, so a lead byte at a row's end stays alone as the editor shows it). Every read is
// bounded by the text's length; nothing is read past it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::editor {

using TSearchOptions = uint16_t;
constexpr TSearchOptions sfForward = 0x0001;
constexpr TSearchOptions sfMatchCase = 0x0002;
constexpr TSearchOptions sfWholeWord = 0x0004;
constexpr TSearchOptions sfIgnoreWidth = 0x0008;
constexpr TSearchOptions sfSkipLineEnds = 0x0080;
constexpr TSearchOptions sfSkipBlanks = 0x0100;

// In: the current selection or hit. Out: the match, its length counting skipped bytes.
struct TSearchInfo {
  int32_t Start = 0;
  int32_t Length = 0;
};

// False for an empty pattern or text, a bad Info, or no match. Forwards the search begins after
// the current selection; backwards a match must end by its start.
bool SearchText(std::string_view text, TSearchInfo& info, std::string_view pattern,
                TSearchOptions options);

// Every single byte in its full-width form; a half-width kana with the voiced or semi-voiced
// mark it takes becomes one full-width kana. Double-byte characters and bytes without a
// full-width form are copied.
std::string ToFullWidth(std::string_view s);

// Two double-byte characters (lead << 8 | trail) are equal, or equal once full-width Latin,
// Greek and Cyrillic letters and the two code rows of roman numerals are folded to capitals.
bool SameWideChar(uint16_t a, uint16_t b);

// Whether the last character of s ends a word for the search (empty s too).
bool EndsWithSearchDelimiter(std::string_view s);

// A pattern prepared once for many scans, as the editor searches its rows in chunks.
class TSearchPattern {
 public:
  TSearchPattern(std::string_view pattern, TSearchOptions options);

  bool Empty() const { return chars_.empty(); }
  TSearchOptions Options() const { return options_; }
  bool Forward() const { return (options_ & sfForward) != 0; }
  // Bytes of the shortest text a match can cover.
  int64_t MinLength() const;

  enum class TScan { Found, NotFound, NeedMore };
  struct TScanResult {
    TScan Kind = TScan::NotFound;
    int64_t Pos = 0;     // Found: the match; NeedMore: the first position left undecided
    int64_t Length = 0;  // Found: bytes covered, skipped ones included
  };
  // Tries the character starts from `from` to `to` (both included; backwards when to < from)
  // and stops at the first match. `textEnds`: nothing follows `text`; otherwise a position whose
  // outcome depends on what follows stops the scan with NeedMore. `delimiterBefore`: what
  // precedes `text` ends a word (the text start, a line end).
  TScanResult Scan(std::string_view text, int64_t from, int64_t to, bool textEnds,
                   bool delimiterBefore) const;
  // The last position a backward search from `end` tries: the pattern's length before it (its
  // number of characters when ignoring width); -1 when none.
  int64_t BackwardStart(std::string_view text, int64_t end) const;
  // How many bytes before `end` BackwardStart may step back at most.
  int64_t BackwardReach() const { return std::max<int64_t>(bytes_, 2 * chars_.size()) + 1; }

 private:
  struct Char {
    uint8_t b0 = 0, b1 = 0;
    uint8_t len = 1;
  };
  enum class TCompare { Match, Mismatch, NeedMore };
  TCompare CompareAt(std::string_view text, int64_t p, bool textEnds, int64_t& length) const;
  bool UnitMatches(const Char& pc, std::string_view text, int64_t i, bool textEnds, int& unitLen,
                   bool& needMore) const;
  void FillStartBytes();
  int64_t NextStartByte(const char* data, int64_t p, int64_t last, int64_t (&ahead)[2]) const;

  TSearchOptions options_;
  std::vector<Char> chars_;
  int64_t bytes_ = 0;
  bool plain_ = false;    // exact bytes, nothing skipped
  std::string prepared_;  // the pattern's bytes when plain
  std::array<bool, 256> startBytes_{};
  int firstStart_ = -1, secondStart_ = -1;  // the lowest two start bytes
  bool manyStarts_ = false;
};

}  // namespace qx::editor
