/*
 * Tests TEditorStrings, the line view over the row store, through HeadlessEditor. It covers
 * loading bytes and files, single-line edits and their undo steps, wrapped rows read back as whole
 * lines, marks across rewrapping, and replacing the whole text. In these cases Dump shows
 * attribute 0 for a row ending in a line break, 1 for a row split by a wrap, and 2 for a final row
 * with no break.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "HeadlessEditor.h"

using namespace qx;
using namespace qx::editor;
using namespace qx::editor::testing;
using Rows = std::vector<std::string>;

TEST(Lines, LoadingSplitsLinesAndStopsAtTheEndOfTextByte) {
  struct Case {
    std::string bytes;
    Rows rows;
  } cases[] = {
      {"a\r\nb", {"a|0", "b|2"}},
      {"a\r\n", {"a|0"}},
      {"", {}},
      {"a\x1a"
       "b\r\nc",
       {"a|2"}},
      {"a\r\n\x1a", {"a|0"}},
      {"a\rb\nc\r", {"a|0", "b|0", "c|0"}},
      // a NUL byte is text like any other and never cuts the rest
      {std::string("x\0y\r\nz", 6), {std::string("x\0y|0", 5), "z|2"}},
  };
  for (const auto& c : cases) {
    HeadlessEditor e;
    e.Lines.LoadFromBytes(c.bytes);
    EXPECT_EQ(Dump(*e.store), c.rows);
  }
  // A line break split exactly at a block boundary of a reader is still one line break.
  HeadlessEditor e;
  // The CR is byte 8192 and the LF byte 8193. Two rows, not three, show that the pair was taken as
  // one break.
  e.Lines.LoadFromBytes(std::string(8191, 'a') + "\r\n" + "b");
  EXPECT_EQ(e.store->Count(), 2);
}

TEST(Lines, LoadFromFileReadsTheFileAndAFailureLeavesAWorkingEditor) {
  // The random number in the name keeps runs that happen at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("quirnel-lines-" + std::to_string(std::random_device{}()) + ".txt");
  {
    std::ofstream out(path, std::ios::binary);
    out << "one\r\ntwo";
  }
  HeadlessEditor e;
  // This row and its undo step are replaced by the load, which leaves nothing to undo.
  e.store->UpdateList(0, 0, "x\r\n");
  e.Lines.LoadFromFile(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(Dump(*e.store), (Rows{"one|0", "two|2"}));
  EXPECT_FALSE(e.store->UndoObj().CanUndo());
  // The file was removed, so the second load throws. Afterwards the text stays, no store update or
  // caret update is left open, and a later edit still reports a change.
  EXPECT_THROW(e.Lines.LoadFromFile(path.string()), EFileError);
  EXPECT_EQ(e.Lines.Text(), "one\r\ntwo");
  EXPECT_EQ(e.store->UpdateCount(), 0);
  EXPECT_EQ(e.caretDepth, 0);
  e.changes = 0;
  e.Lines.Add("three");
  EXPECT_EQ(e.changes, 1);
}

TEST(Lines, AddInsertPutDeleteAreUndoableOneByOne) {
  HeadlessEditor e;
  EXPECT_EQ(e.Lines.Add("a"), 0);
  EXPECT_EQ(Dump(*e.store), (Rows{"a|0"}));
  e.Lines.SetText("a\r\nb");
  // Add on text with no final break gives "b" a break and leaves "c" as the final row, with
  // attribute 2.
  e.Lines.Add("c");  // the text had no final break: b gets one, c has none
  EXPECT_EQ(Dump(*e.store), (Rows{"a|0", "b|0", "c|2"}));
  e.Lines.Insert(1, "i");
  e.Lines.Put(0, "p");
  e.Lines.Delete(3);
  EXPECT_EQ(e.Lines.Text(), "p\r\ni\r\nb\r\n");
  EXPECT_EQ(e.row, 3);
  // Only three lines remain, so indexes 4 and 5 are out of range and throw.
  EXPECT_THROW(e.Lines.Delete(5), EStringListError);
  EXPECT_THROW(e.Lines.Get(4), EStringListError);
  // One undo step per call, newest first. The steps lead back to the text SetText made, and then
  // none is left.
  const char* history[] = {"p\r\ni\r\nb\r\nc", "a\r\ni\r\nb\r\nc", "a\r\nb\r\nc", "a\r\nb"};
  for (const char* t : history) {
    e.store->Undo();
    EXPECT_EQ(e.Lines.Text(), t);
  }
  EXPECT_FALSE(e.store->UndoObj().CanUndo());
}

TEST(Lines, WrappedLinesCountAndReadWhole) {
  HeadlessEditor e;
  e.store->WrapOption().SetWrapByte(20);
  e.store->SetWordWrap(true);
  const std::string longLine(45, 'x');
  e.Lines.SetText("a\r\n" + longLine + "\r\nb");
  // At 20 bytes, the 45-byte line takes rows of 20, 20 and 5, so there are 5 rows but 3 lines. Get
  // joins the wrapped rows again.
  EXPECT_EQ(e.store->Count(), 5);
  EXPECT_EQ(e.Lines.Count(), 3);
  EXPECT_EQ(e.Lines.Get(1), longLine);
  EXPECT_EQ(e.Lines.Get(2), "b");
  // Put replaces the whole logical line, including all of its wrapped rows.
  e.Lines.Put(1, "short");
  EXPECT_EQ(e.Lines.Text(), "a\r\nshort\r\nb");
  e.store->SetWordWrap(false);
  e.store->SetWordWrap(true);
  EXPECT_EQ(e.Lines.Text(), "a\r\nshort\r\nb");
}

TEST(Lines, WrapOnAndOffKeepsMarksOnTheirLines) {
  HeadlessEditor e;
  e.store->WrapOption().SetWrapByte(20);
  e.Lines.SetText("a\r\n" + std::string(45, 'x') + "\r\nb\r\n");
  e.store->SetRowMarks(1, 4);
  e.store->SetRowMarks(2, 8);
  e.store->SetWordWrap(true);
  // The long line keeps mark 4 on its first row. Its two extra rows push "b" and mark 8 from row 2
  // down to row 4.
  EXPECT_EQ(e.store->GetRowMarks(1), 4);
  EXPECT_EQ(e.store->GetRowMarks(4), 8);
  e.store->SetWordWrap(false);
  EXPECT_EQ(Dump(*e.store).size(), 3u);
  EXPECT_EQ(e.store->GetRowMarks(1), 4);
  EXPECT_EQ(e.store->GetRowMarks(2), 8);
}

TEST(Lines, AssignCopiesTheTextAndPutsTheCaretAtTheEnd) {
  HeadlessEditor a, b;
  a.Lines.SetText("x\r\ny\r\n");
  b.Lines.Assign(a.Lines);
  EXPECT_EQ(b.Lines.Text(), "x\r\ny\r\n");
  // The caret goes to row 2, the empty row after the final break.
  EXPECT_EQ(b.row, 2);
  b.Lines.AssignLines({"p", "q"});
  EXPECT_EQ(b.Lines.Text(), "p\r\nq\r\n");
  // Neither assignment reports a change with a range.
  EXPECT_EQ(b.changes, 0);
}

TEST(Lines, AssignedLinesBecomeTheRowsTheirTextWould) {
  // Each line is taken with a line break after it, so a line that holds breaks of its own gives
  // the rows of its text, as if the lines had been joined and the text set.
  struct Case {
    std::vector<std::string> lines;
    Rows rows;
  } cases[] = {
      {{}, {}},
      {{""}, {"|0"}},
      {{"p", "", "q"}, {"p|0", "|0", "q|0"}},
      {{"a\nb"}, {"a|0", "b|0"}},
      {{"a\r", "b"}, {"a|0", "|0", "b|0"}},
      {{"a\r\n"}, {"a|0", "|0"}},
      {{"\n", "\r"}, {"|0", "|0", "|0", "|0"}},
      {{"\ra"}, {"|0", "a|0"}},
      {{std::string("x\0y", 3)}, {std::string("x\0y|0", 5)}},
      {{"\x82\xa0\r\n\x82"}, {"\x82\xa0|0", "\x82|0"}},  // a lead byte alone keeps its row
  };
  for (const auto& c : cases) {
    HeadlessEditor e;
    e.Lines.SetText("old\r\n");
    e.Lines.AssignLines(c.lines);
    EXPECT_EQ(Dump(*e.store), c.rows) << ::testing::PrintToString(c.lines);
    // The caret stands on the row after the last row, whatever the lines were.
    EXPECT_EQ(e.row, e.store->Count());
    HeadlessEditor joined;
    std::string text;
    // Each line is joined with a following CRLF. SetText on that text must give the same rows as
    // AssignLines.
    for (const auto& l : c.lines) text += l + "\r\n";
    joined.Lines.SetText(text);
    EXPECT_EQ(Dump(*joined.store), c.rows) << ::testing::PrintToString(c.lines);
  }
  // With word wrap on, a long line is wrapped.
  HeadlessEditor e;
  e.store->WrapOption().SetWrapByte(20);
  e.store->SetWordWrap(true);
  e.Lines.AssignLines({std::string(25, 'x'), "y"});
  // The 25-byte line wraps into a 20-byte row with attribute 1 and a 5-byte row. Assigning leaves
  // nothing to undo.
  EXPECT_EQ(Dump(*e.store), (Rows{std::string(20, 'x') + "|1", "xxxxx|0", "y|0"}));
  EXPECT_FALSE(e.store->UndoObj().CanUndo());
}
