// The model as a client of the shared row store: sharing, change notification and repainting,
// and the option changes that reach the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ModelFixture.h"
#include "editor/EditorPaintPlan.h"

using namespace qx::editor;
using namespace qx::editor::testing;

TEST(ModelStore, SharingWithItselfNothingOrTheSameStoreChangesNothing) {
  auto a = std::make_unique<ModelFixture>("shared\r\ntext");
  ModelFixture b;
  b.model.ShareStrings(&a->model);
  a->model.SetRowCol(1, 2);
  a->Type("x");
  TEditorScreenStrings* store = &a->Store();
  ASSERT_EQ(store->FirstEditor(), &a->model);
  for (TEditorModel* other : {&a->model, static_cast<TEditorModel*>(nullptr), &b.model}) {
    a->model.ShareStrings(other);
    EXPECT_EQ(&a->Store(), store);
    EXPECT_EQ(store->EditorCount(), 2);
    // The first editor stays first: it gives the tab width and the colouring of the store.
    EXPECT_EQ(store->FirstEditor(), &a->model);
    EXPECT_EQ(a->Text(), "shared\r\ntexxt");
    EXPECT_TRUE(a->model.CanUndo());
    EXPECT_EQ(a->Caret(), std::make_pair(1, 3));
  }
  // The store outlives the editor that made it and goes with the last one.
  std::weak_ptr<TEditorScreenStrings> weak = a->model.StorePtr();
  a.reset();
  EXPECT_EQ(b.Text(), "shared\r\ntexxt");
  EXPECT_EQ(b.Store().EditorCount(), 1);
  ModelFixture c("other");
  b.model.ShareStrings(&c.model);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(b.Text(), "other");
}

TEST(ModelStore, AnEditInOneEditorReachesEveryEditorOfTheStore) {
  ModelFixture a("one\r\ntwo\r\n"), b;
  b.model.ShareStrings(&a.model);
  int changesA = 0, changesB = 0;
  a.model.OnChange = [&](TEditorModel&) { ++changesA; };
  b.model.OnChange = [&](TEditorModel&) { ++changesB; };
  b.model.SetRow(1);
  b.Type("x");
  EXPECT_EQ(a.Text(), "one\r\nxtwo\r\n");
  EXPECT_EQ(changesA, 1);
  EXPECT_EQ(changesB, 1);
  EXPECT_TRUE(a.model.Modified());
  EXPECT_TRUE(b.model.Modified());
  // A whole new text is no change.
  a.model.SetModified(false);
  a.model.Lines().SetText("new");
  EXPECT_EQ(changesA, 1);
  EXPECT_FALSE(a.model.Modified());
}

TEST(ModelStore, NestedEditsRepaintFromTheRangeOfAllOfThem) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "row\r\n";
  ModelFixture f(text);
  f.window.Clear();
  f.model.Lines().BeginUpdate();
  f.Store().UpdateList(2, 1, "first\r\n");
  f.Store().UpdateList(10, 1, "second\r\n");
  f.window.Clear();
  f.model.Lines().EndUpdate();
  // Both rows are repainted, not only the last edit's.
  auto covers = [&](int row) {
    const int y = 2 + row * 16;
    for (const auto& r : f.window.rects)
      if (r.Top <= y && r.Bottom > y) return true;
    return f.window.wholeInvalidations > 0;
  };
  EXPECT_TRUE(covers(2));
  EXPECT_TRUE(covers(10));
}

TEST(ModelStore, AOneCharacterEditRepaintsItsRowAndABigOneTheWholeText) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "row\r\n";
  ModelFixture f(text);
  f.model.SetRowCol(3, 1);
  f.window.Clear();
  f.Type("x");
  // The row, and the next one that the edit wrote back.
  ASSERT_FALSE(f.window.rects.empty());
  for (const auto& r : f.window.rects) {
    EXPECT_GE(r.Top, 2 + 3 * 16);
    EXPECT_LE(r.Bottom, 2 + 5 * 16);
  }
  EXPECT_TRUE(f.window.scrolls.empty());
  // Rows inserted scroll the rows below (text and image bar) instead of repainting them.
  f.window.Clear();
  f.model.SetSelText("a\r\nb\r\n");
  ASSERT_EQ(f.window.scrolls.size(), 2u);
  for (const auto& s : f.window.scrolls) {
    EXPECT_EQ(s.dy, 2 * 16);
    EXPECT_GE(s.clip.Top, 2 + 3 * 16);
  }
  // More rows than the window shows: everything below the ruler.
  f.window.Clear();
  f.model.SetSelText(text);
  EXPECT_NE(std::find(f.window.rects.begin(), f.window.rects.end(), TRect{0, 2, 800, 400}),
            f.window.rects.end());
}

TEST(ModelStore, ACaretOptionChangeClearsUndoAndRewrapsOnANewTabWidth) {
  ModelFixture f;
  f.model.WrapOption().SetWrapByte(20);
  f.model.SetWordWrap(true);
  f.model.Lines().SetText("\t\tabcdefgh\r\n");  // 8 + 8 + 8 = 24 columns: two rows
  ASSERT_EQ(f.model.RowCount(), 2);
  f.Type("z");
  ASSERT_TRUE(f.model.CanUndo());
  f.model.Caret().SetTabSpaceCount(2);  // 2 + 2 + 8: one row
  EXPECT_EQ(f.model.RowCount(), 1);
  EXPECT_FALSE(f.model.CanUndo());
  f.Type("z");
  f.model.Caret().SetStyle(TEditorCaretStyle::csBrief);
  EXPECT_FALSE(f.model.CanUndo());
  f.Type("z");
  // Options written directly report nothing and keep undo.
  f.model.Caret().AutoIndent = false;
  EXPECT_TRUE(f.model.CanUndo());
  TEditorCaret other;
  f.model.Caret().Assign(other);
  EXPECT_FALSE(f.model.CanUndo());
}

TEST(ModelStore, ANewColouringSchemeWorksOutTheRowStatesAgain) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "a // b\r\n";
  ModelFixture f(text);
  EXPECT_EQ(f.Store().GetBracketIndex(5), -1);
  f.Store().SetBracketIndex(5, -2);
  f.window.Clear();
  f.model.View().SetCommenter("//");
  EXPECT_EQ(f.Store().GetBracketIndex(5), -1);
  EXPECT_GT(f.window.wholeInvalidations, 0);
  auto scheme = TFountain::Create<TEditorFountain>();
  f.Store().SetBracketIndex(5, -2);
  f.model.SetFountain(scheme.get());
  EXPECT_EQ(&f.model.ActiveFountain(), scheme.get());
  EXPECT_EQ(f.Store().GetBracketIndex(5), -1);
  f.Store().SetBracketIndex(5, -2);
  scheme->SetCommenter("#");
  EXPECT_EQ(f.Store().GetBracketIndex(5), -1);
  f.model.SetFountain(nullptr);
}

// The editor holds its scheme without owning it: a scheme that goes first is let go, and the
// rows are coloured with the view's own again (nothing reaches the freed scheme, the editor's
// own end included).
TEST(ModelStore, ASchemeFreedBeforeTheEditorIsLetGo) {
  auto f = std::make_unique<ModelFixture>("a # b\r\n");
  auto scheme = TFountain::Create<TEditorFountain>();
  scheme->SetCommenter("#");
  f->model.SetFountain(scheme.get());
  auto comment = [&] {
    for (const TTextRun& r : PlanRow(f->model, 0).Runs)
      if (r.Text == "# b") return true;
    return false;
  };
  ASSERT_TRUE(comment());
  f->window.Clear();
  scheme.reset();
  EXPECT_EQ(f->model.Fountain(), nullptr);
  EXPECT_EQ(&f->model.ActiveFountain(), &f->model.View().Fountain());
  EXPECT_GT(f->window.wholeInvalidations, 0);
  EXPECT_FALSE(comment());
  f->Type("x");
  f.reset();
}

// The rows' tokenizer states and marks read through the editor, nothing outside the rows; the
// view's reserved words set through it are coloured at once, and the same words again change
// nothing.
TEST(ModelStore, RowStatesMarksAndReservedWordsThroughTheEditor) {
  ModelFixture f("begin x\r\nend");
  f.model.SetRowMarks(1, 1 << 3 | 1 << 11);
  for (int row : {-1, 0, 2, 7}) EXPECT_EQ(f.model.RowMarks(row), 0) << row;
  EXPECT_EQ(f.model.RowMarks(1), 1 << 3 | 1 << 11);
  f.Store().ParseUpTo(1);
  for (int row : {0, 1}) EXPECT_EQ(f.model.GetRowParseData(row), f.Store().RowParseState(row));
  EXPECT_EQ(f.model.GetRowParseData(1).RowAttribute, 2);
  for (int row : {-1, 2}) EXPECT_EQ(f.model.GetRowParseData(row), TFountainParseData::Unparsed());

  f.model.View().Fountain().Reserve().SetColor(clRed);
  EXPECT_EQ(f.model.ReserveWordList().Count(), 0);
  auto colorOf = [&](int row, const std::string& text) {
    for (const TTextRun& r : PlanRow(f.model, row).Runs)
      if (r.Text == text) return r.Color;
    return clNone;
  };
  EXPECT_EQ(colorOf(0, "begin"), clBlack);
  // Sets the words; the whole text's repaints it took.
  auto setWords = [&](std::initializer_list<const char*> words) {
    qx::TStringList list;
    for (const char* w : words) list.Add(w);
    f.window.Clear();
    f.model.SetReserveWordList(list);
    return f.window.wholeInvalidations;
  };
  EXPECT_GT(setWords({"end", "BEGIN"}), 0);
  EXPECT_EQ(f.model.ReserveWordList().Count(), 2);
  EXPECT_EQ(&f.model.ReserveWordList(), &f.model.View().Fountain().ReserveWordList());
  EXPECT_EQ(colorOf(0, "begin"), clRed);
  EXPECT_EQ(colorOf(1, "end"), clRed);
  EXPECT_EQ(setWords({"begin", "End"}), 0);
}

TEST(ModelStore, ANewWindowOverTheModelKeepsTextUndoMarksAndCaret) {
  ModelFixture f("one\r\ntwo\r\n");
  f.model.SetRowCol(1, 2);
  f.Type("x");
  f.model.SetRowMarks(1, 1 << 4);
  // The window goes (its border style changed) and a new one is made over the same model.
  f.model.SetWindow(nullptr);
  RecordingWindow again;
  f.model.SetWindow(&again);
  f.model.FocusGained();
  EXPECT_EQ(f.Text(), "one\r\ntwxo\r\n");
  EXPECT_TRUE(f.model.CanUndo());
  EXPECT_EQ(f.Store().GetRowMarks(1), 1 << 4);
  EXPECT_EQ(f.Caret(), std::make_pair(1, 3));
  EXPECT_TRUE(again.caretVisible);
  EXPECT_EQ(again.caretPos, (TPoint{31 + 3 * 8, 2 + 16}));
}
