#include "editor/ZvEditorSpans.h"

#include <algorithm>

#include "rtl/Cp932.h"

namespace qx::editor {

// One logical line: its rows, their bytes joined, where each row begins, and the same text in
// UTF-16 with the byte offset of every unit.
struct TZvSpanFinder::TLine {
  int First = 0, Last = 0;
  std::vector<int> RowStart;  // byte offset of rows First..Last, then the line's length
  std::vector<std::string_view> Rows;
  TCp932Mapped Mapped;
};

template <class F>
void TZvSpanFinder::ForEachLine(const TEditorScreenStrings& rows, int first, int last, F&& f) {
  last = std::min(last, rows.Count() - 1);
  for (int r = std::max(first, 0); r <= last;) {
    TLine line;
    line.First = rows.LineStartRow(r);
    line.Last = rows.LineEndRow(r);
    std::string text;
    for (int i = line.First; i <= line.Last; ++i) {
      line.RowStart.push_back(static_cast<int>(text.size()));
      line.Rows.push_back(rows.Get(i));
      text += rows.Get(i);
    }
    line.RowStart.push_back(static_cast<int>(text.size()));
    line.Mapped = Cp932ToUtf16WithMap(text);
    f(line);
    r = line.Last + 1;
  }
}

void TZvSpanFinder::AddMatches(const TLine& line, int first, int last, const ColumnRules& rules,
                               int colorIndex, bool wholeRow,
                               std::vector<std::vector<TZvSpan>>& out) {
  const int from = std::max(line.First, first), to = std::min(line.Last, last);
  if (!re_.Exec(line.Mapped.Text)) return;
  std::vector<std::vector<int>> columns(static_cast<size_t>(to - from + 1));
  auto columnsOf = [&](int r) -> const std::vector<int>& {
    auto& c = columns[static_cast<size_t>(r - from)];
    if (c.empty()) c = ByteColumns(line.Rows[static_cast<size_t>(r - line.First)], rules);
    return c;
  };
  auto& offsets = line.Mapped.Offsets;
  do {
    if (wholeRow) {
      // One match anywhere in the line marks all its rows.
      for (int r = from; r <= to; ++r)
        out[static_cast<size_t>(r - first)].push_back({0, columnsOf(r).back(), colorIndex, true});
      return;
    }
    const int unit = re_.GetMatchPos(0) - 1;
    const int b0 = offsets[static_cast<size_t>(unit)];
    const int b1 = offsets[static_cast<size_t>(unit + re_.GetMatchLen(0))];
    for (int r = from; r <= to; ++r) {
      const int rowStart = line.RowStart[static_cast<size_t>(r - line.First)];
      const int rowEnd = line.RowStart[static_cast<size_t>(r - line.First + 1)];
      const int s = std::max(b0, rowStart), e = std::min(b1, rowEnd);
      if (s >= e) continue;
      const auto& cols = columnsOf(r);
      out[static_cast<size_t>(r - first)].push_back({cols[static_cast<size_t>(s - rowStart)],
                                                     cols[static_cast<size_t>(e - rowStart)],
                                                     colorIndex, false});
    }
  } while (re_.ExecNext());
}

std::vector<std::vector<TZvSpan>> TZvSpanFinder::KeywordSpans(const TEditorScreenStrings& rows,
                                                              int first, int last,
                                                              const ColumnRules& rules,
                                                              const TZvKeywordList& keywords,
                                                              int colorCount) {
  std::vector<std::vector<TZvSpan>> out(static_cast<size_t>(std::max(last - first + 1, 0)));
  std::vector<TLine> lines;
  ForEachLine(rows, first, last, [&](TLine& line) { lines.push_back(std::move(line)); });
  for (int k = keywords.Count() - 1; k >= 0; --k) {
    const TZvKeyword& kw = keywords[k];
    if (kw.Word.empty() || kw.Color < 0 || kw.Color >= colorCount) continue;
    std::u16string expression = Cp932ToUtf16(kw.Word);
    if (!kw.RegExpr) {
      expression = EscapeRegExprMetaChars(expression);
      if (kw.WholeWord) expression = u"\\b" + expression + u"\\b";
    }
    // A keyword the engine refuses is left out (on the lines it gives up on); the others are
    // still drawn.
    try {
      re_.SetModifierI(!kw.CaseSensitive);
      re_.SetExpression(expression);
    } catch (const ERegExpr&) {
      continue;
    }
    for (const TLine& line : lines) {
      try {
        AddMatches(line, first, last, rules, kw.Color, kw.Line, out);
      } catch (const ERegExpr&) {
      }
    }
  }
  return out;
}

std::vector<std::vector<TZvSpan>> TZvSpanFinder::HitSpans(const TEditorScreenStrings& rows,
                                                          int first, int last,
                                                          const ColumnRules& rules,
                                                          std::string_view hitString) {
  std::vector<std::vector<TZvSpan>> out(static_cast<size_t>(std::max(last - first + 1, 0)));
  if (hitString.empty()) return out;
  re_.SetModifierI(true);
  re_.SetExpression(EscapeRegExprMetaChars(Cp932ToUtf16(hitString)));
  ForEachLine(rows, first, last, [&](TLine& line) {
    try {
      AddMatches(line, first, last, rules, -1, false, out);
    } catch (const ERegExpr&) {
      // A line the engine gives up on shows no bars.
    }
  });
  return out;
}

std::vector<std::pair<int, int>> ColumnsOutside(int start, int end, int cutStart, int cutEnd) {
  std::vector<std::pair<int, int>> pieces;
  if (cutEnd <= cutStart || cutEnd <= start || cutStart >= end) {
    if (start < end) pieces.emplace_back(start, end);
    return pieces;
  }
  if (start < cutStart) pieces.emplace_back(start, cutStart);
  if (cutEnd < end) pieces.emplace_back(cutEnd, end);
  return pieces;
}

std::vector<TZvMarkCell> ZvMarkCells(std::string_view row, const ColumnRules& rules, bool tabs,
                                     bool spaces, bool wideSpaces) {
  std::vector<TZvMarkCell> cells;
  if (!tabs && !spaces && !wideSpaces) return cells;
  const std::vector<int> cols = ByteColumns(row, rules);
  for (size_t i = 0; i < row.size();) {
    const int col = cols[i];
    if (IsLeadByteCp932(static_cast<uint8_t>(row[i])) && i + 1 < row.size()) {
      if (wideSpaces && row[i] == '\x81' && row[i + 1] == '\x40')
        cells.push_back({col, TZvMark::WideSpace});
      i += 2;
      continue;
    }
    if (tabs && row[i] == '\t') cells.push_back({col, TZvMark::Tab});
    if (spaces && row[i] == ' ') cells.push_back({col, TZvMark::Space});
    ++i;
  }
  return cells;
}

}  // namespace qx::editor
