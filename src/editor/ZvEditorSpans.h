// What the memo editor draws over its rows besides the text, as columns of each row: the
// emphasis of the user's keywords, the bars under the last searched text, and the marks of
// TABs, spaces and full-width spaces. Keywords and hits are matched with the regular-expression
// engine over each row's whole logical line (a match may run over a wrap) and mapped back from
// UTF-16 to the row's bytes and display columns, TABs expanded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorScreenStrings.h"
#include "editor/EditorWrap.h"
#include "memo-store/settings/ZvEditorKeyword.h"
#include "text-matching/RegExpr.h"

namespace qx::editor {

struct TZvSpan {
  int StartCol = 0, EndCol = 0;  // display columns of the row, the end excluded
  int ColorIndex = -1;           // the keyword's colour class; -1 for a hit bar
  bool WholeRow = false;         // a whole-line keyword: the row from the text's start
  bool operator==(const TZvSpan&) const = default;
};

// Spans of rows first..last, one list per row, in the order they are drawn: keywords from the
// last in the list to the first, so the first keyword is drawn last and wins where matches
// overlap.
class TZvSpanFinder {
 public:
  // A keyword with an empty word, a colour class outside 0..colorCount-1 or an expression the
  // engine refuses is skipped; the others are still found.
  std::vector<std::vector<TZvSpan>> KeywordSpans(const TEditorScreenStrings& rows, int first,
                                                 int last, const ColumnRules& rules,
                                                 const TZvKeywordList& keywords, int colorCount);
  // Every occurrence of the searched text, ignoring case; none for an empty text.
  std::vector<std::vector<TZvSpan>> HitSpans(const TEditorScreenStrings& rows, int first, int last,
                                             const ColumnRules& rules, std::string_view hitString);

 private:
  struct TLine;
  template <class F>
  void ForEachLine(const TEditorScreenStrings& rows, int first, int last, F&& f);
  // Adds to `out` the row parts of every match of the engine's expression in the line.
  void AddMatches(const TLine& line, int first, int last, const ColumnRules& rules, int colorIndex,
                  bool wholeRow, std::vector<std::vector<TZvSpan>>& out);

  TRegExpr re_;
};

// [start, end) without the columns [cutStart, cutEnd): up to two pieces.
std::vector<std::pair<int, int>> ColumnsOutside(int start, int end, int cutStart, int cutEnd);

enum class TZvMark : uint8_t { Tab, Space, WideSpace };
struct TZvMarkCell {
  int Col = 0;
  TZvMark Kind = TZvMark::Space;
  bool operator==(const TZvMarkCell&) const = default;
};

// The blanks of a row whose marks are shown, walked by characters (a full-width space never
// pairs the trail byte of one character with the lead of the next), at their display columns.
std::vector<TZvMarkCell> ZvMarkCells(std::string_view row, const ColumnRules& rules, bool tabs,
                                     bool spaces, bool wideSpaces);

}  // namespace qx::editor
