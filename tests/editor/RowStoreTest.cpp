#include <gtest/gtest.h>

#include <random>

#include "HeadlessEditor.h"
#include "MarkExpectation.h"

using namespace qx;
using namespace qx::editor;
using namespace qx::editor::testing;
using Rows = std::vector<std::string>;

TEST(RowStore, InsertAtTheEndAndJoinOntoARowWithoutBreak) {
  HeadlessEditor e;
  auto& s = *e.store;
  s.UpdateList(0, 0, "a\r\n");
  EXPECT_EQ(Dump(s), (Rows{"a|0"}));
  s.UpdateList(s.Count(), 0, "b");
  EXPECT_EQ(Dump(s), (Rows{"a|0", "b|2"}));
  // Text added after a last row without line break continues that row.
  s.UpdateList(s.Count(), 0, "c\r\nd");
  EXPECT_EQ(Dump(s), (Rows{"a|0", "bc|0", "d|2"}));
  s.UpdateList(2, 1, "e\n");
  EXPECT_EQ(Dump(s), (Rows{"a|0", "bc|0", "e|0"}));
  s.UpdateList(2, 1, "f");
  EXPECT_EQ(Dump(s), (Rows{"a|0", "bc|0", "f|2"}));
  // Out of bounds and empty edits change nothing and record nothing.
  const int records = s.UndoObj().UndoCount();
  s.UpdateList(2, 2, "x");
  s.UpdateList(-1, 0, "x");
  s.UpdateList(1, 0, "");
  EXPECT_EQ(Dump(s), (Rows{"a|0", "bc|0", "f|2"}));
  EXPECT_EQ(s.UndoObj().UndoCount(), records);
}

TEST(RowStore, ALineBreakTypedIntoAnExactlyFullLastLineLeavesNoEmptyRowWithoutBreak) {
  HeadlessEditor e;
  auto& s = *e.store;
  s.WrapOption().SetWrapByte(20);
  s.SetWordWrap(true);
  const std::string full(20, 'a');
  // A last line exactly as wide as a row ends in an empty row that carries "no line break".
  e.Lines.SetText(full);
  ASSERT_EQ(Dump(s), (Rows{full + "|1", "|2"}));
  s.UpdateList(0, 1, "b\r\n");
  EXPECT_EQ(Dump(s), (Rows{"b|0"}));
  EXPECT_EQ(e.Lines.Text(), "b\r\n");
  s.UpdateList(0, 0, full);
  EXPECT_EQ(Dump(s), (Rows{full + "|1", "b|0"}));
  s.Undo();
  s.Undo();
  EXPECT_EQ(Dump(s), (Rows{full + "|1", "|2"}));
  s.Redo();
  EXPECT_EQ(Dump(s), (Rows{"b|0"}));
}

TEST(RowStore, EditorsRepaintFromTheUpdateRange) {
  HeadlessEditor e;
  e.Lines.SetText("a\r\nb\r\nc\r\n");
  // An edit that ends at a line end takes the next line along.
  e.store->UpdateList(1, 1, "bX\r\n");
  EXPECT_EQ(e.lastRange, (std::array<int, 4>{1, 2, 2, 2}));
  // Two rows in, one row out: the count of rows changes.
  e.store->UpdateList(0, 2, "ab\r\n");
  EXPECT_EQ(e.lastRange[1], 3);
  EXPECT_EQ(e.lastRange[2], 2);
  e.store->UpdateList(0, 1, "");
  EXPECT_EQ(e.lastRange, (std::array<int, 4>{0, 1, 0, 0}));  // the row moved up keeps its state
  // The range is cleared once the editors have been told: an update without edits hands none.
  const int changes = e.changes, notifications = e.notifications;
  e.store->BeginUpdate();
  e.store->EndUpdate();
  EXPECT_EQ(e.notifications, notifications + 1);
  EXPECT_EQ(e.changes, changes);
}

TEST(RowStore, RangeQueriesOutsideTheRows) {
  HeadlessEditor e;
  e.Lines.SetText("ab\r\ncd");
  int attr = 0, count = 5;
  EXPECT_EQ(e.store->RowsToText(2, 1, &attr, &count), "");
  EXPECT_EQ(attr, 3);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(e.store->RowsToText(0, -1, &attr, &count), "ab\r\n");
  EXPECT_EQ(e.store->LineStartRow(-3), -3);
  EXPECT_EQ(e.store->DeleteRows(5, 1), 0);
  EXPECT_THROW(e.store->Get(2), EStringListError);
}

TEST(RowStore, MarksFollowTheirLines) {
  HeadlessEditor e;
  auto& s = *e.store;
  e.Lines.SetText("a\r\nb\r\nc\r\n");
  s.SetRowMarks(0, 1);
  s.SetRowMarks(1, 2);
  s.SetMarkBits(3);
  // Deleting whole lines moves their marks to the row that now follows.
  s.UpdateList(0, 2, "");
  EXPECT_EQ(Dump(s), (Rows{"c|0"}));
  EXPECT_EQ(s.GetRowMarks(0), 3);
  s.UpdateList(0, 1, "");
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.MarksInUse(), 0);

  // Splitting at column 0 pushes the mark down with the text; elsewhere it stays on top.
  struct Split {
    int col;
    const char* text;
    uint16_t top, below;
  } splits[] = {{0, "\r\nxy\r\n", 0, 4}, {1, "x\r\ny\r\n", 4, 0}};
  for (const auto& c : splits) {
    e.Lines.SetText("xy\r\n");
    s.SetRowMarks(0, 4);
    e.col = c.col;
    s.UpdateList(0, 1, c.text);
    EXPECT_EQ(s.GetRowMarks(0), c.top) << c.col;
    EXPECT_EQ(s.GetRowMarks(1), c.below) << c.col;
  }
}

// Rows taken out at the start of a wrapped line leave the rest of the line, whose first row now
// carries their marks, as it carries those of whole lines taken out before it.
TEST(RowStore, MarksOfTheFirstRowsOfAWrappedLineGoToItsNewFirstRow) {
  const std::string run(45, 'a'), row(20, 'a');
  struct Case {
    std::string text;
    int index, count;
    Rows rows;
    std::vector<uint16_t> marks;
  } cases[] = {
      {run + "\r\nb\r\n", 0, 1, {row + "|1", "aaaaa|0", "b|0"}, {3, 4, 0}},
      {run + "\r\nb\r\n", 0, 2, {"aaaaa|0", "b|0"}, {7, 0}},
      {"b\r\n" + run, 1, 2, {"b|0", "aaaaa|2"}, {1, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "+" + std::to_string(c.count));
    HeadlessEditor e;
    auto& s = *e.store;
    s.WrapOption().SetWrapByte(20);
    s.SetWordWrap(true);
    e.Lines.SetText(c.text);
    for (int r = 0; r < 3; ++r) s.SetRowMarks(r, static_cast<uint16_t>(1u << r));
    s.SetMarkBits(7);
    s.UpdateList(c.index, c.count, "");
    EXPECT_EQ(Dump(s), c.rows);
    std::vector<uint16_t> marks;
    for (int r = 0; r < s.Count(); ++r) marks.push_back(s.GetRowMarks(r));
    EXPECT_EQ(marks, c.marks);
    EXPECT_EQ(s.MarksInUse(), 7);
  }
}

TEST(RowStore, TypingInAWrappedLineFlowsBackIntoTheRowAbove) {
  HeadlessEditor e;
  auto& s = *e.store;
  s.WrapOption().SetWrapByte(20);
  s.SetWordWrap(true);
  e.Lines.SetText(std::string(25, 'a') + "\r\n");
  EXPECT_EQ(Dump(s), (Rows{std::string(20, 'a') + "|1", "aaaaa|0"}));
  s.UpdateList(1, 1, "\r\n");  // the second row loses its text
  EXPECT_EQ(Dump(s), (Rows{std::string(20, 'a') + "|1", "|0"}));
  s.UpdateList(0, 2, std::string(10, 'b') + "\r\n");
  EXPECT_EQ(Dump(s), (Rows{std::string(10, 'b') + "|0"}));
  // A full row without line break leaves an empty last row; removing the full row leaves an
  // empty text, which has no rows at all.
  e.Lines.SetText(std::string(20, 'c'));
  EXPECT_EQ(Dump(s), (Rows{std::string(20, 'c') + "|1", "|2"}));
  s.UpdateList(0, 1, "");
  EXPECT_EQ(s.Count(), 0);
}

TEST(RowStore, SharedStoreNotifiesEveryEditorAndOutlivesAnyOne) {
  auto first = std::make_unique<HeadlessEditor>();
  HeadlessEditor second(first->store);
  first->store->UpdateList(0, 0, "a\r\n");
  EXPECT_EQ(first->changes, 1);
  EXPECT_EQ(second.changes, 1);
  EXPECT_TRUE(second.modified);
  second.focused = true;
  EXPECT_EQ(first->store->ActiveEditor(), &second);
  first.reset();
  EXPECT_EQ(second.store->EditorCount(), 1);
  second.store->UpdateList(1, 0, "b");
  EXPECT_EQ(second.Lines.Text(), "a\r\nb");
}

TEST(RowStore, AnEditMadeWhileTheEditorsAreToldReachesEveryEditorInOneRange) {
  HeadlessEditor first;
  HeadlessEditor second(first.store);
  first.Lines.SetText("a\r\nb\r\nc\r\n");
  // The first editor's change handler edits the last row while the first edit is being told.
  first.onChange = [&] {
    if (first.changes == 1) first.store->UpdateList(2, 1, "cX\r\n");
  };
  const int told = second.notifications;
  first.store->UpdateList(0, 1, "aX\r\n");  // rows 0 and 1 written again
  EXPECT_EQ(first.Lines.Text(), "aX\r\nb\r\ncX\r\n");
  // The first editor repaints both edits, the second once from a range that covers them both,
  // and no editor is handed a range of rows that have changed since.
  EXPECT_EQ(first.changes, 2);
  EXPECT_EQ(second.changes, 1);
  EXPECT_EQ(second.notifications, told + 2);
  EXPECT_EQ(second.lastRange[0], 0);
  EXPECT_EQ(second.lastRange[1], 3);
  EXPECT_EQ(second.lastRange[2], 3);
  EXPECT_EQ(first.lastRange, second.lastRange);
}

TEST(RowStore, WholeTextChangesNeitherNotifyAChangeNorKeepUndo) {
  HeadlessEditor e;
  e.store->UpdateList(0, 0, "x\r\n");
  e.changes = 0;
  e.Lines.SetText("a\r\nb");
  EXPECT_EQ(e.changes, 0);
  EXPECT_FALSE(e.store->UndoObj().CanUndo());
  e.Lines.Add("c");
  EXPECT_EQ(e.changes, 1);
  EXPECT_TRUE(e.store->UndoObj().CanUndo());
  e.store->SetWordWrap(true);
  EXPECT_FALSE(e.store->UndoObj().CanUndo());
}

TEST(RowStore, TabWidthChangeRewrapsWhenWrapping) {
  HeadlessEditor e;
  auto& s = *e.store;
  s.WrapOption().SetWrapByte(20);
  s.SetWordWrap(true);
  e.Lines.SetText("\t\tabcdefgh\r\n");  // 8 + 8 + 8 = 24 columns: wraps at tab width 8
  EXPECT_EQ(s.Count(), 2);
  s.UpdateList(0, 0, "z\r\n");
  e.caret.SetTabSpaceCount(2);  // 2 + 2 + 8 = 12 columns: one row
  s.TabSpaceCountChanged();     // what the editor tells its store on a new tab width
  EXPECT_EQ(Dump(s), (Rows{"z|0", "\t\tabcdefgh|0"}));
  EXPECT_FALSE(s.UndoObj().CanUndo());
}

TEST(RowStore, ParsingStopsAtTheFirstUnchangedRowAndLeavesFarRowsUnparsed) {
  HeadlessEditor e;
  e.screenRows = 2;
  e.view->SetCommenter("//");
  auto& b = e.view->Brackets().Add();
  b.SetLeftBracket("/*");
  b.SetRightBracket("*/");
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line\r\n";
  e.Lines.SetText(text);
  EXPECT_EQ(e.store->GetBracketIndex(4), -1);
  EXPECT_EQ(e.store->GetBracketIndex(5), -2);  // beyond two screens from the top
  e.invalidated.clear();
  e.store->UpdateList(1, 1, "li/*ne\r\n");
  EXPECT_EQ(e.store->GetBracketIndex(2), 0);
  EXPECT_EQ(e.store->GetBracketIndex(6), -2);
  // The comment opened colours rows below the written ones anew, to two screens from the top.
  EXPECT_EQ(e.lastRange, (std::array<int, 4>{1, 2, 2, 5}));
  // Undone and redone alike.
  e.store->Undo();
  EXPECT_EQ(e.lastRange, (std::array<int, 4>{1, 2, 2, 5}));
  e.store->Redo();
  EXPECT_EQ(e.lastRange, (std::array<int, 4>{1, 2, 2, 5}));
  e.store->UpdateList(1, 1, "line\r\n");
  EXPECT_EQ(e.store->GetBracketIndex(2), -1);
  e.invalidated.clear();
  e.store->UpdateList(1, 1, "lime\r\n");
  // The edit ends at a line end, so the next line is wrapped again too; row 3 is unchanged.
  EXPECT_EQ(e.invalidated, (std::vector<int>{1, 2}));
}

TEST(RowStore, FullBracketParsingWorksOutEveryRowAtOnce) {
  HeadlessEditor e;
  e.screenRows = 1;
  e.bracketsFull = true;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "x\r\n";
  e.Lines.SetText(text);
  EXPECT_EQ(e.store->GetBracketIndex(49), -1);
  e.bracketsFull = false;
  e.store->InitParseStates();
  EXPECT_EQ(e.store->GetBracketIndex(2), -1);
  EXPECT_EQ(e.store->GetBracketIndex(3), -2);
}

namespace {

// The invariants every edit keeps, and the rows a fresh load of the same text gives.
void CheckStore(HeadlessEditor& e, const std::string& context) {
  auto& s = *e.store;
  uint16_t marks = 0;
  for (int r = 0; r < s.Count(); ++r) {
    const int attr = s.GetRowAttribute(r);
    ASSERT_NE(attr, 3) << context;
    if (r < s.Count() - 1) {
      ASSERT_NE(attr, 2) << context << " row " << r;
    } else {
      ASSERT_NE(attr, 1) << context;
    }
    const uint16_t m = s.GetRowMarks(r) & 0x3FF;
    ASSERT_EQ(marks & m, 0) << context << ": a mark on two rows";
    marks |= m;
  }
  ASSERT_EQ(marks, s.MarksInUse() & 0x3FF) << context;

  HeadlessEditor fresh;
  fresh.caret.SetTabSpaceCount(e.caret.TabSpaceCount());
  fresh.store->WrapOption().Assign(s.WrapOption());
  fresh.store->SetWordWrap(s.WordWrap());
  fresh.view->Assign(*e.view);
  fresh.Lines.SetText(e.Lines.Text());
  ASSERT_EQ(Dump(*fresh.store), Dump(s)) << context;

  // Every parsed row holds the state a parse from row 0 gives.
  auto parser = e.ActiveFountain().CreateParser();
  auto d = TFountainParseData::Initial();
  for (int r = 0; r < s.Count(); ++r) {
    d.RowAttribute = static_cast<uint8_t>(s.GetRowAttribute(r));
    if (s.GetBracketIndex(r) != -2) {
      ASSERT_EQ(s.RowParseState(r), d) << context << " row " << r;
    }
    parser->UpdateRowData(r, s, d);
    d.PrevRowAttribute = static_cast<uint8_t>(s.GetRowAttribute(r));
  }
}

std::string RandomText(std::mt19937& rng, int pieces) {
  static const std::vector<std::string> parts = {
      "a",  "bc", "\r\n", "\n",      "\x82\xa0", "\t", " ",          "/*",
      "*/", "//", "'",    "x.y@z.w", "。",       "「", "0123456789", "\x88\x9f\x88\xa0"};
  std::string t;
  for (int i = 0; i < pieces; ++i) t += parts[rng() % parts.size()];
  return t;
}

}  // namespace

TEST(RowStore, RandomEditsKeepRowsEqualToAFreshLoad) {
  for (int seed = 0; seed < 24; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    HeadlessEditor e;
    e.screenRows = 3;
    e.view->SetCommenter("//");
    e.view->SetQuotation("'");
    e.view->SetMail(true);
    auto& b = e.view->Brackets().Add();
    b.SetLeftBracket("/*");
    b.SetRightBracket("*/");
    e.caret.SetTabSpaceCount(4);
    auto& w = e.store->WrapOption();
    w.SetWrapByte(20);
    w.SetWordBreak(seed % 2);
    w.SetLeading(seed % 3 == 0);
    w.SetFollowPunctuation(seed % 4 == 0);
    w.SetFollowRetMark(seed % 5 == 0);
    e.store->SetWordWrap(seed % 6 != 5);
    e.Lines.SetText(RandomText(rng, 30));
    for (int r = 0; r < e.store->Count() && r < 10; r += 3) {
      e.store->SetRowMarks(r, static_cast<uint16_t>(1u << (r / 3)));
      e.store->SetMarkBits(static_cast<uint16_t>(1u << (r / 3)));
    }
    for (int step = 0; step < 60; ++step) {
      const int rows = e.store->Count();
      const int index = static_cast<int>(rng() % static_cast<unsigned>(rows + 1));
      const int count =
          static_cast<int>(rng() % static_cast<unsigned>(std::min(rows - index, 3) + 1));
      const std::string text =
          rng() % 4 == 0 ? std::string() : RandomText(rng, static_cast<int>(rng() % 12));
      e.col = static_cast<int>(rng() % 3);
      const MarkExpectation marks(*e.store, index, count);
      e.store->UpdateList(index, count, text);
      const std::string context = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      ASSERT_EQ(marks.Check(*e.store), "") << context;
      CheckStore(e, context);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}
