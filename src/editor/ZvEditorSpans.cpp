/*
 * Works out what the memo editor paints over its rows besides the text. ForEachLine gathers each
 * logical line touched by the requested rows, joins its wrapped rows and maps the bytes to UTF-16
 * with a byte offset per unit; FindMatches runs a regular expression over that text under a step
 * budget, and AddSpans turns byte matches into display columns of the painted rows. KeywordSpans
 * keeps, in cutLines_, the partial matches of each keyword and line where matching gave up, keyed
 * by a hash of both, so later paints reuse them instead of searching again. ZvMarkCells and
 * ColumnsOutside work on single rows and column ranges.
 */
#include "editor/ZvEditorSpans.h"

#include <algorithm>

#include "rtl/Cp932.h"

namespace qx::editor {

namespace {

// FNV-1a over bytes, continuing from h.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3u;
  return h;
}

constexpr uint64_t kHashStart = 0xCBF29CE484222325u;
// Lines a keyword gave up on are remembered up to this many; past it they are forgotten all at
// once and tried again.
constexpr size_t kMaxCutLines = 1024;

}  // namespace

// One logical line: its rows, their bytes joined, where each row begins, and the same text in
// UTF-16 with the byte offset of every unit.
struct TZvSpanFinder::TLine {
  // Screen row indexes of the line's first and last rows.
  int First = 0, Last = 0;
  std::vector<int> RowStart;  // byte offset of rows First..Last, then the line's length
  std::vector<std::string_view> Rows;
  TCp932Mapped Mapped;
  uint64_t Hash = 0;  // of the line's bytes
};

template <class F>
void TZvSpanFinder::ForEachLine(const TEditorScreenStrings& rows, int first, int last, F&& f) {
  // Requested rows past the text are dropped and a negative first starts at row 0.
  last = std::min(last, rows.Count() - 1);
  for (int r = std::max(first, 0); r <= last;) {
    TLine line;
    // A requested row in the middle of a line still starts the line at its first row, so a match
    // running over the wrap is seen whole.
    line.First = rows.LineStartRow(r);
    line.Last = rows.LineEndRow(r);
    std::string text;
    for (int i = line.First; i <= line.Last; ++i) {
      line.RowStart.push_back(static_cast<int>(text.size()));
      line.Rows.push_back(rows.Get(i));
      text += rows.Get(i);
    }
    // The closing entry makes RowStart[k+1] the end of row k, the last row included.
    line.RowStart.push_back(static_cast<int>(text.size()));
    line.Mapped = Cp932ToUtf16WithMap(text);
    line.Hash = HashBytes(kHashStart, text.data(), text.size());
    f(line);
    // Jumping past the line's last row visits each logical line once.
    r = line.Last + 1;
  }
}

bool TZvSpanFinder::FindMatches(TRegExpr& re, const TLine& line, int64_t steps, bool firstOnly,
                                std::vector<TMatch>& matches, int64_t& spent) {
  const auto& offsets = line.Mapped.Offsets;
  try {
    // A negative budget leaves the engine's own limit in place.
    if (steps >= 0) re.SetStepBudget(steps);
    bool found = re.Exec(line.Mapped.Text);
    for (;;) {
      spent += re.StepsSpent();
      // Each Exec's spend is taken from what is left, so the budget covers all matches in the
      // line, not each one.
      if (steps >= 0) steps -= re.StepsSpent();
      if (!found) return true;
      // Match positions are 1-based UTF-16 units; start and end units are turned into line bytes
      // through the offset map.
      const int unit = re.GetMatchPos(0) - 1;
      matches.push_back({offsets[static_cast<size_t>(unit)],
                         offsets[static_cast<size_t>(unit + re.GetMatchLen(0))]});
      if (firstOnly) return true;
      if (steps >= 0) {
        // Budget used up after a match: the matches so far stay and the line counts as given up.
        if (steps <= 0) return false;
        re.SetStepBudget(steps);
      }
      found = re.ExecNext();
    }
  } catch (const ERegExpr&) {
    spent += re.StepsSpent();
    return false;
  }
}

void TZvSpanFinder::AddSpans(const TLine& line, const std::vector<TMatch>& matches, int first,
                             int last, const ColumnRules& rules, int colorIndex, bool wholeRow,
                             std::vector<std::vector<TZvSpan>>& out) {
  // Only rows both in this line and in the requested range get spans.
  const int from = std::max(line.First, first), to = std::min(line.Last, last);
  if (matches.empty()) return;
  std::vector<std::vector<int>> columns(static_cast<size_t>(to - from + 1));
  // A row's columns are measured on first use and kept, so a row crossed by several matches is
  // measured once.
  auto columnsOf = [&](int r) -> const std::vector<int>& {
    auto& c = columns[static_cast<size_t>(r - from)];
    if (c.empty()) c = ByteColumns(line.Rows[static_cast<size_t>(r - line.First)], rules);
    return c;
  };
  if (wholeRow) {
    // One match anywhere in the line marks all its rows.
    for (int r = from; r <= to; ++r)
      out[static_cast<size_t>(r - first)].push_back({0, columnsOf(r).back(), colorIndex, true});
    return;
  }
  for (const TMatch& m : matches) {
    for (int r = from; r <= to; ++r) {
      const int rowStart = line.RowStart[static_cast<size_t>(r - line.First)];
      const int rowEnd = line.RowStart[static_cast<size_t>(r - line.First + 1)];
      // The match is clipped to this row: match bytes 8..14 over a row spanning 10..20 give
      // 10..14, i.e. columns cols[0]..cols[4].
      const int s = std::max(m.Begin, rowStart), e = std::min(m.End, rowEnd);
      if (s >= e) continue;
      const auto& cols = columnsOf(r);
      out[static_cast<size_t>(r - first)].push_back({cols[static_cast<size_t>(s - rowStart)],
                                                     cols[static_cast<size_t>(e - rowStart)],
                                                     colorIndex, false});
    }
  }
}

std::vector<std::vector<TZvSpan>> TZvSpanFinder::KeywordSpans(const TEditorScreenStrings& rows,
                                                              int first, int last,
                                                              const ColumnRules& rules,
                                                              const TZvKeywordList& keywords,
                                                              int colorCount) {
  // The step count covers this call only.
  keywordSteps_ = 0;
  std::vector<std::vector<TZvSpan>> out(static_cast<size_t>(std::max(last - first + 1, 0)));
  std::vector<TLine> lines;
  // Lines are built once up front since every keyword runs over all of them.
  ForEachLine(rows, first, last, [&](TLine& line) { lines.push_back(std::move(line)); });
  std::vector<TMatch> matches;
  for (int k = keywords.Count() - 1; k >= 0; --k) {
    const TZvKeyword& kw = keywords[k];
    if (kw.Word.empty() || kw.Color < 0 || kw.Color >= colorCount) continue;
    std::u16string expression = Cp932ToUtf16(kw.Word);
    if (!kw.RegExpr) {
      expression = EscapeRegExprMetaChars(expression);
      // A plain word is escaped to match literally; whole-word adds \b on both sides.
      if (kw.WholeWord) expression = u"\\b" + expression + u"\\b";
    }
    // A keyword the engine refuses is left out (on the lines it gives up on); the others are
    // still drawn.
    try {
      // Setting the modifier or expression may throw; the keyword is then skipped.
      keywordRe_.SetModifierI(!kw.CaseSensitive);
      keywordRe_.SetExpression(expression);
    } catch (const ERegExpr&) {
      continue;
    }
    // Flags separate one expression used with different case or line settings: case-insensitive
    // and whole-line gives 3.
    const uint8_t flags = static_cast<uint8_t>((kw.CaseSensitive ? 0 : 1) | (kw.Line ? 2 : 0));
    const uint64_t keywordHash =
        HashBytes(HashBytes(kHashStart, &flags, 1), expression.data(), expression.size() * 2);
    for (const TLine& line : lines) {
      const uint64_t key = HashBytes(keywordHash, &line.Hash, sizeof line.Hash);
      const size_t length = line.Mapped.Text.size();
      const auto cut = cutLines_.find(key);
      // Besides the hash, the stored UTF-16 length has to match before earlier partial matches are
      // reused.
      if (cut != cutLines_.end() && cut->second.Length == length) {
        AddSpans(line, cut->second.Matches, first, last, rules, kw.Color, kw.Line, out);
        continue;
      }
      const int painted = std::min(line.Last, last) - std::max(line.First, first) + 1;
      const int64_t steps =
          kPaintStepsPerRow * painted + kPaintStepsPerUnit * static_cast<int64_t>(length);
      matches.clear();
      // A whole-line keyword needs one match only, so it stops at the first.
      if (!FindMatches(keywordRe_, line, steps, kw.Line, matches, keywordSteps_)) {
        // Full cache: every remembered line is dropped at once, and those lines are tried again.
        if (cutLines_.size() >= kMaxCutLines) cutLines_.clear();
        // Only lines that gave up are stored; lines matched in full are searched again on each
        // paint.
        cutLines_[key] = {length, matches};
      }
      AddSpans(line, matches, first, last, rules, kw.Color, kw.Line, out);
    }
  }
  return out;
}

std::vector<std::vector<TZvSpan>> TZvSpanFinder::HitSpans(const TEditorScreenStrings& rows,
                                                          int first, int last,
                                                          const ColumnRules& rules,
                                                          std::string_view hitString) {
  std::vector<std::vector<TZvSpan>> out(static_cast<size_t>(std::max(last - first + 1, 0)));
  // An empty search text gives one empty list per row.
  if (hitString.empty()) return out;
  hitRe_.SetModifierI(true);
  // The searched text is escaped so it matches literally, ignoring case.
  hitRe_.SetExpression(EscapeRegExprMetaChars(Cp932ToUtf16(hitString)));
  std::vector<TMatch> matches;
  int64_t spent = 0;
  ForEachLine(rows, first, last, [&](TLine& line) {
    // A line the engine gives up on shows the bars found before.
    matches.clear();
    // A negative budget keeps the engine's own limit; whether it gave up is not used.
    FindMatches(hitRe_, line, -1, false, matches, spent);
    // Colour index -1 marks these spans as hit bars.
    AddSpans(line, matches, first, last, rules, -1, false, out);
  });
  return out;
}

std::vector<std::pair<int, int>> ColumnsOutside(int start, int end, int cutStart, int cutEnd) {
  std::vector<std::pair<int, int>> pieces;
  // An empty cut, or one that misses the range, leaves the range whole, or nothing if the range is
  // empty.
  if (cutEnd <= cutStart || cutEnd <= start || cutStart >= end) {
    if (start < end) pieces.emplace_back(start, end);
    return pieces;
  }
  if (start < cutStart) pieces.emplace_back(start, cutStart);
  // Example: range 2..10 with cut 4..6 gives (2,4) and (6,10); cut 0..3 gives only (3,10).
  if (cutEnd < end) pieces.emplace_back(cutEnd, end);
  return pieces;
}

std::vector<TZvMarkCell> ZvMarkCells(std::string_view row, const ColumnRules& rules, bool tabs,
                                     bool spaces, bool wideSpaces) {
  std::vector<TZvMarkCell> cells;
  // With every mark off, no columns are measured at all.
  if (!tabs && !spaces && !wideSpaces) return cells;
  const std::vector<int> cols = ByteColumns(row, rules);
  for (size_t i = 0; i < row.size();) {
    const int col = cols[i];
    // A two-byte character is stepped over whole and checked as a pair, so its trail byte is never
    // read as a blank.
    if (IsPair(row, i)) {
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
