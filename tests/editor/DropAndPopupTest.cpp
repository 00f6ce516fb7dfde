/*
 * Tests how the editor takes a drop and builds its context menu. DropEffect answers the source
 * with an effect, ChooseDropKind and DecideTextDrop settle what a drop does to the text, and
 * DroppedText bounds how much of a dropped block is read. EditorPopupItems, EditorPopupMarkItems
 * and PopupItemState give the menu's captions, shortcuts and enabled and checked states. The last
 * test drives TEditorModel through ModelFixture, so that a decision is carried out on real text
 * and undo history.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "editor/EditorDrop.h"
#include "editor/EditorPopupItems.h"

using namespace qx::editor;
using qx::editor::testing::ModelFixture;

// The target answered copy or move whatever the source allowed; now the answer is always an
// effect the source allows, and files are never answered with a move.
TEST(EditorDrop, EffectIsOneTheSourceAllows) {
  // own marks text that came from this editor, ctrl the held key, and allowed the effects the
  // source offers. Own text without Ctrl moves, and everything else prefers a copy. When the
  // preferred effect is not allowed, the other allowed one is taken. Link alone gives none, and
  // files are only ever copied.
  struct Case {
    TDropKind kind;
    bool own, ctrl;
    TDropEffect allowed, want;
  } cases[] = {
      {TDropKind::Text, true, false, deCopy | deMove, deMove},
      {TDropKind::Text, true, true, deCopy | deMove, deCopy},
      {TDropKind::Text, false, false, deCopy | deMove, deCopy},
      {TDropKind::Text, false, true, deCopy | deMove | deLink, deCopy},
      {TDropKind::Text, false, false, deMove, deMove},  // a source that only lets go
      {TDropKind::Text, true, false, deCopy, deCopy},
      {TDropKind::Text, false, false, deLink, deNone},
      {TDropKind::Text, false, false, deNone, deNone},
      {TDropKind::Files, false, false, deCopy | deMove | deLink, deCopy},
      {TDropKind::Files, false, true, deCopy, deCopy},
      {TDropKind::Files, false, false, deMove, deNone},  // never delete the originals
      {TDropKind::None, false, false, deCopy | deMove, deNone},
  };
  // With the fifth argument true, text gets no effect while files still get a copy.
  EXPECT_EQ(DropEffect(TDropKind::Text, false, false, deCopy | deMove, true), deNone);
  EXPECT_EQ(DropEffect(TDropKind::Files, false, false, deCopy | deMove, true), deCopy);
  for (const auto& c : cases) {
    EXPECT_EQ(DropEffect(c.kind, c.own, c.ctrl, c.allowed), c.want)
        << static_cast<int>(c.kind) << " own " << c.own << " ctrl " << c.ctrl << " allowed "
        << c.allowed;
  }
}

TEST(EditorDrop, WhatHappensToTheText) {
  // Files win when both flags are set, the second flag alone gives text, and neither gives no
  // drop.
  EXPECT_EQ(ChooseDropKind(true, true), TDropKind::Files);
  EXPECT_EQ(ChooseDropKind(false, true), TDropKind::Text);
  EXPECT_EQ(ChooseDropKind(false, false), TDropKind::None);
  // Only own text dropped away from its selection with a move is moved. Own text onto its own
  // selection just clears the selection, whatever the effect. Foreign text is always inserted,
  // even when the effect is a move.
  struct Case {
    bool own, onto;
    TDropEffect effect;
    TTextDrop want;
  } cases[] = {
      {true, true, deMove, TTextDrop::CleanOnly},  // onto its own selection: no text changes
      {true, true, deCopy, TTextDrop::CleanOnly},
      {false, true, deCopy, TTextDrop::Insert},  // foreign text onto the selection goes in
      {true, false, deMove, TTextDrop::Move},
      {true, false, deCopy, TTextDrop::Insert},  // Ctrl at the drop copies
      {false, false, deCopy, TTextDrop::Insert},
      {false, false, deMove, TTextDrop::Insert},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecideTextDrop(c.own, c.onto, c.effect), c.want) << c.own << c.onto << c.effect;
}

// Dropped text was read up to a NUL wherever that lay, past the block's end.
TEST(EditorDrop, TextIsReadWithinTheBlock) {
  // Reading stops at the first NUL inside the view's length and never reads past it. A view that
  // starts with NUL, or an empty view, gives empty text.
  EXPECT_EQ(DroppedText(std::string_view("abc\0def", 7)), "abc");
  EXPECT_EQ(DroppedText(std::string_view("abc", 3)), "abc");
  EXPECT_EQ(DroppedText(std::string_view("\0abc", 4)), "");
  EXPECT_EQ(DroppedText(std::string_view()), "");
}

TEST(EditorPopup, ItemsCaptionsAndShortcuts) {
  const auto items = EditorPopupItems(false);
  std::vector<std::string> texts;
  // Separators appear as "-" with no shortcut. Joining each caption and shortcut with "|" checks
  // both in a single comparison.
  for (const auto& i : items) texts.push_back(i.Caption + "|" + i.ShortCut);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "マーク設定|", "マークジャンプ|", "-|", "元に戻す(&U)|Ctrl+Z",
                       "やり直し(&R)|Ctrl+A", "-|", "切り取り(&T)|Ctrl+X", "コピー(&C)|Ctrl+C",
                       "貼り付け(&P)|Ctrl+V", "Box貼り付け(&B)|Ctrl+B", "削除(&D)|", "-|",
                       "すべて選択(&A)|", "-|", "Box選択モード(&K)|Ctrl+K"}));
  // The memo editor keeps only the box shortcuts.
  for (const auto& i : EditorPopupItems(true)) {
    // With true, the item list keeps shortcuts only for BoxPaste and BoxMode. Every other item has
    // an empty shortcut.
    const bool box = i.Command == TPopupCommand::BoxPaste || i.Command == TPopupCommand::BoxMode;
    EXPECT_EQ(i.ShortCut.empty(), !box) << i.Caption;
  }
  // The mark submenus hold ten items, one per digit 0 to 9. Set uses Shift+Ctrl+digit and Jump
  // uses Ctrl+digit, and neither has a shortcut with true.
  const auto set = EditorPopupMarkItems(TPopupCommand::MarkSet, false);
  ASSERT_EQ(set.size(), 10u);
  EXPECT_EQ(set[3].Caption, "3");
  EXPECT_EQ(set[3].ShortCut, "Shift+Ctrl+3");
  EXPECT_EQ(EditorPopupMarkItems(TPopupCommand::MarkJump, false)[9].ShortCut, "Ctrl+9");
  EXPECT_EQ(EditorPopupMarkItems(TPopupCommand::MarkJump, true)[9].ShortCut, "");
}

TEST(EditorPopup, EnabledAndCheckedStates) {
  using C = TPopupCommand;
  // The second argument of PopupItemState is the digit of a mark item, and 0 is passed for the
  // other commands. With every flag set, each listed command is enabled.
  TPopupState all;
  all.Selected = all.CanUndo = all.CanRedo = all.ClipboardHasText = all.HasText = true;
  for (C c : {C::Undo, C::Redo, C::Cut, C::Copy, C::Paste, C::BoxPaste, C::Delete, C::SelectAll,
              C::BoxMode}) {
    EXPECT_TRUE(PopupItemState(c, 0, all).Enabled) << static_cast<int>(c);
  }
  // Read-only: copy with a selection, select all, the marks and the box mode stay usable.
  TPopupState ro = all;
  ro.ReadOnly = true;
  for (C c : {C::Undo, C::Redo, C::Cut, C::Paste, C::BoxPaste, C::Delete})
    EXPECT_FALSE(PopupItemState(c, 0, ro).Enabled) << static_cast<int>(c);
  for (C c : {C::Copy, C::SelectAll, C::BoxMode, C::MarkSet, C::MarkJump})
    EXPECT_TRUE(PopupItemState(c, 0, ro).Enabled) << static_cast<int>(c);
  // A default TPopupState disables every listed command.
  TPopupState none;
  for (C c : {C::Undo, C::Redo, C::Cut, C::Copy, C::Paste, C::BoxPaste, C::Delete, C::SelectAll})
    EXPECT_FALSE(PopupItemState(c, 0, none).Enabled) << static_cast<int>(c);
  none.BoxMode = true;
  // Mark items are checked by bit d of MarksInUse. With 1 << 3, only digit 3 is checked in both
  // submenus.
  none.MarksInUse = 1 << 3;
  EXPECT_EQ(PopupItemState(C::BoxMode, 0, none), (TPopupItemState{true, true}));
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(PopupItemState(C::MarkSet, d, none).Checked, d == 3);
    EXPECT_EQ(PopupItemState(C::MarkJump, d, none).Checked, d == 3);
  }
  // The image marks above bit 9 are no digits.
  none.MarksInUse = 0xFC00;
  EXPECT_FALSE(PopupItemState(C::MarkSet, 10, none).Checked);
}

namespace {
// Converts a row and column to a pixel one inside its cell. The text area starts at x 31, y 2, and
// cells are 8 x 16, so row 0, column 7 gives (88, 3).
qx::editor::TPoint DropPoint(int row, int col) {
  return {31 + col * 8 + 1, 2 + row * 16 + 1};
}
// Anchors the selection at row 0, column 0 and extends it over the first bytes of that row.
void SelectFirst(ModelFixture& f, int bytes) {
  f.model.SetRowCol(0, 0);
  f.model.StartSelection();
  f.model.SetRowCol(0, bytes);
  f.model.ExtendSelection();
}
}  // namespace

TEST(EditorDrop, TheModelCarriesTheDecisionOut) {
  {
    ModelFixture f("abc def");
    SelectFirst(f, 3);
    // Own text with no Ctrl, where both effects are allowed, gives a move. "abc" leaves the front
    // and lands at column 7, the end of the text. Deleting and inserting together make a single
    // undo step.
    const TDropEffect e = f.model.TextDropEffect(true, false, deCopy | deMove);
    EXPECT_EQ(e, deMove);
    f.model.DropText("abc", true, DropPoint(0, 7), e);
    EXPECT_EQ(f.Text(), " defabc");
    EXPECT_EQ(f.Store().UndoObj().UndoCount(), 1);
  }
  {
    ModelFixture f("abc def");
    SelectFirst(f, 3);
    // With Ctrl held the text is copied, and the original "abc" stays.
    f.model.DropText("abc", true, DropPoint(0, 7), f.model.TextDropEffect(true, true, 3));
    EXPECT_EQ(f.Text(), "abc defabc");
  }
  {
    ModelFixture f("abc def");
    SelectFirst(f, 3);
    f.model.DropText("abc", true, DropPoint(0, 1), deMove);  // onto its own selection
    EXPECT_EQ(f.Text(), "abc def");
    EXPECT_FALSE(f.model.SelectedOrHit());
  }
  {
    ModelFixture f("abc def");
    // Foreign text goes in at column 3, between "abc" and " def".
    f.model.DropText("XY", false, DropPoint(0, 3), f.model.TextDropEffect(false, false, 3));
    EXPECT_EQ(f.Text(), "abcXY def");
    SelectFirst(f, 3);
    // "Z" is inserted at column 1, inside the selection, and the selected "abc" is kept.
    f.model.DropText("Z", false, DropPoint(0, 1), deCopy);  // foreign text onto the selection
    EXPECT_EQ(f.Text(), "aZbcXY def");
    // Below the text: on its last row, where the free caret stands, filled up with spaces.
    f.model.DropText("W", false, DropPoint(5, 14), deCopy);
    // The last row "aZbcXY def" has 10 bytes, so 4 spaces fill columns 10 to 13 and "W" lands at
    // column 14.
    EXPECT_EQ(f.Text(), "aZbcXY def    W");
  }
  {
    ModelFixture f("abc");
    f.model.SetReadOnly(true);
    // A read-only model answers no effect, and a drop with no effect leaves the text as it was.
    const TDropEffect e = f.model.TextDropEffect(false, false, deCopy | deMove);
    EXPECT_EQ(e, deNone);
    f.model.DropText("x", false, DropPoint(0, 1), e);
    EXPECT_EQ(f.Text(), "abc");
  }
}
