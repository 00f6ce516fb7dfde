/*
 * Finds word stops, and the token under a place, by running a TFountainParser over row text.
 * RowTokens tokenizes one TAB-expanded row from the unparsed state into start, end and kind;
 * FindWordStop and StopBefore scan those for the next or previous stop, crossing into the
 * neighbouring row at a row's edge. TokenAt instead tokenizes a whole logical line from the
 * caller's state and maps a row byte into it.
 */
#include "editor/EditorTokens.h"

#include <optional>
#include <vector>

namespace qx::editor {

namespace {

struct TToken {
  int Start, End;
  uint8_t Kind;
};

std::vector<TToken> RowTokens(TFountainParser& parser, const std::string& expanded) {
  std::vector<TToken> tokens;
  parser.NewData(expanded, TFountainParseData::Unparsed());
  while (parser.NextToken() != toEof) {
    tokens.push_back(
        {parser.SourcePos(), parser.SourcePos() + parser.TokenLength(), parser.TokenKind()});
  }
  return tokens;
}

// The rows the caret can stand on: the row after a final line break is one of them.
int LastPlace(const TRowAttributeStringList& rows) {
  const int count = rows.Count();
  // If the last row has no final break (attribute 2), the places are rows 0 to count-1. Otherwise
  // the row after it is a place too, so the last place is count.
  return count == 0 || rows.GetRowAttribute(count - 1) != 2 ? count : count - 1;
}

int Attribute(const TRowAttributeStringList& rows, int row) {
  // Rows outside the store read as attribute 2, a line end without a break.
  return row >= 0 && row < rows.Count() ? rows.GetRowAttribute(row) : 2;
}

std::string Expanded(const TRowAttributeStringList& rows, const ColumnRules& rules, int row) {
  return row >= 0 && row < rows.Count() ? ExpandTab(rows.Get(row), rules) : std::string();
}

// The stop before column c of row r (whose expanded text is given), or the place before the row.
std::pair<int, int> StopBefore(const TRowAttributeStringList& rows, const ColumnRules& rules,
                               TFountainParser& parser, bool tokenEndStop, int r, int c,
                               const std::string& text) {
  std::optional<int> p;
  for (const TToken& t : RowTokens(parser, text)) {
    if (tokenEndStop) {
      // A token that holds the column (its start before c, its end at or after c) stops at its
      // start. A gap before the next token stops at the previous token's end.
      if (t.Start < c && t.End >= c) return {r, t.Start};
      if (t.Start >= c && p && c > *p) return {r, *p};
      p = t.End;
    } else {
      if (t.Kind == toSymbol) continue;
      // Symbols are skipped, and the stop is the start of the last token before c. Example: tokens
      // at 0 and 3 give 0 for c=3 and 3 for c=5.
      if (t.Start >= c && p && c > *p) return {r, *p};
      p = t.Start;
    }
  }
  if (p && c > *p) return {r, *p};
  if (r == 0) return {0, 0};
  // When the row has no stop left, the stop is the end of the row above, or (0,0) at the text's
  // start.
  return {r - 1, static_cast<int>(Expanded(rows, rules, r - 1).size())};
}

}  // namespace

bool FindWordStop(const TRowAttributeStringList& rows, const ColumnRules& rules,
                  TFountainParser& parser, bool tokenEndStop, int& row, int& col, int direction) {
  if (row < 0 || row > LastPlace(rows)) return false;
  int r = row, c = col;
  std::string text = Expanded(rows, rules, r);
  if (direction < 0) {
    if (c <= 0) {
      if (r == 0) return false;
      text = Expanded(rows, rules, --r);
      c = static_cast<int>(text.size());
      // Stepping back over a real line end stops at the end of the row above. A wrapped row
      // carries on the search within it.
      if (Attribute(rows, r) == 0) {
        row = r;
        col = c;
        return true;
      }
    }
    const auto [stopRow, stopCol] = StopBefore(rows, rules, parser, tokenEndStop, r, c, text);
    r = stopRow;
    c = stopCol;
  } else {
    if (c >= static_cast<int>(text.size()) && r + 1 <= LastPlace(rows)) {
      text = Expanded(rows, rules, ++r);
      // -1 lets a token at column 0 of the next row count as lying after the caret.
      c = -1;
    }
    std::optional<int> stop;
    for (const TToken& t : RowTokens(parser, text)) {
      if (!tokenEndStop && t.Kind == toSymbol) continue;
      if (t.Start > c) {
        stop = t.Start;
        break;
      }
      if (tokenEndStop && c < t.End) {
        stop = t.End;
        break;
      }
    }
    if (stop) {
      c = *stop;
    } else if (Attribute(rows, r) != 1) {
      c = static_cast<int>(text.size());
    } else {
      ++r;
      c = 0;
    }
  }
  const bool moved = r != row || c != col;
  row = r;
  col = c;
  return moved;
}

TTokenAt TokenAt(const TEditorScreenStrings& store, int row, int byteIndex, TFountainParser& parser,
                 const TFountainParseData& state) {
  TTokenAt result;
  if (row < 0 || row >= store.Count() || byteIndex < 0) return result;
  const int lineRow = store.LineStartRow(row);
  int offset = byteIndex;
  // The offset within the logical line is the bytes of the line's earlier rows plus the byte in
  // this row.
  for (int r = lineRow; r < row; ++r) offset += static_cast<int>(store.Get(r).size());
  const std::string line = store.RowsToText(lineRow, -1);
  parser.NewData(line, state);
  while (parser.NextToken() != toEof) {
    const int start = parser.SourcePos(), length = parser.TokenLength();
    if (offset >= start && offset < start + length) {
      result.Token = parser.TokenString();
      result.Kind = parser.TokenKind();
      result.LineRow = lineRow;
      result.Start = start;
      result.Length = length;
      break;
    }
    // Tokens come in order, so one that starts past the offset means no token holds it, and the
    // result stays empty.
    if (start > offset) break;
  }
  return result;
}

}  // namespace qx::editor
