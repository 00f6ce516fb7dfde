#include <gtest/gtest.h>

#include "editor/EditorFountain.h"
#include "editor/ZvFountain.h"

using namespace qx;
using namespace qx::editor;

namespace {

struct Tok {
  int start, length, kind;
  bool operator==(const Tok&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Tok& t) {
  return o << "{" << t.start << "," << t.length << "," << t.kind << "}";
}

std::vector<Tok> Tokens(TFountain& f, std::string_view row,
                        TFountainParseData data = TFountainParseData::Initial()) {
  auto p = f.CreateParser();
  p->NewData(row, data);
  std::vector<Tok> out;
  for (int guard = 0; guard < 1000 && p->NextToken() != 0; ++guard) {
    out.push_back({p->SourcePos(), p->TokenLength(), p->TokenKind()});
  }
  return out;
}

// Rows with their attributes; returns the state at the start of each row, computed row by row.
std::vector<TFountainParseData> RowStates(TFountain& f, TRowAttributeStringList& rows) {
  auto p = f.CreateParser();
  std::vector<TFountainParseData> states;
  auto d = TFountainParseData::Initial();
  for (int i = 0; i < rows.Count(); ++i) {
    d.RowAttribute = static_cast<uint8_t>(rows.GetRowAttribute(i));
    states.push_back(d);
    p->UpdateRowData(i, rows, d);
    d.PrevRowAttribute = static_cast<uint8_t>(rows.GetRowAttribute(i));
  }
  return states;
}

void AddRows(TRowAttributeStringList& rows,
             std::initializer_list<std::pair<std::string, int>> items) {
  for (const auto& [text, attr] : items) rows.SetRowAttribute(rows.Add(text), attr);
}

}  // namespace

TEST(Tokenizer, SingleRowTable) {
  auto f = TFountain::Create<TEditorFountain>();
  struct Case {
    std::string row;
    std::vector<Tok> tokens;
  } cases[] = {
      {"12. x", {{0, 2, toFloat}, {2, 1, toSymbol}, {4, 1, toAnk}}},
      {"1e+5 1.5E3 3e", {{0, 4, toFloat}, {5, 5, toFloat}, {11, 2, toFloat}}},
      {"a_1\tb", {{0, 3, toAnk}, {3, 1, toTab}, {4, 1, toAnk}}},
      // full-width digits with a full-width comma, letters, hiragana with long mark, katakana
      {"\x82\x50\x81\x43\x82\x51\x82\x60\x82\x81\x82\xa0\x81\x5b\x83\x41\x81\x5b",
       {{0, 6, toDBInt}, {6, 4, toDBAlph}, {10, 4, toDBHira}, {14, 4, toDBKana}}},
      {"\x88\x9f\x88\xa0\x81\x41\xb1\xb2\xa4",
       {{0, 4, toDBKanji}, {4, 2, toDBSymbol}, {6, 2, toKana}, {8, 1, toKanaSymbol}}},
      // control bytes and high single bytes are one symbol each
      {"\x7f\x80\xfd", {{0, 1, toSymbol}, {1, 1, toSymbol}, {2, 1, toSymbol}}},
      // a lone lead byte at the end is a symbol of one byte, for each kind of lead
      {"a\x88", {{0, 1, toAnk}, {1, 1, toSymbol}}},
      {"\x82", {{0, 1, toSymbol}}},
      {"\x81", {{0, 1, toSymbol}}},
      // a lead byte with a trail outside every block still makes one two-byte character
      {"\x82\x30x", {{0, 2, toDBSymbol}, {2, 1, toAnk}}},
      {"\x88\x30x", {{0, 2, toDBKanji}, {2, 1, toAnk}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(*f, c.row), c.tokens) << c.row;
}

template <class Scheme>
void CheckSwitches() {
  auto f = TFountain::Create<Scheme>();
  f->SetCommenter("//");
  f->SetUrl(true);
  f->SetMail(true);
  f->SetQuotation("\"");
  f->SetControlCode(true);
  f->SetHexPrefix("0x");
  struct Case {
    std::string row;
    std::vector<Tok> tokens;
  } cases[] = {
      {"http://a.b/c?d=1#e // x", {{0, 18, toUrl}, {19, 4, toComment}}},
      {"HTTP://a", {{0, 4, toAnk}, {4, 1, toSymbol}, {5, 3, toComment}}},
      {"ab@cd.ef", {{0, 8, toMail}}},
      {"ab@cd", {{0, 2, toAnk}, {2, 1, toSymbol}, {3, 2, toAnk}}},
      {"\"a\"\"b\" c", {{0, 6, toQuotation}, {7, 1, toAnk}}},
      {"\"open", {{0, 5, toQuotation}}},
      {"#13#$0D#x",
       {{0, 3, toControlCode}, {3, 4, toControlHex}, {7, 1, toControlCode}, {8, 1, toAnk}}},
      {"0X1f", {{0, 4, toHex}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(*f, c.row), c.tokens) << c.row;
  f->SetUrl(false);
  EXPECT_EQ(Tokens(*f, "http://a"),
            (std::vector<Tok>{{0, 4, toAnk}, {4, 1, toSymbol}, {5, 3, toComment}}));
  // A double-byte prefix is one character: another katakana whose trail byte differs only in
  // letter case is not the prefix.
  f->SetHexPrefix("\x83\x41");
  EXPECT_EQ(Tokens(*f,
                   "\x83\x41"
                   "1f"),
            (std::vector<Tok>{{0, 4, toHex}}));
  EXPECT_EQ(Tokens(*f,
                   "\x83\x61"
                   "1f"),
            (std::vector<Tok>{{0, 2, toDBKana}, {2, 1, toInteger}, {3, 1, toAnk}}));
  f->SetHexPrefix("");
  EXPECT_EQ(Tokens(*f, "0X1f"), (std::vector<Tok>{{0, 1, toInteger}, {1, 3, toAnk}}));
}

TEST(Tokenizer, SchemeSwitchesOfTheEditorAndMemoSchemes) {
  CheckSwitches<TEditorFountain>();
  CheckSwitches<TZvFountain>();
}

TEST(Tokenizer, DoubleByteQuotationIsComparedAsOneCharacter) {
  auto f = TFountain::Create<TEditorFountain>();
  f->SetQuotation("\x81\x75");  // full-width opening corner bracket
  // 0x81 0x81 0x75: the second 0x81 is the trail of 0x81 0x81, so the quote does not close there
  EXPECT_EQ(Tokens(*f, "\x81\x75x\x81\x81\x75\x81\x75y"),
            (std::vector<Tok>{{0, 8, toQuotation}, {8, 1, toAnk}}));
}

TEST(Tokenizer, MemoSchemeLinksAndWideAddresses) {
  auto f = TFountain::Create<TZvFountain>();
  f->SetUrl(true);
  f->SetLocalFile(true);
  struct Case {
    std::string row;
    std::vector<Tok> tokens;
  } cases[] = {
      {"file://C:\\a\x88\x9f b", {{0, 13, toLocalFile}, {14, 1, toAnk}}},
      {"file://x<y", {{0, 8, toLocalFile}, {8, 1, toSymbol}, {9, 1, toAnk}}},
      {"FILE://x",
       {{0, 4, toAnk}, {4, 1, toSymbol}, {5, 1, toSymbol}, {6, 1, toSymbol}, {7, 1, toAnk}}},
      {"www.a,b;c)", {{0, 9, toUrl}, {9, 1, toSymbol}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(*f, c.row), c.tokens) << c.row;
  f->SetLocalFile(false);
  EXPECT_EQ(Tokens(*f, "file://x")[0], (Tok{0, 4, toAnk}));
}

TEST(Tokenizer, BracketsFirstMatchWinsAndEmptyRightIsSkipped) {
  auto f = TFountain::Create<TEditorFountain>();
  auto& b0 = f->Brackets().Add();
  b0.SetLeftBracket("(");  // no right string: never a bracket
  auto& b1 = f->Brackets().Add();
  b1.SetLeftBracket("/*");
  b1.SetRightBracket("*/");
  auto& b2 = f->Brackets().Add();
  b2.SetLeftBracket("/*!");
  b2.SetRightBracket("!*/");
  EXPECT_EQ(Tokens(*f, "(/*/ x"), (std::vector<Tok>{{0, 1, toSymbol}, {1, 5, toBracket}}));
  EXPECT_EQ(Tokens(*f, "/**/x"), (std::vector<Tok>{{0, 4, toBracket}, {4, 1, toAnk}}));
  auto p = f->CreateParser();
  p->NewData("/*! x", TFountainParseData::Initial());
  p->NextToken();
  EXPECT_EQ(p->TokenBracketIndex(), 1);
  EXPECT_EQ(p->TokenToColor(), &b1.ItemColor());
  // A stale index (bracket list shortened) colours nothing instead of failing.
  f->Brackets().Clear();
  EXPECT_EQ(p->TokenToColor(), nullptr);
}

TEST(Tokenizer, StatesAcrossRows) {
  auto f = TFountain::Create<TEditorFountain>();
  auto& b = f->Brackets().Add();
  b.SetLeftBracket("<!--");
  b.SetRightBracket("-->");
  f->SetCommenter(";");
  f->SetQuotation("'");
  f->AddReserveWords({"begin"});
  TRowAttributeStringList rows;
  AddRows(rows, {
                    {"a <!-- x", 0},  // 0: span opens
                    {"y --> z", 0},   // 1: span continues and closes
                    {"q ; com", 1},   // 2: comment cut by the wrap
                    {"ment", 0},      // 3: still comment, ends at the line end
                    {"r 'ab", 1},     // 4: quotation cut by the wrap
                    {"  ", 0},        // 5: blank rest of that line
                    {"s", 0},         // 6: the quotation stops at the real line end
                    {"beg", 1},       // 7: a reserved word cut by the wrap
                    {"in x <!", 1},   // 8: left string cut by the wrap
                    {"-->", 0},       // 9: the rest of the left string, not a close
                    {"w -", 1},       // 10: span still open; right string cut
                    {"-> v", 0},      // 11
                });
  auto st = RowStates(*f, rows);
  EXPECT_EQ(st[1].BracketIndex, 0);
  EXPECT_EQ(Tokens(*f, rows[1], st[1]), (std::vector<Tok>{{0, 5, toBracket}, {6, 1, toAnk}}));
  EXPECT_EQ(st[2].BracketIndex, -1);
  EXPECT_EQ(Tokens(*f, rows[3], st[3]), (std::vector<Tok>{{0, 4, toComment}}));
  EXPECT_EQ(st[4].PendingToken, 0);
  EXPECT_EQ(st[5].PendingToken, toQuotation);
  EXPECT_EQ(st[6].PendingToken, 0);
  EXPECT_EQ(Tokens(*f, rows[6], st[6]), (std::vector<Tok>{{0, 1, toAnk}}));
  EXPECT_EQ(st[8].PendingToken, toReserve);
  EXPECT_EQ(st[8].PendingLength, 2);
  EXPECT_EQ(Tokens(*f, rows[8], st[8])[0], (Tok{0, 2, toReserve}));
  EXPECT_EQ(st[9].BracketIndex, 0);
  EXPECT_EQ(Tokens(*f, rows[9], st[9]), (std::vector<Tok>{{0, 3, toBracket}}));
  EXPECT_EQ(st[10].BracketIndex, 0);
  EXPECT_EQ(st[11].PendingToken, toBracket);
  EXPECT_EQ(st[11].PendingLength, 2);
  EXPECT_EQ(Tokens(*f, rows[11], st[11]), (std::vector<Tok>{{0, 2, toBracket}, {3, 1, toAnk}}));
}

TEST(Tokenizer, ADoubledQuoteCutByTheWrapStaysOneLiteralQuote) {
  auto f = TFountain::Create<TZvFountain>();
  auto& b = f->Brackets().Add();
  b.SetLeftBracket("<!--");
  b.SetRightBracket("-->");
  for (std::string q : {"'", "\x81\x68"}) {
    f->SetQuotation(q);
    TRowAttributeStringList rows;
    AddRows(rows, {
                      {"r " + q + "a" + q,
                       1},  // 0: the wrap falls between the two quotes of a doubled quote
                      {q + "b <!-- c", 0},  // 1: still inside the quotation, so no span opens
                      {"d", 0},             // 2
                      {"x " + q, 1},        // 3: an opening quote right before the wrap
                      {q + "y", 0},         // 4: closes at once
                  });
    auto st = RowStates(*f, rows);
    const int n = static_cast<int>(q.size());
    EXPECT_EQ(Tokens(*f, rows[1], st[1]), (std::vector<Tok>{{0, 8 + n, toQuotation}})) << q;
    EXPECT_EQ(st[2].BracketIndex, -1) << q;
    EXPECT_EQ(st[2].PendingToken, 0) << q;
    EXPECT_EQ(Tokens(*f, rows[4], st[4]), (std::vector<Tok>{{0, n, toQuotation}, {n, 1, toAnk}}))
        << q;
  }
}

TEST(Tokenizer, PendingStepStopsAtTheRowEnd) {
  auto f = TFountain::Create<TEditorFountain>();
  auto d = TFountainParseData::Initial();
  d.PendingToken = toAnk;
  d.PendingLength = 200;
  EXPECT_EQ(Tokens(*f, "ab", d), (std::vector<Tok>{{0, 2, toAnk}}));
}

TEST(Tokenizer, ReservedWordsIgnoreCaseButNotInComments) {
  auto f = TFountain::Create<TEditorFountain>();
  f->AddReserveWords({"begin"});
  f->SetCommenter("--");
  auto p = f->CreateParser();
  p->NewData("BEGIN -- begin", TFountainParseData::Initial());
  p->NextToken();
  EXPECT_EQ(p->TokenToColor(), &f->Colors().Reserve());
  p->NextToken();
  EXPECT_EQ(p->TokenKind(), toComment);
  EXPECT_EQ(p->TokenToColor(), &f->Colors().Comment());
}

TEST(Tokenizer, ColourMapsOfTheTwoSchemes) {
  auto e = TFountain::Create<TEditorFountain>();
  auto z = TFountain::Create<TZvFountain>();
  auto& zb = z->Brackets().Add();
  zb.SetLeftBracket("{");
  zb.SetRightBracket("}");
  auto pe = e->CreateParser();
  auto pz = z->CreateParser();
  pz->NewData("{x}", TFountainParseData::Initial());
  pz->NextToken();
  EXPECT_EQ(pz->TokenToColor(), &z->Colors().Comment());
  pe->NewData("\t1", TFountainParseData::Initial());
  pe->NextToken();
  EXPECT_EQ(pe->TokenToColor(), nullptr);
  pe->NextToken();
  EXPECT_EQ(pe->TokenToColor(), &e->Colors().Int());
}

TEST(Tokenizer, NullSchemeIsRefused) {
  EXPECT_THROW(TFountainParser::Create<TEditorParser>(nullptr), Exception);
}

TEST(Tokenizer, MemoBlockCommentsSpanLinesInTheCommentColour) {
  auto f = TFountain::Create<TZvFountain>();
  auto& b = f->Brackets().Add();
  b.SetLeftBracket("/*");
  b.SetRightBracket("*/");
  TRowAttributeStringList rows;
  AddRows(rows, {{"a /* b", 0}, {"middle \x82\xa0", 0}, {"c */ d", 2}});
  auto st = RowStates(*f, rows);
  auto p = f->CreateParser();
  for (int r = 1; r <= 2; ++r) {
    p->NewData(rows[r], st[static_cast<size_t>(r)]);
    ASSERT_EQ(p->NextToken(), toBracket) << r;
    EXPECT_EQ(p->SourcePos(), 0);
    EXPECT_EQ(p->TokenToColor(), &f->Colors().Comment());
  }
  EXPECT_EQ(p->TokenLength(), 4);
  EXPECT_EQ(p->NextToken(), toAnk);
}
