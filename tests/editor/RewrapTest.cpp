// An edit in a long wrapped line wraps rows again only until a new row starts where an old one
// did; the rows must still equal a fresh load of the text, and undo must give back the very
// rows it took.
#include <gtest/gtest.h>

#include <random>

#include "HeadlessEditor.h"

using namespace qx::editor;
using namespace qx::editor::testing;

namespace {

std::string Prose(std::mt19937& rng, size_t bytes) {
  static const std::vector<std::string> words = {
      "a", "memo", "of",       "quirnel",  "\x83\x81\x83\x82", "\x93\xfa\x96\x7b", "\t", "12",
      "(", ")",    "\x81\x41", "\x81\x42", "\x81\x75",         "\x81\x76",         ".",  "  "};
  std::string t;
  while (t.size() < bytes) {
    t += words[rng() % words.size()];
    if (rng() % 3) t += ' ';
  }
  return t;
}

void ExpectFreshLoad(HeadlessEditor& e, const std::string& context) {
  HeadlessEditor fresh;
  fresh.caret.SetTabSpaceCount(e.caret.TabSpaceCount());
  fresh.store->WrapOption().Assign(e.store->WrapOption());
  fresh.store->SetWordWrap(true);
  fresh.Lines.SetText(e.Lines.Text());
  ASSERT_EQ(Dump(*fresh.store), Dump(*e.store)) << context;
}

}  // namespace

TEST(Rewrap, EditsInsideLongLinesKeepTheRowsOfAFreshLoad) {
  for (int seed = 0; seed < 12; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed) + 500);
    HeadlessEditor e;
    auto& w = e.store->WrapOption();
    w.SetWrapByte(20 + static_cast<int>(rng() % 40));
    w.SetWordBreak(seed % 2);
    w.SetFollowPunctuation(seed % 3 == 0);
    w.SetLeading(seed % 4 < 2);
    w.SetFollowRetMark(seed % 5 == 0);
    e.caret.SetTabSpaceCount(seed % 2 ? 4 : 8);
    e.store->SetWordWrap(true);
    e.Lines.SetText(Prose(rng, 3000) + "\r\nshort\r\n" + Prose(rng, 2000));
    const std::string start = e.Lines.Text();
    for (int step = 0; step < 40; ++step) {
      const int rows = e.store->Count();
      const int row = static_cast<int>(rng() % static_cast<unsigned>(rows));
      std::string text = e.store->Get(row);
      const size_t at = rng() % (text.size() + 1);
      const int kind = static_cast<int>(rng() % 4);
      if (kind == 0 && !text.empty()) {
        text.erase(std::min(at, text.size() - 1), 1);  // may cut a character: rows hold bytes
      } else if (kind == 1) {
        text.insert(at, Prose(rng, rng() % 6));
      } else if (kind == 2) {
        text.insert(at, "\r\n");
      } else {
        text.insert(at, "\x82\xa0");
      }
      e.store->UpdateList(row, 1, text + (e.store->GetRowAttribute(row) == 0 ? "\r\n" : ""));
      ExpectFreshLoad(e, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (::testing::Test::HasFatalFailure()) return;
    }
    while (e.store->UndoObj().CanUndo()) e.store->Undo();
    ASSERT_EQ(e.Lines.Text(), start) << seed;
    ExpectFreshLoad(e, "undone, seed " + std::to_string(seed));
  }
}

TEST(Rewrap, AKeystrokeRewrapsOnlyUntilTheRowsMeetAgain) {
  HeadlessEditor e;
  e.store->WrapOption().SetWrapByte(20);
  e.store->WrapOption().SetWordBreak(true);
  e.store->SetWordWrap(true);
  std::string line;
  for (int i = 0; i < 200; ++i) line += "ab cde fghi jk lmnop ";
  e.Lines.SetText(line + "\r\n");
  const int rows = e.store->Count();
  ASSERT_GT(rows, 80);
  // A letter typed into row 40: the blank the row ends before takes it, so the rows meet again
  // at once. (Rows that end exactly at the edge would pass a word on down to the line's end.)
  const int row = 40;
  std::string text = e.store->Get(row);
  text.insert(2, "x");
  e.store->UpdateList(row, 1, text);
  EXPECT_LE(e.lastRange[1], 3);  // rows replaced
  EXPECT_EQ(e.store->Count(), rows);
  ExpectFreshLoad(e, "keystroke");
  e.store->Undo();
  EXPECT_EQ(e.Lines.Text(), line + "\r\n");
}

TEST(Rewrap, ALineLongerThanTheBufferIsWrappedToItsEnd) {
  HeadlessEditor e;
  e.store->WrapOption().SetWrapByte(30);
  e.store->SetWordWrap(true);
  std::string line;
  for (int i = 0; i < 30000; ++i) line += "abcdefgh";  // no blank, no double-byte: no row realigns
  e.Lines.SetText(line + "\r\nnext");
  e.store->UpdateList(0, 1, "x" + e.store->Get(0));
  ExpectFreshLoad(e, "after");
  EXPECT_EQ(e.Lines.Text(), "x" + line + "\r\nnext");
  e.store->Undo();
  EXPECT_EQ(e.Lines.Text(), line + "\r\nnext");
  ExpectFreshLoad(e, "undone");
}
