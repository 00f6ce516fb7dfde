/*
 * Drives a headless editor's store through edits and checks its undo list. Each UpdateList call is
 * one undoable step, and Undo restores both the text and the caret column. Redo replays undone
 * steps until a new edit clears them, and the list keeps at most 64 steps. A randomized script
 * checks that undoing everything returns the starting text, that redoing everything returns the
 * final text, and that no mark bit ever sits on two rows.
 */
#include <gtest/gtest.h>

#include <random>

#include "HeadlessEditor.h"

using namespace qx;
using namespace qx::editor;
using namespace qx::editor::testing;

TEST(Undo, TypingUndoneCharacterByCharacterWithTheCaret) {
  HeadlessEditor e;
  auto& s = *e.store;
  for (const char* t : {"a", "ab", "abc"}) {
    const int col = e.col;
    // The first edit inserts into the empty store (count 0), and later edits replace its single
    // row.
    s.UpdateList(0, s.Count() ? 1 : 0, t);
    // The caret moves only after the edit is recorded, so each undo is expected to put it back
    // where it stood before that edit: undoing "abc" leaves column 2.
    e.col = col + 1;
  }
  EXPECT_EQ(e.Lines.Text(), "abc");
  for (const char* t : {"ab", "a", ""}) {
    s.Undo();
    EXPECT_EQ(e.Lines.Text(), t);
    EXPECT_EQ(e.col, static_cast<int>(std::string(t).size()));
    EXPECT_EQ(e.caretDepth, 0);
  }
  EXPECT_EQ(s.Count(), 0);
  EXPECT_FALSE(s.UndoObj().CanUndo());
  s.Redo();
  s.Redo();
  EXPECT_EQ(e.Lines.Text(), "ab");
  s.Undo();  // a redo followed by an undo keeps the redo list
  // Three undos left three redo steps, two redos used two of them, and this undo returned one,
  // leaving 2.
  EXPECT_EQ(s.UndoObj().RedoCount(), 2);
  s.UpdateList(0, 1, "z");  // a new edit empties it
  EXPECT_FALSE(s.UndoObj().CanRedo());
}

TEST(Undo, ListIsLimitedToItsMaximum) {
  HeadlessEditor e;
  auto& s = *e.store;
  for (int i = 0; i < 65; ++i) s.UpdateList(s.Count(), 0, "x\r\n");
  EXPECT_EQ(s.UndoObj().UndoCount(), 64);
  s.UndoObj().SetListMax(10);
  // A smaller maximum is not taken, so the cap stays at 64.
  EXPECT_EQ(s.UndoObj().ListMax(), 64);
  while (s.UndoObj().CanUndo()) s.Undo();
  // Of the 65 appends only 64 were kept, so the first added row survives undoing all of them.
  EXPECT_EQ(s.Count(), 1);
}

TEST(Undo, WholeLinesAndAppendedLinesComeBackWithTheirBreaks) {
  HeadlessEditor e;
  auto& s = *e.store;
  e.Lines.SetText("a\r\nb\r\nc");
  s.UpdateList(0, 2, "");
  EXPECT_EQ(e.Lines.Text(), "c");
  s.Undo();
  EXPECT_EQ(e.Lines.Text(), "a\r\nb\r\nc");
  e.Lines.SetText("a\r\n");
  s.UpdateList(1, 0, "b\r\nc");
  s.Undo();
  // Undoing the append leaves a single row, "a" with attribute 0.
  EXPECT_EQ(Dump(s), (std::vector<std::string>{"a|0"}));
}

TEST(Undo, RandomScriptUndoesToTheStartAndRedoesToTheEnd) {
  const std::vector<std::string> parts = {
      "a", "bc", "\r\n", "\x82\xa0", "\t", " ", std::string(30, 'w'), "。"};
  for (int seed = 0; seed < 16; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 100);
    HeadlessEditor e;
    e.store->WrapOption().SetWrapByte(20);
    e.store->WrapOption().SetWordBreak(seed % 2);
    e.store->SetWordWrap(seed % 4 != 3);
    e.Lines.SetText("first\r\nsecond line\r\n\x88\x9f third");
    e.store->SetRowMarks(0, 1);
    e.store->SetRowMarks(1, 2);
    e.store->SetMarkBits(3);
    const std::string start = e.Lines.Text();
    const int edits = 40;
    for (int i = 0; i < edits; ++i) {
      const int rows = e.store->Count();
      // The index can equal the row count, so some edits append at the end; the count of replaced
      // rows never reaches past the last row and is at most 2.
      const int index = static_cast<int>(rng() % static_cast<unsigned>(rows + 1));
      const int count =
          static_cast<int>(rng() % static_cast<unsigned>(std::min(rows - index, 2) + 1));
      std::string text;
      for (int k = static_cast<int>(rng() % 5); k > 0; --k) text += parts[rng() % parts.size()];
      // An empty replacement of no rows would change nothing, so it is made to insert "q".
      if (count == 0 && text.empty()) text = "q";
      e.col = static_cast<int>(rng() % 2);
      e.store->UpdateList(index, count, text);
    }
    const std::string end = e.Lines.Text();
    auto checkMarks = [&] {
      uint16_t seen = 0;
      for (int r = 0; r < e.store->Count(); ++r) {
        ASSERT_EQ(seen & e.store->GetRowMarks(r), 0) << "seed " << seed;
        seen |= e.store->GetRowMarks(r);
      }
    };
    while (e.store->UndoObj().CanUndo()) {
      e.store->Undo();
      checkMarks();
    }
    ASSERT_EQ(e.Lines.Text(), start) << "seed " << seed;
    while (e.store->UndoObj().CanRedo()) {
      e.store->Redo();
      checkMarks();
    }
    ASSERT_EQ(e.Lines.Text(), end) << "seed " << seed;
  }
}
