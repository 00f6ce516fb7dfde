/*
 * Builds the editor's pop-up menu as data: a fixed item table, the ten-digit mark submenus, and
 * each item's enabled and checked state. Editing commands are turned off when the editor is
 * read-only; Copy, SelectAll and the mark and box-mode items do not depend on that flag.
 */
#include "editor/EditorPopupItems.h"

namespace qx::editor {

std::vector<TPopupItem> EditorPopupItems(bool memoEditor) {
  using C = TPopupCommand;
  // For example, key("Ctrl+X") gives an empty string for the memo editor; BoxPaste and BoxMode
  // pass their texts directly.
  auto key = [memoEditor](const char* shortCut) { return memoEditor ? "" : shortCut; };
  return {
      {C::MarkSet, "マーク設定", ""},
      {C::MarkJump, "マークジャンプ", ""},
      {C::Separator, "-", ""},
      {C::Undo, "元に戻す(&U)", key("Ctrl+Z")},
      {C::Redo, "やり直し(&R)", key("Ctrl+A")},
      {C::Separator, "-", ""},
      {C::Cut, "切り取り(&T)", key("Ctrl+X")},
      {C::Copy, "コピー(&C)", key("Ctrl+C")},
      {C::Paste, "貼り付け(&P)", key("Ctrl+V")},
      {C::BoxPaste, "Box貼り付け(&B)", "Ctrl+B"},
      {C::Delete, "削除(&D)", ""},
      {C::Separator, "-", ""},
      {C::SelectAll, "すべて選択(&A)", ""},
      {C::Separator, "-", ""},
      {C::BoxMode, "Box選択モード(&K)", "Ctrl+K"},
  };
}

std::vector<TPopupItem> EditorPopupMarkItems(TPopupCommand submenu, bool memoEditor) {
  std::vector<TPopupItem> items;
  // Setting a mark uses Shift+Ctrl+digit and jumping uses Ctrl+digit.
  const std::string prefix = submenu == TPopupCommand::MarkSet ? "Shift+Ctrl+" : "Ctrl+";
  for (char digit = '0'; digit <= '9'; ++digit) {
    items.push_back({submenu, std::string(1, digit),
                     memoEditor ? std::string() : prefix + std::string(1, digit)});
  }
  return items;
}

TPopupItemState PopupItemState(TPopupCommand command, int digit, const TPopupState& s) {
  const bool writable = !s.ReadOnly;
  switch (command) {
    case TPopupCommand::MarkSet:
    case TPopupCommand::MarkJump:
      // The digit's bit in MarksInUse decides the check. For example, MarksInUse 0b101 checks
      // digits 0 and 2, and a digit outside 0..9 is left unchecked.
      return {true, digit >= 0 && digit <= 9 && (s.MarksInUse >> digit & 1) != 0};
    case TPopupCommand::Undo:
      return {s.CanUndo && writable};
    case TPopupCommand::Redo:
      return {s.CanRedo && writable};
    case TPopupCommand::Cut:
    case TPopupCommand::Delete:
      return {s.Selected && writable};
    case TPopupCommand::Copy:
      return {s.Selected};
    case TPopupCommand::Paste:
    case TPopupCommand::BoxPaste:
      return {s.ClipboardHasText && writable};
    case TPopupCommand::SelectAll:
      return {s.HasText};
    case TPopupCommand::BoxMode:
      return {true, s.BoxMode};
    case TPopupCommand::Separator:
      // Separators fall through to the default state: enabled and unchecked.
      break;
  }
  return {};
}

}  // namespace qx::editor
