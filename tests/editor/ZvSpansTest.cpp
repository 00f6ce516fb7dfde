#include <gtest/gtest.h>

#include "HeadlessEditor.h"
#include "editor/ZvEditorSpans.h"

using namespace qx;
using namespace qx::editor;
using namespace qx::editor::testing;

namespace {

TZvKeyword Keyword(std::string word, int color, bool regExpr = false, bool wholeWord = false,
                   bool caseSensitive = false, bool line = false) {
  TZvKeyword k;
  k.Word = std::move(word);
  k.Color = color;
  k.RegExpr = regExpr;
  k.WholeWord = wholeWord;
  k.CaseSensitive = caseSensitive;
  k.Line = line;
  return k;
}

struct Fixture {
  HeadlessEditor e;
  TZvKeywordList keywords;
  TZvSpanFinder finder;
  ColumnRules rules;

  explicit Fixture(std::string_view text, int wrapByte = 0) {
    if (wrapByte) {
      e.store->WrapOption().SetWrapByte(wrapByte);
      e.store->SetWordWrap(true);
      rules.WordWrap = true;
      rules.WrapByte = wrapByte;
    }
    e.Lines.SetText(text);
  }
  void Add(TZvKeyword k) { keywords.Add(std::make_unique<TZvKeyword>(std::move(k))); }
  std::vector<std::vector<TZvSpan>> Spans(int colorCount = 10) {
    return finder.KeywordSpans(*e.store, 0, e.store->Count() - 1, rules, keywords, colorCount);
  }
};

using Row = std::vector<TZvSpan>;

}  // namespace

TEST(ZvKeywordSpans, PlainWordsCaseAndWholeWords) {
  Fixture f("key monkey KEY\r\na\tkey\r\n日本語キー\r\n");
  f.Add(Keyword("key", 1));
  auto spans = f.Spans();
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0], (Row{{0, 3, 1}, {7, 10, 1}, {11, 14, 1}}));
  EXPECT_EQ(spans[1], (Row{{8, 11, 1}}));  // after a TAB expanded to column 8
  EXPECT_EQ(spans[2], Row{});

  f.keywords.Clear();
  f.Add(Keyword("key", 2, false, true, true));  // whole word, case-sensitive
  f.Add(Keyword("キー", 3));
  spans = f.Spans();
  EXPECT_EQ(spans[0], (Row{{0, 3, 2}}));
  EXPECT_EQ(spans[2], (Row{{6, 10, 3}}));  // double-byte characters take two columns each

  // A regular expression takes no whole-word wrapping.
  f.keywords.Clear();
  f.Add(Keyword("k.y", 4, true, true));
  spans = f.Spans();
  EXPECT_EQ(spans[0], (Row{{0, 3, 4}, {7, 10, 4}, {11, 14, 4}}));
}

TEST(ZvKeywordSpans, TheFirstKeywordIsDrawnLast) {
  Fixture f("abcdef\r\n");
  f.Add(Keyword("bcd", 1));
  f.Add(Keyword("cde", 2));
  EXPECT_EQ(f.Spans()[0], (Row{{2, 5, 2}, {1, 4, 1}}));
}

TEST(ZvKeywordSpans, AMatchOverAWrapIsInBothRows) {
  Fixture f("0123456789012345678keyword here\r\n", 20);
  ASSERT_GE(f.e.store->Count(), 2);
  f.Add(Keyword("keyword", 1));
  const auto spans = f.Spans();
  EXPECT_EQ(spans[0], (Row{{19, 20, 1}}));
  EXPECT_EQ(spans[1], (Row{{0, 6, 1}}));
  // Only the rows asked for, though the whole line is matched.
  const auto one = f.finder.KeywordSpans(*f.e.store, 1, 1, f.rules, f.keywords, 10);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], (Row{{0, 6, 1}}));
}

TEST(ZvKeywordSpans, WholeLineKeywordsMarkEveryRowOfTheLine) {
  Fixture f("012345678901234567890123 todo\r\nother\r\n", 20);
  f.Add(Keyword("TODO", 5, false, false, false, true));
  const auto spans = f.Spans();
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0], (Row{{0, 20, 5, true}}));
  EXPECT_EQ(spans[1], (Row{{0, 9, 5, true}}));
  EXPECT_EQ(spans[2], Row{});
}

// A keyword whose colour class lies outside the colour table raised on every paint; it is left
// out, as is one whose expression the engine refuses, and the others are still drawn.
TEST(ZvKeywordSpans, BadKeywordsAreSkipped) {
  Fixture f("alpha beta gamma\r\n");
  f.Add(Keyword("alpha", 10));
  f.Add(Keyword("beta", -1));
  f.Add(Keyword("(", 1, true));
  f.Add(Keyword("", 1));
  f.Add(Keyword("gamma", 9));
  EXPECT_EQ(f.Spans(10)[0], (Row{{11, 16, 9}}));
  EXPECT_EQ(f.Spans(11)[0], (Row{{11, 16, 9}, {0, 5, 10}}));
}

// Nested repeats that find no end in a row backtrack until the engine gives up, which a paint of
// every row cannot wait for: on a paint a keyword may spend a painting share of steps on each
// row; a row that runs out keeps the matches found before, shows no more of that keyword and is
// not tried again until its text changes.
TEST(ZvKeywordSpans, AKeywordThatRunsAwayCostsAPaintLittleAndOnlyOnce) {
  // Rows of different text, so that each is tried.
  constexpr int kRows = 12;
  std::string text;
  for (int i = 0; i < kRows; ++i)
    text += "key: memo text runs on and on over the rows without end " +
            std::string(1, static_cast<char>('a' + i)) + "\r\n";
  constexpr int64_t kRowBound = 2 * TZvSpanFinder::kPaintStepsPerRow;
  for (const bool caseSensitive : {false, true}) {
    SCOPED_TRACE(caseSensitive ? "case-sensitive" : "ignoring case");
    Fixture f(text);
    f.Add(Keyword("(\\w+\\s?)+[:;]", 1, true, false, caseSensitive));
    const std::vector<Row> expected(kRows, Row{{0, 4, 1}});
    auto spans = f.Spans();
    EXPECT_EQ(spans, expected);
    EXPECT_GT(f.finder.KeywordSteps(), kRows * TZvSpanFinder::kPaintStepsPerRow);
    EXPECT_LE(f.finder.KeywordSteps(), kRows * kRowBound);
    // Painted again, the rows give the same colours without trying the keyword.
    spans = f.Spans();
    EXPECT_EQ(spans, expected);
    EXPECT_EQ(f.finder.KeywordSteps(), 0);
    // A changed row is tried again, alone.
    f.e.store->UpdateList(5, 1, "a; memo text runs on and on over the rows without end\r\n");
    spans = f.Spans();
    EXPECT_EQ(spans[5], (Row{{0, 2, 1}}));
    EXPECT_EQ(spans[6], (Row{{0, 4, 1}}));
    EXPECT_GT(f.finder.KeywordSteps(), 0);
    EXPECT_LE(f.finder.KeywordSteps(), kRowBound);
  }
}

TEST(ZvHitSpans, EveryOccurrenceIgnoringCase) {
  Fixture f("xAbyab a.b axb\r\n\r\n");
  auto hits = f.finder.HitSpans(*f.e.store, 0, 1, f.rules, "AB");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], (Row{{1, 3, -1}, {4, 6, -1}}));
  EXPECT_EQ(hits[1], Row{});
  // The searched text is literal: its dot matches a dot only.
  hits = f.finder.HitSpans(*f.e.store, 0, 0, f.rules, "a.b");
  EXPECT_EQ(hits[0], (Row{{7, 10, -1}}));
  EXPECT_EQ(f.finder.HitSpans(*f.e.store, 0, 0, f.rules, "")[0], Row{});
  // Rows past the text give empty lists.
  EXPECT_EQ(f.finder.HitSpans(*f.e.store, 0, 5, f.rules, "ab").size(), 6u);
}

TEST(ZvSpans, ColumnsOutsideTheSelection) {
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(ColumnsOutside(2, 8, 4, 6), (P{{2, 4}, {6, 8}}));
  EXPECT_EQ(ColumnsOutside(2, 8, 0, 5), (P{{5, 8}}));
  EXPECT_EQ(ColumnsOutside(2, 8, 5, 20), (P{{2, 5}}));
  EXPECT_EQ(ColumnsOutside(2, 8, 0, 20), P{});
  EXPECT_EQ(ColumnsOutside(2, 8, 8, 9), (P{{2, 8}}));
  EXPECT_EQ(ColumnsOutside(2, 8, 5, 5), (P{{2, 8}}));
}

// The full-width-space mark walked by bytes and found 0x81 0x40 across two characters:
// "ａ@" is 0x82 0x81 0x40.
TEST(ZvMarks, BlanksWalkedByCharacters) {
  const ColumnRules rules;
  EXPECT_EQ(ZvMarkCells("ａ@", rules, true, true, true), std::vector<TZvMarkCell>{});
  EXPECT_EQ(
      ZvMarkCells("a　b\t c", rules, true, true, true),
      (std::vector<TZvMarkCell>{{1, TZvMark::WideSpace}, {4, TZvMark::Tab}, {8, TZvMark::Space}}));
  EXPECT_EQ(ZvMarkCells("a　b\t c", rules, false, true, false),
            (std::vector<TZvMarkCell>{{8, TZvMark::Space}}));
  EXPECT_EQ(ZvMarkCells(" \x81", rules, true, true, true),
            (std::vector<TZvMarkCell>{{0, TZvMark::Space}}));
}
