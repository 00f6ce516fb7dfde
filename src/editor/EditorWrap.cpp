/*
 * Measures CP932 rows in display columns and finds where word wrap breaks them. GetAttributeString
 * makes one cell per column; RowBreak walks those cells with TEditorAttributeArray, backing off
 * for word breaks, hanging punctuation and bracket rules, and returns the row's length in bytes;
 * WrapLine repeats RowBreak to cut a line into tagged rows. TabWidth decides each TAB's columns
 * for every measure here.
 */
#include "editor/EditorWrap.h"

#include <algorithm>

namespace qx::editor {

const TDelimiterSet& DefaultDelimiters() {
  // Built once, on the first call.
  static const TDelimiterSet set = [] {
    TDelimiterSet s;
    auto range = [&](int a, int b) {
      for (int i = a; i <= b; ++i) s.set(static_cast<size_t>(i));
    };
    range(0x00, 0x2F);
    range(0x3A, 0x40);
    range(0x5B, 0x5E);
    range(0x60, 0x60);
    range(0x7B, 0x80);
    range(0xA0, 0xA5);
    range(0xFD, 0xFF);
    return s;
  }();
  return set;
}

int TabWidth(int column, const ColumnRules& r) {
  // Example: with tabs of 8 at column 76, 8 - 4 gives 4; wrapping at 78 cuts it to 78 - 76 = 2.
  int w = r.TabSpaceCount - column % r.TabSpaceCount;
  if (r.WordWrap) w = std::min(w, r.WrapByte - column % r.WrapByte);
  return std::max(w, 1);
}

std::string GetAttributeString(std::string_view s, const ColumnRules& rules) {
  std::string out;
  GetAttributeString(s, rules, out);
  return out;
}

void GetAttributeString(std::string_view s, const ColumnRules& rules, std::string& out) {
  // Wrapping needs only a few cells past the wrap width; otherwise rows are measured to 1000
  // cells.
  GetAttributeString(s, rules, out, rules.WordWrap ? rules.WrapByte + 3 : 1000);
}

void GetAttributeString(std::string_view s, const ColumnRules& rules, std::string& out, int cells,
                        TLastCharacter last) {
  const size_t limit = static_cast<size_t>(cells);
  out.clear();
  for (size_t i = 0; i < s.size() && out.size() < limit;) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    if (IsPair(s, i)) {
      out += "45";
      i += 2;
      continue;
    }
    if (b == 9) {
      out += '2';
      // out.size() - 1 is the TAB's own column; a TAB at column 5 with stops of 8 adds '2' and two
      // '3' cells.
      out.append(static_cast<size_t>(TabWidth(static_cast<int>(out.size()) - 1, rules) - 1), '3');
    } else {
      out += (*rules.Delimiters)[b] ? '2' : '1';
    }
    ++i;
  }
  // Only a TAB's filler or the trail cell of a character on the last cell reach past the limit.
  if (out.size() > limit && (last == TLastCharacter::Cut || out.back() != '5')) out.resize(limit);
}

int ExpandTabLength(std::string_view s, const ColumnRules& rules, int stopAt) {
  int col = 0;
  for (size_t i = 0; i < s.size() && col < stopAt;) {
    if (IsPair(s, i)) {
      col += 2;
      i += 2;
    } else {
      col += s[i] == 9 ? TabWidth(col, rules) : 1;
      ++i;
    }
  }
  return col;
}

std::string ExpandTab(std::string_view s, const ColumnRules& rules) {
  if (s.find('\t') == std::string_view::npos) return std::string(s);
  std::string out;
  out.reserve(s.size() + 16);
  for (size_t i = 0; i < s.size();) {
    if (IsPair(s, i)) {
      out.append(s.substr(i, 2));
      i += 2;
    } else if (s[i] == '\t') {
      // out.size() is the column here, as every byte written so far takes one column.
      out.append(static_cast<size_t>(TabWidth(static_cast<int>(out.size()), rules)), ' ');
      ++i;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::vector<int> ByteColumns(std::string_view s, const ColumnRules& rules) {
  std::vector<int> cols(s.size() + 1);
  int col = 0;
  for (size_t i = 0; i < s.size();) {
    cols[i] = col;
    if (IsPair(s, i)) {
      cols[i + 1] = col + 1;
      col += 2;
      i += 2;
    } else {
      col += s[i] == 9 ? TabWidth(col, rules) : 1;
      ++i;
    }
  }
  cols[s.size()] = col;
  return cols;
}

TEditorWrapOption::TEditorWrapOption()
    : followStr_("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}｡｣､･ｰﾞﾟ"),
      leadStr_("（［｛「『([{｢"),
      punctuationStr_("、。，．,.｡､") {}

void TEditorAttributeArray::Init(std::string_view text, std::string attributes) {
  text_ = text;
  attributes_ = std::move(attributes);
  // A '0' sentinel after the last cell stops Next; columns count from 1, so the Next below puts
  // the walk on the first cell.
  attributes_ += '0';
  column_ = 0;
  byteCount_ = 0;
  current_ = ' ';
  Next();
}

void TEditorAttributeArray::Next() {
  if (current_ == '0') return;
  ++column_;
  current_ = attributes_[static_cast<size_t>(column_ - 1)];
  // Filler cells stand for no byte; every other cell, either half of a double-byte character
  // included, adds one.
  if (current_ != '3') ++byteCount_;
}

void TEditorAttributeArray::Prev() {
  if (column_ <= 1) return;
  const char left = current_;
  --column_;
  current_ = attributes_[static_cast<size_t>(column_ - 1)];
  if (left != '3') --byteCount_;
}

void TEditorAttributeArray::MoveTo(int column) {
  while (column_ < column && current_ != '0') Next();
  while (column_ > column && column_ > 1) Prev();
}

std::string_view TEditorAttributeArray::CurChar() const {
  auto at = [this](int start, int n) -> std::string_view {
    if (start < 0 || static_cast<size_t>(start) >= text_.size()) return {};
    return text_.substr(static_cast<size_t>(start), static_cast<size_t>(n));
  };
  // Byte counts run through the current cell, so a lead cell's character starts one byte back and
  // a trail cell's two.
  switch (current_) {
    case '0':
      return {};
    case '4':
      return at(byteCount_ - 1, 2);
    case '5':
      return at(byteCount_ - 2, 2);
    default:
      return at(byteCount_ - 1, 1);
  }
}

std::string_view TEditorAttributeArray::NextChar() {
  if (current_ == '0') return {};
  Next();
  std::string_view c = CurChar();
  Prev();
  return c;
}

size_t RowBreak(std::string_view rest, const TEditorWrapOption& option, const ColumnRules& rules,
                std::string& cells) {
  const int wrapByte = rules.WrapByte;
  // Two cells more than a row can hang past the edge: the character after a hanging one must
  // be seen whole, or a closing mark after a full stop could begin the next row.
  GetAttributeString(rest, rules, cells, wrapByte + 5);
  // Fewer cells than the wrap width: the rest fits in one row.
  if (static_cast<int>(cells.size()) < wrapByte) return 0;
  TEditorAttributeArray a(rest, std::move(cells));
  ScopeExit giveBack([&] { cells = a.TakeAttributes(); });
  a.MoveTo(wrapByte);
  auto prevChar = [&a] {
    const bool dbcs = a.Current() == '5';
    a.Prev();
    if (dbcs) a.Prev();
  };
  // A lead byte on the last column moves whole to the next row.
  if (a.Current() == '4') {
    a.Prev();
  } else if (option.WordBreak() && a.Count() > wrapByte) {
    // Backs up to a delimiter, TAB filler or the trail of a double-byte character, but not below a
    // third of the width (26 of 80).
    while (a.Current() != '2' && a.Current() != '3' && a.Current() != '5' &&
           a.Column() > wrapByte / 3) {
      a.Prev();
      if (a.Current() == '4') a.Prev();
    }
  }
  if (option.FollowPunctuation()) {
    // Example at width 80: from column 80 a two-byte mark ends at 82, as do two '.'; the loop then
    // ends.
    while (a.Column() < wrapByte + 2) {
      const std::string_view n = a.NextChar();
      // Hanging characters may use two columns past the edge, never a third.
      if (!IncludeStr(n, option.PunctuationStr()) ||
          a.Column() + static_cast<int>(n.size()) > wrapByte + 2)
        break;
      a.Next();
      if (n.size() == 2) a.Next();
    }
  }
  // Bracket rules only matter when text follows the break; they never pull the break below four
  // fifths of the width (64 of 80).
  if (option.Leading() && static_cast<size_t>(a.ByteCount()) < rest.size()) {
    const int floor = wrapByte / 5 * 4;
    while (a.Column() > floor && IncludeStr(a.CurChar(), option.LeadStr())) prevChar();
    // While a closing mark would begin the next row, whole characters move down with it.
    if (a.Count() - a.Column() >= 2) {
      std::string_view n = a.NextChar(), c = a.CurChar();
      if (IncludeStr(n, option.FollowStr())) {
        while (a.Column() > floor &&
               (IncludeStr(c, option.LeadStr()) || IncludeStr(n, option.FollowStr()))) {
          prevChar();
          n = c;
          c = a.CurChar();
        }
      }
    }
  }
  // A row never ends between the two bytes of a character and never comes out empty.
  if (a.Current() == '4') a.Prev();
  size_t bytes = static_cast<size_t>(std::max(a.ByteCount(), 0));
  // A break before the first character still takes that character whole, so each call makes
  // progress.
  if (bytes == 0) bytes = IsPair(rest, 0) ? 2 : 1;
  return std::min(bytes, rest.size());
}

void WrapLine(std::string_view line, const TEditorWrapOption& option, const ColumnRules& rules,
              const std::function<void(std::string_view, int)>& emit) {
  std::string cells;
  size_t bytes = RowBreak(line, option, rules, cells);
  if (bytes == 0) {
    emit(line, 0);
    return;
  }
  std::string_view rest = line;
  std::string_view pending;
  bool havePending = false;
  while (bytes != 0) {
    // Each row is emitted one step late, so the last can get attribute 0.
    if (havePending) emit(pending, 1);
    pending = rest.substr(0, bytes);
    havePending = true;
    rest.remove_prefix(bytes);
    bytes = RowBreak(rest, option, rules, cells);
  }
  if (!rest.empty()) {
    emit(pending, 1);
    emit(rest, 0);
  } else if (option.FollowRetMark()) {
    emit(pending, 0);
  } else {
    emit(pending, 1);
    emit(std::string_view(), 0);
  }
}

}  // namespace qx::editor
