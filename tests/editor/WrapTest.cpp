/*
 * Checks how one logical line is wrapped into rows. The Wrap helper sets a headless editor's wrap
 * options, splits a line with WrapText, and returns each row tagged with its attribute. It also
 * checks that CountWrappedRows predicts the same number of rows. A rules table covers cuts, word
 * breaks, hanging punctuation and brackets. Other tests cover TAB expansion, the cell string built
 * per column, clamping of the wrap width, and random lines where the counter, the wrapper and the
 * rejoined rows must agree.
 */
#include <gtest/gtest.h>

#include <random>

#include "HeadlessEditor.h"

using namespace qx;
using namespace qx::editor;
using namespace qx::editor::testing;

namespace {

struct Options {
  bool wordBreak = false, followPunctuation = false, leading = false, followRetMark = false;
};

// Each call builds a fresh editor, so options from one case never leak into the next; the width
// defaults to 80 bytes.
std::vector<std::string> Wrap(const std::string& line, Options o, int wrapByte = 80) {
  HeadlessEditor e;
  auto& w = e.store->WrapOption();
  w.SetWrapByte(wrapByte);
  w.SetWordBreak(o.wordBreak);
  w.SetFollowPunctuation(o.followPunctuation);
  w.SetLeading(o.leading);
  w.SetFollowRetMark(o.followRetMark);
  e.store->SetWordWrap(true);
  TEditorStringList rows;
  e.store->WrapText(line, rows);
  std::vector<std::string> out;
  for (int i = 0; i < rows.Count(); ++i)
    out.push_back(rows[i] + "|" + std::to_string(rows.GetRowAttribute(i)));
  EXPECT_EQ(e.store->CountWrappedRows(line), rows.Count()) << line;
  return out;
}

std::string N(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace

TEST(WordWrap, RulesTable) {
  const std::string a = "a", hira = "\x82\xa0", maru = "。", kakko = "「", tojiKakko = "」";
  // Worked widths at 80: 200 bytes give rows of 80, 80 and 40; a word with no delimiter is cut at
  // 80 / 3 = 26; leading stops at 80 * 4 / 5 = 64 columns, so 90 opening brackets split into 64
  // and 26.
  struct Case {
    const char* what;
    std::string line;
    Options o;
    std::vector<std::string> rows;
  } cases[] = {
      {"plain cut", N(200, a), {}, {N(80, a) + "|1", N(80, a) + "|1", N(40, a) + "|0"}},
      {"exact width leaves an empty row", N(80, a), {}, {N(80, a) + "|1", "|0"}},
      {"exact width with the break on the row",
       N(80, a),
       {.followRetMark = true},
       {N(80, a) + "|0"}},
      {"narrow line", "abc", {}, {"abc|0"}},
      {"lead byte on the edge moves down",
       N(79, a) + hira + "b",
       {},
       {N(79, a) + "|1", hira + "b|0"}},
      {"word break after the last delimiter",
       N(70, a) + " " + N(30, "b"),
       {.wordBreak = true},
       {N(70, a) + " |1", N(30, "b") + "|0"}},
      {"word without delimiters cut at a third",
       N(100, a),
       {.wordBreak = true},
       {N(26, a) + "|1", N(74, a) + "|0"}},
      {"word break after a double-byte character",
       N(60, a) + hira + N(30, a),
       {.wordBreak = true},
       {N(60, a) + hira + "|1", N(30, a) + "|0"}},
      {"punctuation hangs",
       N(80, a) + maru + "b",
       {.followPunctuation = true},
       {N(80, a) + maru + "|1", "b|0"}},
      {"no hanging without the rule", N(80, a) + maru + "b", {}, {N(80, a) + "|1", maru + "b|0"}},
      {"opening bracket never ends a row",
       N(78, a) + kakko + N(10, "b"),
       {.leading = true},
       {N(78, a) + "|1", kakko + N(10, "b") + "|0"}},
      {"closing bracket never starts a row",
       N(80, a) + tojiKakko + "b",
       {.leading = true},
       {N(79, a) + "|1", "a" + tojiKakko + "b|0"}},
      {"a closing mark after a hanging full stop still never starts a row",
       N(40, hira) + maru + tojiKakko,
       {.followPunctuation = true, .leading = true},
       {N(39, hira) + "|1", hira + maru + tojiKakko + "|0"}},
      {"leading stops above four fifths",
       N(90, "("),
       {.leading = true},
       {N(64, "(") + "|1", N(26, "(") + "|0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Wrap(c.line, c.o), c.rows) << c.what;
}

TEST(WordWrap, TabsAreCutAtTheWrapWidth) {
  // Tab stops at 8 and 16, then the third TAB is cut at column 20.
  EXPECT_EQ(Wrap("\t\t\tab", {}, 20), (std::vector<std::string>{"\t\t\t|1", "ab|0"}));
  // With wrapping on, the third TAB is cut at the 20-column width instead of reaching its stop at
  // 24.
  EXPECT_EQ(ExpandTabLength("\t\t\t", ColumnRules{.WordWrap = true, .WrapByte = 20}), 20);
  EXPECT_EQ(ExpandTabLength("\t\t\t", ColumnRules{}), 24);
  // Each cell gets a code. The expected string shows 1 for a one-byte character, 2 followed by six
  // 3s for a TAB filling to column 8, and 4 and 5 for the two bytes of a double-byte character.
  EXPECT_EQ(GetAttributeString("a\t\x82\xa0_", ColumnRules{}), "12333333451");
}

TEST(WordWrap, CellsEndAtTheLimitButACharacterOnTheLastCellMayStayWhole) {
  const std::string ai = "\x82\xa0";
  struct Case {
    std::string text;
    TLastCharacter last;
    std::string tail;  // the last cells
    size_t size;
  } cases[] = {
      // a character starting at column 999: cut to its lead cell, or kept whole for the caret
      {std::string(999, 'a') + ai + "b", TLastCharacter::Cut, "14", 1000},
      {std::string(999, 'a') + ai + "b", TLastCharacter::Whole, "145", 1001},
      // one starting at column 998 fits either way
      {std::string(998, 'a') + ai + "b", TLastCharacter::Cut, "145", 1000},
      {std::string(998, 'a') + ai + "b", TLastCharacter::Whole, "145", 1000},
      // a TAB's filler is cut at the limit either way (a TAB at 996 reaches to 1002)
      {std::string(996, 'a') + "\tb", TLastCharacter::Cut, "12333", 1000},
      {std::string(996, 'a') + "\tb", TLastCharacter::Whole, "12333", 1000},
      {std::string(1200, 'a'), TLastCharacter::Whole, "11", 1000},
  };
  // The string starts non-empty, so each case checks that the output is replaced rather than
  // appended to.
  std::string cells = "reused";
  for (const auto& c : cases) {
    // With TAB stops every 6 columns, a TAB at column 996 reaches 1002, past the 1000-cell limit.
    GetAttributeString(c.text, ColumnRules{.TabSpaceCount = 6}, cells, 1000, c.last);
    EXPECT_EQ(cells.size(), c.size) << c.text.size();
    EXPECT_EQ(cells.substr(cells.size() - c.tail.size()), c.tail) << c.text.size();
  }
}

TEST(WordWrap, WrapByteIsClamped) {
  TEditorWrapOption w;
  w.SetWrapByte(10);
  // Widths below 20 rise to 20, and widths above 250 fall to 250.
  EXPECT_EQ(w.WrapByte(), 20);
  w.SetWrapByte(300);
  EXPECT_EQ(w.WrapByte(), 250);
}

TEST(WordWrap, CountingAndWrappingAgreeOnRandomLines) {
  std::mt19937 rng(42);
  const std::vector<std::string> pieces = {
      "a",  "b",  " ", "\t", "\x82\xa0", "\x88\x9f", "。",
      "「", "」", "(", ",",  "\x81\x5b", "\xb1",     std::string(1, '\x82')};
  for (int iter = 0; iter < 600; ++iter) {
    std::string line;
    const int len = static_cast<int>(rng() % 300);
    for (int i = 0; i < len; ++i) line += pieces[rng() % pieces.size()];
    HeadlessEditor e;
    e.caret.SetTabSpaceCount(2 + 2 * static_cast<int>(rng() % 4));
    auto& w = e.store->WrapOption();
    w.SetWrapByte(20 + static_cast<int>(rng() % 70));
    w.SetWordBreak(rng() % 2);
    w.SetFollowPunctuation(rng() % 2);
    w.SetLeading(rng() % 2);
    w.SetFollowRetMark(rng() % 2);
    e.store->SetWordWrap(true);
    std::vector<std::string> rows;
    // The rows from WrapLine's callback are compared with the counter's result and then with the
    // source line.
    WrapLine(line, w, e.store->Rules(), [&](std::string_view r, int) { rows.emplace_back(r); });
    ASSERT_EQ(e.store->CountWrappedRows(line), static_cast<int>(rows.size()));
    std::string joined;
    for (const auto& r : rows) {
      // every row starts on a character boundary of the line
      if (!joined.empty()) {
        ASSERT_FALSE(IsDBCS2(line, static_cast<int>(joined.size()) + 1)) << line;
      }
      joined += r;
      // A row may run two columns past the width, as when a hanging full stop stays on the row
      // after 80 columns.
      ASSERT_LE(ExpandTabLength(r, e.store->Rules()), w.WrapByte() + 2);
    }
    // The rejoined rows must give back the line byte for byte, so the wrapper neither drops nor
    // repeats any byte.
    ASSERT_EQ(joined, line);
  }
}
