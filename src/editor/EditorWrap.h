// Word wrap: the options, the display-column model of a row (one cell per column) and the one
// break-finder that both cuts lines into rows and counts those rows, so the two always agree.
#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorOptions.h"
#include "rtl/Cp932.h"

namespace qx::editor {

using TDelimiterSet = std::bitset<256>;
// Bytes that end a word: controls, blanks and punctuation; digits, letters and '_' do not.
const TDelimiterSet& DefaultDelimiters();

// What column measurement needs from the editor.
struct ColumnRules {
  int TabSpaceCount = 8;
  bool WordWrap = false;
  int WrapByte = 80;
  const TDelimiterSet* Delimiters = &DefaultDelimiters();
};

// Columns of a TAB starting at a column: to the next tab stop, cut at the wrap width when
// wrapping, at least one.
int TabWidth(int column, const ColumnRules& rules);
// A double-byte character starts at byte i of s: a lead byte with a byte after it (a lead byte
// that ends the text stands alone, one column wide).
inline bool IsPair(std::string_view s, size_t i) {
  return IsLeadByteCp932(static_cast<uint8_t>(s[i])) && i + 1 < s.size();
}
// What becomes of a double-byte character that starts on the last cell of a limit.
enum class TLastCharacter {
  Cut,   // measuring for a break: its lead cell alone, the cells end at the limit
  Whole  // the caret's grid: both cells, one past the limit, so the caret may stand behind it
};
// One cell per display column: '1' word byte, '2' delimiter (a TAB too), '3' TAB filler,
// '4'/'5' lead and trail of a double-byte character. Stops at 1000 cells, or WrapByte + 3 when
// wrapping.
std::string GetAttributeString(std::string_view s, const ColumnRules& rules);
// The same into a buffer the caller reuses.
void GetAttributeString(std::string_view s, const ColumnRules& rules, std::string& out);
// The same, stopping at a given number of cells; a TAB's filler is always cut there.
void GetAttributeString(std::string_view s, const ColumnRules& rules, std::string& out, int cells,
                        TLastCharacter last = TLastCharacter::Cut);
// The cell of a column, '0' outside the cells.
inline char Cell(std::string_view cells, int column) {
  return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)]
                                                                : '0';
}
// Display width of s with TABs expanded (and cut at the wrap width when wrapping).
// stopAt: the walk may end once the width reaches it (for "is it at least this wide").
int ExpandTabLength(std::string_view s, const ColumnRules& rules, int stopAt = 0x7FFFFFFF);
// s with every TAB replaced by the spaces up to its stop, so each byte is one column.
std::string ExpandTab(std::string_view s, const ColumnRules& rules);
// The display column where each byte of s begins, and s's width at index s.size() (the trail
// byte of a double-byte character gets its lead's column plus one).
std::vector<int> ByteColumns(std::string_view s, const ColumnRules& rules);

class TEditorWrapOption : public TEditorOption {
 public:
  TEditorWrapOption();
  bool FollowRetMark() const { return followRetMark_; }
  bool FollowPunctuation() const { return followPunctuation_; }
  const std::string& FollowStr() const { return followStr_; }
  bool Leading() const { return leading_; }
  const std::string& LeadStr() const { return leadStr_; }
  const std::string& PunctuationStr() const { return punctuationStr_; }
  bool WordBreak() const { return wordBreak_; }
  int WrapByte() const { return wrapByte_; }
  void SetFollowRetMark(bool v) { SetValue(followRetMark_, v); }
  void SetFollowPunctuation(bool v) { SetValue(followPunctuation_, v); }
  void SetFollowStr(std::string v) { SetValue(followStr_, std::move(v)); }
  void SetLeading(bool v) { SetValue(leading_, v); }
  void SetLeadStr(std::string v) { SetValue(leadStr_, std::move(v)); }
  void SetPunctuationStr(std::string v) { SetValue(punctuationStr_, std::move(v)); }
  void SetWordBreak(bool v) { SetValue(wordBreak_, v); }
  void SetWrapByte(int v) { SetClamped(wrapByte_, v, 20, 250); }
  void Assign(const TEditorWrapOption& source) { AssignValues(source); }

 private:
  bool followRetMark_ = false, followPunctuation_ = false;
  std::string followStr_;
  bool leading_ = false;
  std::string leadStr_, punctuationStr_;
  bool wordBreak_ = false;
  int wrapByte_ = 80;
};

// Walks a cell string and its text together; the byte count is always the number of text
// bytes through the current column.
class TEditorAttributeArray {
 public:
  TEditorAttributeArray(std::string_view text, std::string attributes) {
    Init(text, std::move(attributes));
  }
  void Init(std::string_view text, std::string attributes);
  // Hands the cell buffer back for reuse.
  std::string TakeAttributes() { return std::move(attributes_); }
  int Count() const { return static_cast<int>(attributes_.size()) - 1; }
  char Current() const { return current_; }
  int Column() const { return column_; }
  int ByteCount() const { return byteCount_; }
  void Next();
  void Prev();
  void MoveTo(int column);
  std::string_view CurChar() const;
  std::string_view NextChar();

 private:
  char current_ = ' ';
  std::string attributes_;
  int column_ = 0;
  std::string_view text_;
  int byteCount_ = 0;
};

// The length in bytes of the row that begins rest, the rest of a logical line from a row's
// start; 0 when rest is narrower than the wrap width and so is the line's last row. It reads
// no more than RowBreakReach bytes of rest (and whether there are more), so a row's break
// depends only on the text that follows its start. cells is scratch space.
size_t RowBreak(std::string_view rest, const TEditorWrapOption& option, const ColumnRules& rules,
                std::string& cells);
inline int RowBreakReach(const ColumnRules& rules) {
  return rules.WrapByte + 8;
}

// Cuts one logical line (no line breaks) into rows; emit gets each row's bytes and attribute
// (1 wrapped, 0 the line's last row).
void WrapLine(std::string_view line, const TEditorWrapOption& option, const ColumnRules& rules,
              const std::function<void(std::string_view row, int attribute)>& emit);

}  // namespace qx::editor
