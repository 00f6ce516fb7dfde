/*
 * Checks the option classes' setters, change notifications and Assign. Setters clamp values into
 * range, and OnChange fires only when a value really changes. Assign copies values and reports the
 * whole copy as one change, but it does not copy the listener or a pending BeginUpdate. Each test
 * reads the values back through the getters after setting or assigning them.
 */
#include <gtest/gtest.h>

#include "editor/EditorOptions.h"
#include "editor/EditorWrap.h"

using namespace qx;
using namespace qx::editor;

TEST(EditorOptions, SettersClampToTheirRanges) {
  TEditorCaret caret;
  TEditorRuler ruler;
  TEditorLeftbar leftbar;
  TEditorMargin margin;
  TEditorImagebar imagebar;
  // The lambdas capture the option objects by reference, so several rows drive the same object,
  // and each row checks only the result of its own input.
  struct Case {
    std::function<void(int)> set;
    std::function<int()> get;
    int in, out;
  } cases[] = {
      {[&](int v) { caret.SetTabSpaceCount(v); }, [&] { return caret.TabSpaceCount(); }, 5, 4},
      {[&](int v) { caret.SetTabSpaceCount(v); }, [&] { return caret.TabSpaceCount(); }, 1, 2},
      {[&](int v) { caret.SetTabSpaceCount(v); }, [&] { return caret.TabSpaceCount(); }, 12, 8},
      {[&](int v) { ruler.SetGaugeRange(v); }, [&] { return ruler.GaugeRange(); }, 9, 8},
      {[&](int v) { ruler.SetGaugeRange(v); }, [&] { return ruler.GaugeRange(); }, 20, 10},
      {[&](int v) { leftbar.SetColumn(v); }, [&] { return leftbar.Column(); }, 0, 1},
      {[&](int v) { leftbar.SetColumn(v); }, [&] { return leftbar.Column(); }, 12, 8},
      {[&](int v) { margin.SetLeft(v); }, [&] { return margin.Left(); }, -5, 0},
      {[&](int v) { margin.SetLeft(v); }, [&] { return margin.Left(); }, 500, 100},
      {[&](int v) { imagebar.SetMarkWidth(v); }, [&] { return imagebar.MarkWidth(); }, 101, 100},
  };
  for (const auto& c : cases) {
    c.set(c.in);
    EXPECT_EQ(c.get(), c.out) << c.in;
  }
}

TEST(EditorOptions, ChangesNotifyOnceAndOnlyWhenDifferent) {
  TEditorCaret a, b;
  int fired = 0;
  a.OnChange = [&](TObject*) { ++fired; };
  // No notification fires, so 8 must already be a fresh caret's tab space count.
  a.SetTabSpaceCount(8);
  EXPECT_EQ(fired, 0);
  b.Cursors.DragSelCursor = 7;
  b.SoftTab = true;
  b.SetTabSpaceCount(4);
  // Three values differ between a and b, yet Assign fires once and also copies the nested Cursors
  // values.
  a.Assign(b);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(a.Cursors.DragSelCursor, 7);
  EXPECT_TRUE(a.SoftTab);
  EXPECT_EQ(a.TabSpaceCount(), 4);

  TEditorMarks marks, other;
  int markFired = 0;
  marks.OnChange = [&](TObject* s) {
    EXPECT_EQ(s, &marks);
    ++markFired;
  };
  marks.Underline.SetVisible(true);
  other.EofMark.SetColor(clRed);
  marks.Assign(other);
  // One change comes from Underline and one from the Assign; the sender is the marks object even
  // when a nested mark changes.
  EXPECT_EQ(markFired, 2);
  EXPECT_FALSE(marks.Underline.Visible());
}

TEST(EditorOptions, ViewForwardsToItsSchemeAndReports) {
  auto viewObj = TEditorViewInfo::Create(), otherObj = TEditorViewInfo::Create();
  TEditorViewInfo &view = *viewObj, &other = *otherObj;
  int fired = 0;
  view.OnChange = [&](TObject* s) {
    EXPECT_EQ(s, &view);
    ++fired;
  };
  // SetQuotation keeps only the first character: "'\"" keeps "'", and the next string keeps its
  // two-byte character whole.
  view.SetQuotation("'\"");
  EXPECT_EQ(view.Quotation(), "'");
  view.SetQuotation("\x81\x75x");
  EXPECT_EQ(view.Quotation(), "\x81\x75");
  view.Colors().Ank().SetColor(clRed);
  view.SetCommenter("//");
  EXPECT_EQ(fired, 4);
  other.SetUrl(true);
  other.Brackets().Add().SetLeftBracket("{");
  view.Assign(other);
  EXPECT_EQ(fired, 5);
  EXPECT_TRUE(view.Url());
  EXPECT_EQ(view.Brackets().Count(), 1);
  EXPECT_EQ(view.Commenter(), "");
}

TEST(EditorOptions, AssignCopiesValuesButNotTheListenerOrAnOpenUpdate) {
  TEditorLeftbar a, b;
  int aFired = 0, bFired = 0;
  a.OnChange = [&](TObject* s) {
    EXPECT_EQ(s, &a);
    ++aFired;
  };
  b.OnChange = [&](TObject*) { ++bFired; };
  // b's open update holds back b's own notifications, so bFired stays 0, while a, given b's
  // values, notifies at once.
  b.BeginUpdate();
  b.SetColumn(6);
  b.SetZeroLead(true);
  b.SetShowNumberMode(TEditorShowNumberMode::nmLine);
  a.Assign(b);
  EXPECT_EQ(aFired, 1);
  EXPECT_EQ(a.Column(), 6);
  EXPECT_TRUE(a.ZeroLead());
  EXPECT_EQ(a.ShowNumberMode(), TEditorShowNumberMode::nmLine);
  a.SetColumn(2);
  EXPECT_EQ(aFired, 2);
  EXPECT_EQ(bFired, 0);

  TEditorWrapOption w, v;
  v.SetWrapByte(40);
  v.SetLeadStr("(");
  v.SetFollowRetMark(true);
  w.Assign(v);
  EXPECT_EQ(w.WrapByte(), 40);
  EXPECT_EQ(w.LeadStr(), "(");
  EXPECT_TRUE(w.FollowRetMark());
}
