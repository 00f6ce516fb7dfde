// The editor's own pop-up menu as data: its items with captions and shortcut texts, and each
// item's enabled and checked state as a function of the editor's state. The window half builds
// the menu from the table and asks for the states before each showing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qx::editor {

enum class TPopupCommand : uint8_t {
  MarkSet,   // a submenu of ten digits: the caret row's mark n on or off
  MarkJump,  // a submenu of ten digits: the caret to mark n
  Separator,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  BoxPaste,
  Delete,
  SelectAll,
  BoxMode,
};

struct TPopupItem {
  TPopupCommand Command;
  std::string Caption;
  std::string ShortCut;  // shortcut text, empty for none
};

// Top to bottom. The memo editor's menu leaves the shortcuts to the program's own key
// assignments, all but box paste and the box selection mode.
std::vector<TPopupItem> EditorPopupItems(bool memoEditor);
// The ten items of a mark submenu: captions "0".."9".
std::vector<TPopupItem> EditorPopupMarkItems(TPopupCommand submenu, bool memoEditor);

struct TPopupState {
  bool Selected = false;  // a selection is shown (a search hit does not count)
  bool ReadOnly = false;
  bool CanUndo = false, CanRedo = false;
  bool ClipboardHasText = false;
  bool HasText = false;
  bool BoxMode = false;
  uint16_t MarksInUse = 0;  // bit n: mark n is placed somewhere
};

struct TPopupItemState {
  bool Enabled = true;
  bool Checked = false;
  bool operator==(const TPopupItemState&) const = default;
};

// digit: the item of a mark submenu, else unused. The box mode can be switched in a read-only
// editor too: it changes no text.
TPopupItemState PopupItemState(TPopupCommand command, int digit, const TPopupState& state);

}  // namespace qx::editor
