// What the memo editor draws over its rows besides the text, as columns of each row: the
// emphasis of the user's keywords, the bars under the last searched text, and the marks of
// TABs, spaces and full-width spaces. Keywords and hits are matched with the regular-expression
// engine over each row's whole logical line (a match may run over a wrap) and mapped back from
// UTF-16 to the row's bytes and display columns, TABs expanded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
//
// Keywords are matched on every paint, so one keyword must never stall it: matching a keyword in
// a line may spend kPaintStepsPerRow engine steps for each of the line's rows being painted (and
// kPaintStepsPerUnit for each UTF-16 unit of the line). A line that runs out of them, or that the
// engine gives up on, keeps the matches found before; the rest of the line shows no colour of
// that keyword, and the keyword is not tried on that line again until the line's text changes.
class TZvSpanFinder {
 public:
  static constexpr int64_t kPaintStepsPerRow = 100'000;
  static constexpr int64_t kPaintStepsPerUnit = 32;

  // A keyword with an empty word, a colour class outside 0..colorCount-1 or an expression the
  // engine refuses is skipped; the others are still found.
  std::vector<std::vector<TZvSpan>> KeywordSpans(const TEditorScreenStrings& rows, int first,
                                                 int last, const ColumnRules& rules,
                                                 const TZvKeywordList& keywords, int colorCount);
  // Every occurrence of the searched text, ignoring case; none for an empty text.
  std::vector<std::vector<TZvSpan>> HitSpans(const TEditorScreenStrings& rows, int first, int last,
                                             const ColumnRules& rules, std::string_view hitString);
  // The engine steps the last KeywordSpans spent.
  int64_t KeywordSteps() const { return keywordSteps_; }

 private:
  struct TLine;
  struct TMatch {
    int Begin = 0, End = 0;  // bytes of the line
  };
  // The matches of a keyword in a line it gave up on, by the keyword and the line's text.
  struct TCutLine {
    size_t Length = 0;
    std::vector<TMatch> Matches;
  };
  template <class F>
  void ForEachLine(const TEditorScreenStrings& rows, int first, int last, F&& f);
  // The matches of the engine's expression in the line (only the first when firstOnly), as
  // long as `steps` last (negative: the engine's own limit). False when it gave up after them.
  static bool FindMatches(TRegExpr& re, const TLine& line, int64_t steps, bool firstOnly,
                          std::vector<TMatch>& matches, int64_t& spent);
  // Adds to `out` the row parts of the matches, or every row of the line for a whole-line
  // keyword with any match.
  static void AddSpans(const TLine& line, const std::vector<TMatch>& matches, int first, int last,
                       const ColumnRules& rules, int colorIndex, bool wholeRow,
                       std::vector<std::vector<TZvSpan>>& out);

  TRegExpr keywordRe_;
  TRegExpr hitRe_;
  std::unordered_map<uint64_t, TCutLine> cutLines_;
  int64_t keywordSteps_ = 0;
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
