/*
 * Exercises three row editors that change settings through a selected row: memo icon rules loaded
 * from and stored back to a config, a list of highlight keywords, and a toolbar's list of action
 * names. The keyword and toolbar editors use -1 for no selection. Their changing calls return
 * false and do nothing when no row is selected or when the move or value is out of range. Deleting
 * the last row selects the new last one, and deleting the only row leaves none.
 */
#include "app/core/settings/ListEditors.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(MemoIconRows, LoadMoveRenameStore) {
  TConfig c;
  for (int i = 0; i < kMemoIconRuleCount; ++i)
    c.MemoIcons[static_cast<size_t>(i)] = {"k" + std::to_string(i), i};
  TMemoIconRows rows;
  // Load copies the rules of the config into rows with row 0 selected; the config changes only
  // when Store writes the rows back.
  rows.Load(c);
  EXPECT_EQ(rows.Selected(), 0);
  EXPECT_FALSE(rows.CanMoveUp());
  // MoveDown swaps the selected row with the next one and the selection follows it, so k0 and k1
  // trade places.
  EXPECT_TRUE(rows.MoveDown());
  EXPECT_EQ(rows.Selected(), 1);
  EXPECT_EQ(rows.Rows()[1], (TMemoIconRows::TRow{"k0", 0}));
  EXPECT_EQ(rows.Rows()[0], (TMemoIconRows::TRow{"k1", 1}));
  // Row 9 is the last, so it cannot move down.
  rows.Select(9);
  EXPECT_FALSE(rows.CanMoveDown());
  EXPECT_FALSE(rows.MoveDown());
  EXPECT_TRUE(rows.SetImage(7));
  // 254 'a' bytes plus two double-byte characters are too long for a key, and the stored key stops
  // at 254 bytes rather than splitting a character.
  EXPECT_TRUE(rows.Rename(std::string(254, 'a') + "日本"));
  rows.Store(c);
  EXPECT_EQ(c.MemoIcons[9].Index, 7);
  EXPECT_EQ(c.MemoIcons[9].Key, std::string(254, 'a'));  // cut before the double-byte character
  EXPECT_EQ(c.MemoIcons[0].Key, "k1");
}

TEST(MemoIconRows, NothingChangesWhileIconsAreOff) {
  TConfig c;
  TMemoIconRows rows;
  rows.Load(c);
  rows.Select(3);
  // With icons switched off every change is refused, and the selected row keeps its default value.
  rows.SetEnabled(false);
  EXPECT_FALSE(rows.CanMoveUp());
  EXPECT_FALSE(rows.MoveUp());
  EXPECT_FALSE(rows.SetImage(2));
  EXPECT_FALSE(rows.Rename("x"));
  EXPECT_EQ(rows.Rows()[3], TMemoIconRows::TRow{});
  EXPECT_EQ(MemoIconImageCaption(4), "アイコン4");
  EXPECT_EQ(MemoIconHelpText(), "F2 でキーワード設定。\r\n10個まで設定できます。");
}

// Joins the words with commas for compact comparisons.
std::string Words(const TZvKeywordList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) s += (i ? "," : "") + list[i].Word;
  return s;
}

TZvKeywordList MakeList(std::initializer_list<const char*> words) {
  TZvKeywordList list;
  for (const char* w : words) {
    auto k = std::make_unique<TZvKeyword>();
    k->Word = w;
    list.Add(std::move(k));
  }
  return list;
}

TEST(KeywordListEditor, AddAtTheSelectedRow) {
  TZvKeywordList list = MakeList({"a", "b", "c", "d"});
  TKeywordListEditor ed(list);
  ed.Select(3);
  // Add inserts a placeholder at the selected row, pushing "d" down, and keeps that row selected;
  // with no selection it inserts at the top.
  EXPECT_EQ(ed.Add(), 3);
  EXPECT_EQ(Words(list), "a,b,c,新規強調キーワード,d");
  EXPECT_EQ(ed.Selected(), 3);
  EXPECT_TRUE(ed.EndEdit(3, "TODO"));
  EXPECT_EQ(Words(list), "a,b,c,TODO,d");
  ed.Select(-1);
  EXPECT_EQ(ed.Add(), 0);
  EXPECT_EQ(list[0].Word, "新規強調キーワード");
}

TEST(KeywordListEditor, AnEmptyCaptionKeepsThePreviousWord) {
  TZvKeywordList list = MakeList({"a", "b"});
  TKeywordListEditor ed(list);
  // EndEdit refuses an empty caption and a row that does not exist, leaving the words unchanged.
  EXPECT_FALSE(ed.EndEdit(1, ""));
  EXPECT_EQ(Words(list), "a,b");
  EXPECT_FALSE(ed.EndEdit(5, "x"));
}

TEST(KeywordListEditor, NothingHappensWithoutASelectedRow) {
  TZvKeywordList empty;
  TKeywordListEditor ed(empty);
  EXPECT_EQ(ed.Selected(), -1);
  EXPECT_EQ(ed.SelectedKeyword(), nullptr);
  EXPECT_FALSE(ed.CanEdit());
  EXPECT_FALSE(ed.Delete());
  EXPECT_FALSE(ed.MoveUp());
  EXPECT_FALSE(ed.MoveDown());
  EXPECT_FALSE(ed.SetColor(3));
  EXPECT_FALSE(ed.SetWholeWord(true));
  EXPECT_FALSE(ed.SetLine(true));
  EXPECT_FALSE(ed.SetCaseSensitive(true));
  EXPECT_FALSE(ed.SetRegExpr(true));
  // A list that has a row but no selection must refuse changes just as an empty list does.
  TZvKeywordList list = MakeList({"a"});
  TKeywordListEditor ed2(list);
  ed2.Select(-1);
  EXPECT_FALSE(ed2.SetRegExpr(true));
  EXPECT_FALSE(ed2.Delete());
  EXPECT_EQ(Words(list), "a");
  EXPECT_FALSE(list[0].RegExpr);
}

TEST(KeywordListEditor, SideControlsDeleteAndMove) {
  TZvKeywordList list = MakeList({"a", "b", "c"});
  TKeywordListEditor ed(list);
  ed.Select(1);
  EXPECT_TRUE(ed.SetColor(9));
  // Colour 9 is accepted and 10 refused.
  EXPECT_FALSE(ed.SetColor(10));
  EXPECT_TRUE(ed.SetWholeWord(true));
  EXPECT_TRUE(ed.SetLine(true));
  EXPECT_TRUE(ed.SetCaseSensitive(true));
  EXPECT_TRUE(ed.SetRegExpr(true));
  const TZvKeyword& b = *ed.SelectedKeyword();
  EXPECT_EQ(b.Color, 9);
  EXPECT_TRUE(b.WholeWord && b.Line && b.CaseSensitive && b.RegExpr);
  // MoveUp follows the moved row, and at row 0 it refuses.
  EXPECT_TRUE(ed.MoveUp());
  EXPECT_EQ(Words(list), "b,a,c");
  EXPECT_EQ(ed.Selected(), 0);
  EXPECT_FALSE(ed.MoveUp());
  ed.Select(2);
  EXPECT_FALSE(ed.MoveDown());
  EXPECT_TRUE(ed.Delete());  // the last row: the new last is selected
  EXPECT_EQ(Words(list), "b,a");
  EXPECT_EQ(ed.Selected(), 1);
  ed.Select(0);
  EXPECT_TRUE(ed.Delete());
  EXPECT_EQ(ed.Selected(), 0);
  EXPECT_TRUE(ed.Delete());
  EXPECT_EQ(ed.Selected(), -1);
}

// The toolbar names a known action, a separator and a name that no action has.
class ToolBarTest : public ::testing::Test {
 protected:
  ToolBarTest() {
    actions = {{"actNewMemo", "ファイル", "新規メモ(&N)", "", 1},
               {"actFind", "検索", "検索(&F)", "", 1}};
    for (const auto& a : actions) categories.AddAction(a);
    toolBar.Add("actNewMemo");
    toolBar.Add("-");
    toolBar.Add("actPlugin_Removed");
  }
  std::vector<TActionItem> actions;
  TActionCategoryList categories;
  TStringList toolBar;
};

TEST_F(ToolBarTest, RowsShowCaptionsAndSeparatorsKeepingUnknownNames) {
  TToolBarListEditor ed(toolBar, categories);
  const auto rows = ed.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Caption, "新規メモ");
  EXPECT_EQ(rows[1].Caption, "----------");
  // An unknown name shows as the separator caption with no action, but it stays in the list
  // unchanged.
  EXPECT_EQ(rows[2].Caption, "----------");
  EXPECT_EQ(rows[2].Action, nullptr);
  EXPECT_EQ(toolBar[2], "actPlugin_Removed");
}

TEST_F(ToolBarTest, AddSeparatorDeleteAndMove) {
  TToolBarListEditor ed(toolBar, categories);
  // Add needs an action. It appends the action's name and selects it, and AddSeparator appends "-"
  // the same way.
  EXPECT_FALSE(ed.CanAdd(nullptr));
  EXPECT_FALSE(ed.Add(nullptr));
  EXPECT_TRUE(ed.Add(&actions[1]));
  EXPECT_EQ(ed.Selected(), 3);
  EXPECT_EQ(toolBar[3], "actFind");
  ed.AddSeparator();
  EXPECT_EQ(toolBar[4], "-");
  EXPECT_EQ(ed.Selected(), 4);
  EXPECT_FALSE(ed.CanMoveDown());
  EXPECT_TRUE(ed.MoveUp());
  EXPECT_EQ(toolBar[3], "-");
  EXPECT_EQ(toolBar[4], "actFind");
  EXPECT_EQ(ed.Selected(), 3);
  // Deleting the last row selects the new last row.
  ed.Select(4);
  EXPECT_TRUE(ed.Delete());
  EXPECT_EQ(ed.Selected(), 3);
  // Deleting the only row leaves no selection.
  TStringList one;
  one.Add("actFind");
  TToolBarListEditor single(one, categories);
  single.Select(0);
  EXPECT_TRUE(single.Delete());
  EXPECT_EQ(single.Selected(), -1);
  EXPECT_FALSE(single.Delete());
  EXPECT_FALSE(single.MoveUp());
}

}  // namespace
}  // namespace qx
