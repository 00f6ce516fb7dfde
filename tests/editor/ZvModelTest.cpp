#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "editor/ZvEditorModel.h"
#include "editor/ZvFountain.h"

using namespace qx;
using namespace qx::editor;
using namespace qx::editor::testing;

namespace {

struct ZvFixture {
  RecordingWindow window;
  TZvEditorModel model{&window};
  std::unique_ptr<TZvFountain> scheme = TFountain::Create<TZvFountain>();
  explicit ZvFixture(std::string_view text = {}) {
    scheme->SetUrl(true);
    scheme->SetMail(true);
    scheme->SetLocalFile(true);
    model.SetFountain(scheme.get());
    model.FocusGained();
    if (!text.empty()) model.Lines().SetText(text);
  }
  ~ZvFixture() { model.SetFountain(nullptr); }
  std::string Text() { return model.Lines().Text(); }
  std::pair<int, int> Caret() const { return {model.Row(), model.Col()}; }
  int Undos() { return model.Store().UndoObj().UndoCount(); }
  void SelectLines(int firstRow, int lastRow, int lastCol) {
    model.SetRowCol(firstRow, 0);
    model.StartSelection();
    model.SetRowCol(lastRow, lastCol);
    model.ExtendSelection();
  }
};

TPoint Cell(int row, int col) {
  return {31 + col * 8 + 1, 2 + row * 16 + 1};
}

}  // namespace

TEST(ZvLineCommands, DoubleAndDeleteTheCaretLine) {
  ZvFixture f("one\r\ntwo\r\nthree");
  f.model.SetRowCol(1, 1);
  f.model.DoubleLine();
  EXPECT_EQ(f.Text(), "one\r\ntwo\r\ntwo\r\nthree");
  f.model.SetRowCol(3, 2);
  f.model.DoubleLine();
  EXPECT_EQ(f.Text(), "one\r\ntwo\r\ntwo\r\nthree\r\nthree");
  f.model.SetRowCol(0, 0);
  f.model.DeleteLine();
  EXPECT_EQ(f.Text(), "two\r\ntwo\r\nthree\r\nthree");
  EXPECT_EQ(f.Undos(), 3);
  f.model.Undo();
  EXPECT_EQ(f.Text(), "one\r\ntwo\r\ntwo\r\nthree\r\nthree");
}

// Deleting the line on the row after the final line break, or in an empty editor, raised the
// list-index error: there is no such line, and nothing happens.
TEST(ZvLineCommands, NothingWhereTheCaretLineDoesNotExist) {
  ZvFixture empty;
  empty.model.DeleteLine();
  empty.model.DoubleLine();
  empty.model.DeleteToStartOfLine();
  empty.model.DeleteToEndOfLine();
  EXPECT_EQ(empty.Text(), "");
  EXPECT_EQ(empty.Undos(), 0);
  ZvFixture f("a\r\nb\r\n");
  f.model.SetRowCol(2, 0);
  ASSERT_EQ(f.model.Row(), 2);
  f.model.DeleteLine();
  f.model.DoubleLine();
  f.model.DeleteToStartOfLine();
  f.model.DeleteToEndOfLine();
  EXPECT_EQ(f.Text(), "a\r\nb\r\n");
  EXPECT_EQ(f.Undos(), 0);
}

TEST(ZvLineCommands, DeleteBeforeTheCaret) {
  ZvFixture f("abcdef\r\nxyz");
  f.model.SetRowCol(0, 2);
  f.model.DeleteToStartOfLine();
  EXPECT_EQ(f.Text(), "cdef\r\nxyz");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 0));
  // A caret past the line's end stands after all of it: the line is emptied.
  f.model.SetRowCol(1, 10);
  ASSERT_EQ(f.Caret(), std::make_pair(1, 10));
  f.model.DeleteToStartOfLine();
  EXPECT_EQ(f.Text(), "cdef\r\n");
  EXPECT_EQ(f.Caret(), std::make_pair(1, 0));
  EXPECT_EQ(f.Undos(), 2);
}

// Deleting to the end of a last line without a line break put the caret at the end of the
// line before it; the caret goes to the end of the edited line, with or without a line break.
TEST(ZvLineCommands, DeleteAfterTheCaretLeavesTheCaretAtTheLineEnd) {
  ZvFixture f("first line\r\nsecond line\r\nlast line");
  f.model.SetRowCol(2, 4);
  f.model.DeleteToEndOfLine();
  EXPECT_EQ(f.Text(), "first line\r\nsecond line\r\nlast");
  EXPECT_EQ(f.Caret(), std::make_pair(2, 4));
  f.model.SetRowCol(0, 5);
  f.model.DeleteToEndOfLine();
  EXPECT_EQ(f.Text(), "first\r\nsecond line\r\nlast");
  EXPECT_EQ(f.Caret(), std::make_pair(0, 5));
  // A wrapped line is cut as a whole; the caret ends on its last row.
  ZvFixture w;
  w.model.WrapOption().SetWrapByte(20);
  w.model.SetWordWrap(true);
  w.model.Lines().SetText(std::string(50, 'a') + "\r\nb");
  w.model.SetRowCol(1, 5);
  w.model.DeleteToEndOfLine();
  EXPECT_EQ(w.Text(), std::string(25, 'a') + "\r\nb");
  EXPECT_EQ(w.Caret(), std::make_pair(1, 5));
}

TEST(ZvIndent, TabAndShiftTabOverSelectedLines) {
  ZvFixture f("a\r\n\tb\r\nc\r\nd\r\n");
  f.SelectLines(0, 3, 0);  // ends at the start of "d": three lines
  f.model.TypeChar("\t", false, false);
  EXPECT_EQ(f.Text(), "\ta\r\n\t\tb\r\n\tc\r\nd\r\n");
  EXPECT_EQ(f.model.GetSelText(), "\ta\r\n\t\tb\r\n\tc\r\n");  // the same lines stay selected
  EXPECT_EQ(f.Undos(), 1);
  f.model.TypeChar("\t", true, false);
  f.model.TypeChar("\t", true, false);
  EXPECT_EQ(f.Text(), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(f.model.GetSelText(), "a\r\nb\r\nc\r\n");
  // A selection inside one line indents that line; without a selection TAB is typed.
  f.model.CleanSelection();
  f.model.SetRowCol(3, 0);
  f.model.StartSelection();
  f.model.SetRowCol(3, 1);
  f.model.ExtendSelection();
  f.model.TypeChar("\t", false, false);
  EXPECT_EQ(f.Text(), "a\r\nb\r\nc\r\n\td\r\n");
  f.model.CleanSelection();
  f.model.SetRowCol(0, 1);
  f.model.TypeChar("\t", false, false);
  EXPECT_EQ(f.Text(), "a\t\r\nb\r\nc\r\n\td\r\n");
}

// Indenting lines that include the text's last line without a line break gave it one on every
// indent.
TEST(ZvIndent, TheLastLineKeepsHavingNoLineBreak) {
  ZvFixture f("a\r\nb");
  f.model.SelectAll();
  for (int i = 0; i < 3; ++i) f.model.TypeChar("\t", false, false);
  EXPECT_EQ(f.Text(), "\t\t\ta\r\n\t\t\tb");
  EXPECT_EQ(f.model.GetSelText(), "\t\t\ta\r\n\t\t\tb");
  for (int i = 0; i < 4; ++i) f.model.TypeChar("\t", true, false);
  EXPECT_EQ(f.Text(), "a\r\nb");
  ZvFixture g("a\r\nb\r\n");
  g.model.SelectAll();
  g.model.TypeChar("\t", false, false);
  EXPECT_EQ(g.Text(), "\ta\r\n\tb\r\n");
}

TEST(ZvIndent, ReadOnlyChangesNothing) {
  ZvFixture f("a\r\nb\r\n");
  f.model.SelectAll();
  f.model.SetReadOnly(true);
  f.model.TypeChar("\t", false, false);
  f.model.DeleteLine();
  EXPECT_EQ(f.Text(), "a\r\nb\r\n");
}

TEST(ZvLinks, EnterExitAndClick) {
  ZvFixture f("http://a.example/ x http://b.example/\r\nmail me@example.com\r\n");
  std::vector<std::string> events;
  f.model.OnUrlEnter = [&](TZvEditorModel&, const std::string& url) {
    events.push_back("enter " + url);
  };
  f.model.OnUrlExit = [&](TZvEditorModel&) { events.push_back("exit"); };
  f.model.OnUrlClick = [&](TZvEditorModel&, const std::string& url, bool textSelected) {
    events.push_back("click " + url + (textSelected ? " selected" : ""));
  };
  f.model.TrackLink(Cell(0, 2));
  f.model.TrackLink(Cell(0, 5));  // the same link: no second enter
  f.model.ClickLink(false);
  f.model.ClickLink(true);
  f.model.TrackLink(Cell(0, 22));  // straight to another link
  f.model.TrackLink(Cell(0, 18));  // a word
  f.model.ClickLink(false);        // over no link: nothing
  f.model.TrackLink(Cell(0, 19));  // a blank
  f.model.TrackLink(Cell(1, 8));
  EXPECT_TRUE(f.model.OverLink());
  EXPECT_EQ(f.model.LinkText(), "me@example.com");
  f.model.TrackLink({0, 0});  // the margin
  EXPECT_EQ(events,
            (std::vector<std::string>{"enter http://a.example/", "click http://a.example/",
                                      "click http://a.example/ selected", "enter http://b.example/",
                                      "exit", "enter me@example.com", "exit"}));
  EXPECT_FALSE(f.model.OverLink());
  EXPECT_EQ(f.model.LinkText(), "");
}

TEST(ZvDrawing, SpansFollowTheSettingsAndTheLastSearch) {
  ZvFixture f("todo: Find it\r\n\tfind\r\n");
  auto kw = std::make_unique<TZvKeyword>();
  kw->Word = "todo";
  kw->Color = 0;
  f.model.Keywords().Add(std::move(kw));
  f.model.KeywordColors().Add(std::make_unique<TZvKeywordColor>());
  EXPECT_EQ(f.model.KeywordSpans(0, 1), (std::vector<std::vector<TZvSpan>>{{}, {}}));
  f.model.SetStrongKeywords(true);
  EXPECT_EQ(f.model.KeywordSpans(0, 1)[0], (std::vector<TZvSpan>{{0, 4, 0}}));
  EXPECT_EQ(f.model.HitSpans(0, 1), (std::vector<std::vector<TZvSpan>>{{}, {}}));
  ASSERT_TRUE(f.model.Search("find", sfForward));
  EXPECT_EQ(f.model.HitString(), "FIND");
  EXPECT_EQ(f.model.HitSpans(0, 1),
            (std::vector<std::vector<TZvSpan>>{{{6, 10, -1}}, {{8, 12, -1}}}));
  EXPECT_EQ(f.model.MarkCells(1), std::vector<TZvMarkCell>{});
  f.model.ZvMarks().TabMark.SetVisible(true);
  f.model.ZvMarks().SpaceMark.SetVisible(true);
  EXPECT_EQ(f.model.MarkCells(1), (std::vector<TZvMarkCell>{{0, TZvMark::Tab}}));
  EXPECT_EQ(f.model.MarkCells(0),
            (std::vector<TZvMarkCell>{{5, TZvMark::Space}, {10, TZvMark::Space}}));
  EXPECT_EQ(f.model.MarkCells(7), std::vector<TZvMarkCell>{});
  // A change of the marks repaints.
  const int before = f.window.wholeInvalidations;
  f.model.ZvMarks().WideSpaceMark.SetVisible(true);
  EXPECT_GT(f.window.wholeInvalidations, before);
}

TEST(ZvDrawing, TheRulerEndsFourColumnsAfterTheWrapWidth) {
  ZvFixture f("abc");
  EXPECT_EQ(f.model.RulerEndCol(), -1);
  f.model.WrapOption().SetWrapByte(30);
  f.model.SetWordWrap(true);
  EXPECT_EQ(f.model.RulerEndCol(), 34);
}
