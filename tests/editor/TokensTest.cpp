#include <gtest/gtest.h>

#include "HeadlessEditor.h"
#include "editor/EditorTokens.h"
#include "editor/ZvFountain.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {

void AddRows(TRowAttributeStringList& rows,
             std::initializer_list<std::pair<std::string, int>> items) {
  for (const auto& [text, attr] : items) rows.SetRowAttribute(rows.Add(text), attr);
}

struct Stop {
  int row, col;
  bool moved;
};

}  // namespace

TEST(NeutralTokenizer, SeesNoBracketsReservedWordsOrColours) {
  auto scheme = TFountain::Create<TEditorFountain>();
  auto& b = scheme->Brackets().Add();
  b.SetLeftBracket("/*");
  b.SetRightBracket("*/");
  scheme->AddReserveWords({"begin"});
  const std::string row = "/* x */ begin 12";
  auto kinds = [&](TFountainParser& p) {
    std::vector<std::pair<int, int>> out;
    p.NewData(row, TFountainParseData::Initial());
    while (p.NextToken() != toEof) {
      out.emplace_back(p.SourcePos(), p.TokenKind());
      EXPECT_FALSE(p.IsReserveWord()) << p.TokenString();
      EXPECT_EQ(p.TokenToColor(), nullptr);
    }
    return out;
  };
  auto neutral = TTokenParser::Create();
  EXPECT_EQ(kinds(*neutral), (std::vector<std::pair<int, int>>{{0, toSymbol},
                                                               {1, toSymbol},
                                                               {3, toAnk},
                                                               {5, toSymbol},
                                                               {6, toSymbol},
                                                               {8, toAnk},
                                                               {14, toInteger}}));
  // The scheme's own tokenizer takes the bracket span whole and knows its reserved word.
  auto own = scheme->CreateParser();
  own->NewData(row, TFountainParseData::Initial());
  ASSERT_EQ(own->NextToken(), toBracket);
  EXPECT_EQ(own->TokenLength(), 7);
  ASSERT_EQ(own->NextToken(), toAnk);
  EXPECT_TRUE(own->IsReserveWord());
}

TEST(WordStops, ForwardAndBackwardOverARow) {
  TRowAttributeStringList rows;
  // "  x<TAB>y" expands to "  x     y": y stands at column 8.
  AddRows(rows, {{"foo bar(baz)", 0}, {"  x\ty", 0}, {"", 0}, {"end", 2}});
  const ColumnRules rules;
  auto parser = TTokenParser::Create();
  struct Case {
    int row, col, direction;
    bool endStop;
    Stop want;
  } cases[] = {
      {0, 0, 1, false, {0, 4, true}},
      {0, 4, 1, false, {0, 8, true}},
      {0, 8, 1, false, {0, 12, true}},  // the closing symbol is no stop: the row's end is
      {0, 11, 1, false, {0, 12, true}},
      {0, 12, 1, false, {1, 2, true}},  // the next row's first token
      {1, 2, 1, false, {1, 8, true}},   // columns count the expanded TAB
      {1, 8, 1, false, {1, 9, true}},
      {1, 9, 1, false, {2, 0, true}},  // an empty row: its end
      {2, 0, 1, false, {3, 0, true}},
      {3, 0, 1, false, {3, 3, true}},
      {3, 3, 1, false, {3, 3, false}},  // the text's end
      {0, 0, 1, true, {0, 3, true}},    // the end of a word is a stop too
      {0, 3, 1, true, {0, 4, true}},
      {0, 6, 1, true, {0, 7, true}},
      {0, 7, 1, true, {0, 8, true}},  // symbols count with end stops
      {0, 12, -1, false, {0, 8, true}},
      {0, 8, -1, false, {0, 4, true}},
      {0, 4, -1, false, {0, 0, true}},
      {0, 0, -1, false, {0, 0, false}},
      {1, 0, -1, false, {0, 12, true}},  // column 0: the end of a row that ends its line
      {1, 2, -1, false, {0, 12, true}},  // before the first word: the row above's end
      {1, 9, -1, false, {1, 8, true}},
      {3, 0, -1, false, {2, 0, true}},
      {2, 0, -1, false, {1, 9, true}},
      {0, 12, -1, true, {0, 11, true}},
      {0, 3, -1, true, {0, 0, true}},
      {0, 4, -1, true, {0, 3, true}},
      {-1, 0, 1, false, {-1, 0, false}},
      {4, 0, -1, false, {4, 0, false}},  // no row after a last row without line break
  };
  for (const auto& c : cases) {
    int row = c.row, col = c.col;
    const bool moved = FindWordStop(rows, rules, *parser, c.endStop, row, col, c.direction);
    EXPECT_EQ(moved, c.want.moved) << c.row << "," << c.col << " dir " << c.direction;
    EXPECT_EQ(row, c.want.row) << c.row << "," << c.col << " dir " << c.direction;
    EXPECT_EQ(col, c.want.col) << c.row << "," << c.col << " dir " << c.direction;
  }
}

TEST(WordStops, WrappedRowsAndTheRowAfterTheLastLineBreak) {
  TRowAttributeStringList rows;
  AddRows(rows, {{"abc de", 1}, {"fg hi", 0}});
  const ColumnRules rules;
  auto parser = TTokenParser::Create();
  struct Case {
    int row, col, direction;
    Stop want;
  } cases[] = {
      {0, 4, 1, {1, 0, true}},  // a wrapped row goes on at the next row's start
      {0, 6, 1, {1, 0, true}},
      {1, 0, -1, {0, 4, true}},  // back over a wrap: the last word of the row above
      {1, 5, 1, {2, 0, true}},   // the row after the final line break
      {2, 0, -1, {1, 5, true}},
      {2, 0, 1, {2, 0, false}},
  };
  for (const auto& c : cases) {
    int row = c.row, col = c.col;
    EXPECT_EQ(FindWordStop(rows, rules, *parser, false, row, col, c.direction), c.want.moved)
        << c.row << "," << c.col;
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(c.want.row, c.want.col))
        << c.row << "," << c.col;
  }
}

TEST(TokenAtAPlace, TakesTheWholeLogicalLine) {
  HeadlessEditor e;
  e.store->WrapOption().SetWrapByte(20);
  e.store->SetWordWrap(true);
  e.Lines.SetText("see http://example.com/aaaaaaaa/bbbb more\r\nnext");
  ASSERT_GE(e.store->Count(), 3);
  ASSERT_EQ(e.store->GetRowAttribute(0), 1);
  auto zv = TFountain::Create<TZvFountain>();
  zv->SetUrl(true);
  auto scheme = zv->CreateParser();
  // A byte of the second row lies inside the address that began in the first.
  const int secondRowByte = 2;
  TTokenAt t = TokenAt(*e.store, 1, secondRowByte, *scheme,
                       e.store->RowParseState(e.store->LineStartRow(1)));
  EXPECT_EQ(t.Token, "http://example.com/aaaaaaaa/bbbb");
  EXPECT_EQ(t.Kind, toUrl);
  EXPECT_EQ(t.LineRow, 0);
  EXPECT_EQ(t.Start, 4);
  EXPECT_EQ(t.Length, 32);
  // The neutral tokenizer sees words and symbols there.
  auto neutral = TTokenParser::Create();
  t = TokenAt(*e.store, 0, 5, *neutral, TFountainParseData::Unparsed());
  EXPECT_EQ(t.Token, "http");
  EXPECT_EQ(t.Kind, toAnk);
  t = TokenAt(*e.store, 0, 3, *neutral, TFountainParseData::Unparsed());
  EXPECT_EQ(t.Token, "");  // a blank: no token
  t = TokenAt(*e.store, e.store->Count() - 1, 1, *neutral, TFountainParseData::Unparsed());
  EXPECT_EQ(t.Token, "next");
  EXPECT_EQ(TokenAt(*e.store, e.store->Count(), 0, *neutral, TFountainParseData::Unparsed()).Kind,
            toEof);
  EXPECT_EQ(TokenAt(*e.store, 0, -1, *neutral, TFountainParseData::Unparsed()).Token, "");
}

TEST(TokenAtAPlace, BracketSpansFromTheStoredStateOnly) {
  HeadlessEditor e;
  auto& b = e.view->Brackets().Add();
  b.SetLeftBracket("<!--");
  b.SetRightBracket("-->");
  e.Lines.SetText("<!-- one\r\ntwo -->\r\n");
  auto parser = e.ActiveFountain().CreateParser();
  // With the row's stored state "two" lies inside the span that began above.
  TTokenAt t = TokenAt(*e.store, 1, 0, *parser, e.store->RowParseState(1));
  EXPECT_EQ(t.Kind, toBracket);
  EXPECT_EQ(t.Token, "two -->");
  // With the bracket state dropped it is a word.
  auto state = e.store->RowParseState(1);
  state.BracketIndex = -2;
  t = TokenAt(*e.store, 1, 0, *parser, state);
  EXPECT_EQ(t.Kind, toAnk);
  EXPECT_EQ(t.Token, "two");
}
