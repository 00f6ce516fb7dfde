/*
 * Checks the key-assignment helpers against one fixed action set. The fixture adds every action to
 * a category list and fills a name-to-shortcut map, and ConflictReport and FindActionsWithShortCut
 * read the two together. The last number of an action is a tag of bits. In these cases bit 0 puts
 * a command in the page's tree, and a conflict needs a shared bit above bits 0 and 1. The other
 * tests cover shortcut text, the '|'-joined shortcut store and the hot-key combo mapping.
 */
#include "app/core/settings/KeyAssignment.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// Panes: 4 file list, 8 memo list, 16 editor.
class KeyPageTest : public ::testing::Test {
 protected:
  KeyPageTest() {
    actions = {
        {"actNewMemo", "ファイル", "新規メモ(&N)", "", 1 | 8},
        {"actNewFile", "ファイル", "新規ファイル(&F)", "", 1 | 4},
        {"actHidden", "ファイル", "Hidden", "", 8},
        {"actEdCopy", "エディタ", "コピー(&C)", "", 1 | 16},
        {"actEdFind", "エディタ", "", "検索(&F)", 1 | 16},
        {"actAbout", "ヘルプ", "バージョン情報(&A)", "", 1},
        {"actOdd", "Other", "Odd", "", 1},
    };
    for (const auto& a : actions) categories.AddAction(a);
    // Ctrl+N is held by commands in the file list and memo list panes, which the conflict tests
    // rely on.
    keys.SetValue("actNewMemo", "Ctrl+N");
    // Two shortcuts for one command are stored joined by '|'; the "garbage" half of actEdFind
    // converts to no key.
    keys.SetValue("actNewFile", "Ctrl+Shift+N|Ctrl+N");
    keys.SetValue("actHidden", "Ctrl+N");
    keys.SetValue("actEdCopy", "Ctrl+C");
    keys.SetValue("actEdFind", "Ctrl+F|garbage");
  }
  const TActionItem* Action(const char* name) { return categories.FindActionByName(name); }
  std::vector<TActionItem> actions;
  TActionCategoryList categories;
  TAssocArrayString keys;
};

// A lower-case "other" joins the existing "Other" instead of making a fifth category, so Other
// holds two actions and IndexOf ignores Latin case.
TEST_F(KeyPageTest, CategoriesInOrderOfFirstAppearanceIgnoringLatinCase) {
  TActionItem lower{"actX", "other", "X", "", 1};
  categories.AddAction(lower);
  ASSERT_EQ(categories.Count(), 4);
  EXPECT_EQ(categories.Items(0).Name, "ファイル");
  EXPECT_EQ(categories.Items(3).Name, "Other");
  EXPECT_EQ(categories.Items(3).Actions.size(), 2u);
  EXPECT_EQ(categories.IndexOf("OTHER"), 3);
  EXPECT_EQ(categories.IndexOf("missing"), -1);
}

TEST_F(KeyPageTest, CommandTreeInTheFixedOrderWithListedActionsOnly) {
  const auto tree = CommandTree(categories, kKeyPageCategories);
  ASSERT_EQ(tree.size(), 3u);  // "Other" is not one of the fixed categories
  EXPECT_EQ(tree[0].Text, "ファイル");
  ASSERT_EQ(tree[0].Commands.size(), 2u);  // actHidden lacks bit 0
  EXPECT_EQ(tree[1].Text, "ヘルプ");
  EXPECT_EQ(tree[2].Text, "エディタ");
  // The first caption of actEdFind is empty, so the caption comes from its second one with "(&F)"
  // removed.
  EXPECT_EQ(ActionItemCaption(*tree[2].Commands[1]), "検索");
  const auto toolbar = CommandTree(categories, kToolBarPageCategories);
  ASSERT_EQ(toolbar.size(), 2u);  // no editor category
}

TEST(ComposeKeyText, ModifiersInOrderThenTheKey) {
  const struct {
    bool ctrl, shift, alt;
    int32_t key;
    const char* text;
  } cases[] = {
      {true, false, false, 42, "Ctrl+N"},    {true, true, true, 0, "Ctrl+Shift+Alt+F1"},
      {false, true, false, 16, "Shift+Del"}, {false, false, false, 29, "A"},
      {false, false, false, 54, "Z"},        {true, true, false, -1, "Ctrl+Shift"},
      {true, false, false, 55, "Ctrl"},      {false, false, false, -1, ""},
  };
  // Index 42 gives N and 0 gives F1; -1, and 55 here, add no key text, leaving only the modifiers
  // joined by '+'.
  for (const auto& c : cases) EXPECT_EQ(ComposeKeyText(c.ctrl, c.shift, c.alt, c.key), c.text);
  EXPECT_EQ(kAssignableKeys[12], std::string("Ins"));
  EXPECT_EQ(kAssignableKeys[19], std::string("1"));
  EXPECT_EQ(kAssignableKeys[28], std::string("0"));
}

// For Ctrl+N, actHidden (8) shares the memo list with the chosen actNewMemo (1|8), so it is marked
// ×. actNewFile (1|4) shares only bit 0, so it keeps ○.
TEST_F(KeyPageTest, ConflictReportMarksOverlappingPanes) {
  // Ctrl+N: the memo list's actNewMemo and the file list's actNewFile, plus the unlisted
  // actHidden (memo list). Chosen: actNewMemo itself.
  EXPECT_EQ(ConflictReport(categories, keys, Action("actNewMemo"), "Ctrl+N"),
            "ショートカットの衝突(○割当可／×割当不可):\r\n"
            "○ファイル: 新規メモ\r\n"
            "○ファイル: 新規ファイル\r\n"
            "×ファイル: Hidden\r\n");
  // actEdCopy (1|16) and actNewFile (1|4) share only bit 0, so the one holder of Ctrl+Shift+N
  // stays assignable.
  EXPECT_EQ(ConflictReport(categories, keys, Action("actEdCopy"), "Ctrl+Shift+N"),
            "ショートカットの衝突(○割当可／×割当不可):\r\n○ファイル: 新規ファイル\r\n");
  // No command chosen: everything is "○".
  EXPECT_EQ(ConflictReport(categories, keys, nullptr, "Ctrl+C"),
            "ショートカットの衝突(○割当可／×割当不可):\r\n○エディタ: コピー\r\n");
}

TEST_F(KeyPageTest, NoShortcutHasNoConflicts) {
  const std::string none = "ショートカットの衝突(○割当可／×割当不可):\r\n○なし";
  EXPECT_EQ(ConflictReport(categories, keys, Action("actNewMemo"), "Ctrl+Q"), none);
  // Modifiers without a key convert to 0; "garbage" stored for actEdFind converts to 0 too.
  EXPECT_EQ(ConflictReport(categories, keys, Action("actNewMemo"), "Ctrl+Shift"), none);
  EXPECT_EQ(ConflictReport(categories, keys, Action("actNewMemo"), ""), none);
  EXPECT_TRUE(FindActionsWithShortCut(categories, keys, 0).empty());
  EXPECT_EQ(std::string(kConflictsBeforeSelection), "ショートカットの衝突:\r\nなし");
}

// actAbout and actOdd have no stored entry, so a search that added entries on lookup would raise
// the count.
TEST_F(KeyPageTest, LookingForConflictsAddsNoKeyMapEntries) {
  const int before = keys.Count();
  FindActionsWithShortCut(categories, keys, TextToShortCut("Ctrl+N"));
  EXPECT_EQ(keys.Count(), before);
}

// Bits 0 and 1 alone never conflict, as (3, 3) shows, but a shared pane bit such as 8 or 16 does.
TEST(TagsConflict, SharedPanesOnly) {
  EXPECT_NE(TagsConflict(1 | 8, 8), 0);
  EXPECT_EQ(TagsConflict(1 | 8, 1 | 4), 0);
  EXPECT_EQ(TagsConflict(3, 3), 0);
  EXPECT_NE(TagsConflict(8 | 16, 16 | 64), 0);
}

TEST(ShortCutsOfACommand, AddAndDeleteStoreTheJoinedText) {
  TAssocArrayString keys;
  EXPECT_TRUE(ShortCutsOf(keys, "actX").empty());
  EXPECT_TRUE(keys.Contains("actX"));  // the lookup adds an empty entry
  AddShortCut(keys, "actX", "Ctrl+A");
  EXPECT_EQ(keys.GetValue("actX"), "Ctrl+A");
  AddShortCut(keys, "actX", "F5");
  EXPECT_EQ(keys.GetValue("actX"), "Ctrl+A|F5");
  AddShortCut(keys, "actX", "F5");  // duplicates are allowed
  EXPECT_EQ(keys.GetValue("actX"), "Ctrl+A|F5|F5");
  EXPECT_EQ(ShortCutsOf(keys, "actX"), (std::vector<std::string>{"Ctrl+A", "F5", "F5"}));
  DeleteShortCut(keys, "actX", 0);
  DeleteShortCut(keys, "actX", 7);  // no such row
  EXPECT_EQ(keys.GetValue("actX"), "F5|F5");
  DeleteShortCut(keys, "actX", 1);
  DeleteShortCut(keys, "actX", 0);
  EXPECT_EQ(keys.GetValue("actX"), "");
}

// The first index picks Shift+Ctrl (0), Shift+Alt (1) or Ctrl+Alt (2). The second is 0 for no key
// or 1 to 26 for A to Z, and -1 means no match.
TEST(HotKeyCombos, SelectionFromTheStoredHotKey) {
  const struct {
    const char* text;
    THotKeyComboSelection sel;
  } cases[] = {
      {"Ctrl+Alt+M", {2, 13}},
      {"Shift+Ctrl+A", {0, 1}},
      {"Shift+Alt+Z", {1, 26}},
      {"", {-1, 0}},
      // Hand-edited keys that are no letter, or modifiers not offered, select nothing.
      {"Ctrl+Alt+F1", {-1, -1}},
      {"Ctrl+Alt+Del", {-1, -1}},
      {"Ctrl+Alt+1", {2, -1}},
      {"Ctrl+M", {-1, 13}},
      {"Shift+Ctrl+Alt+M", {-1, 13}},
      {"Ctrl+Alt+Num 5", {-1, -1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HotKeyComboSelection(TextToShortCut(c.text)), c.sel) << c.text;
  }
}

// Key 0 gives the empty shortcut whatever the modifier; a letter without a modifier, or an index
// outside 0..2 or 0..26, gives no value.
TEST(HotKeyCombos, HotKeyFromTheCombos) {
  EXPECT_EQ(HotKeyFromCombos(2, 13), TextToShortCut("Ctrl+Alt+M"));
  EXPECT_EQ(HotKeyFromCombos(0, 1), TextToShortCut("Shift+Ctrl+A"));
  EXPECT_EQ(HotKeyFromCombos(2, 0), TShortCut{0});
  EXPECT_EQ(HotKeyFromCombos(-1, 0), TShortCut{0});
  EXPECT_FALSE(HotKeyFromCombos(-1, 13).has_value());
  EXPECT_FALSE(HotKeyFromCombos(2, -1).has_value());
  EXPECT_FALSE(HotKeyFromCombos(3, 5).has_value());
  EXPECT_FALSE(HotKeyFromCombos(1, 27).has_value());
  // Every offered pair round-trips.
  for (int32_t m = 0; m < 3; ++m) {
    for (int32_t k = 1; k < 27; ++k) {
      EXPECT_EQ(HotKeyComboSelection(*HotKeyFromCombos(m, k)), (THotKeyComboSelection{m, k}));
    }
  }
}

}  // namespace
}  // namespace qx
