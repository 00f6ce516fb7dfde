// The main window's editing actions (category "エディタ") run through the memo edit window.
// Whether one can run now depends only on the state of the editor, the clipboard and the find
// dialog; the main window adds its own busy state on top.
#pragma once
#include <cstdint>

namespace qx {

struct TEditorCommandState {
  bool MemoShown = false;  // the editor shows a memo and takes edits
  bool EditorFocused = false;
  bool CanUndo = false;
  bool CanRedo = false;
  bool HasSelection = false;
  bool ClipboardHasText = false;
  // The find dialog is the active window: pasting goes to its edit box instead.
  bool FindDialogActive = false;
  bool LinkUnderMouse = false;
};

// Whether the editing action with the command id (ids::cmdEd...) can run. Commands that change
// the text need a memo; the date commands also need the focus in the editor. Ids of other
// actions answer false.
bool EditorCommandEnabled(uint16_t Command, const TEditorCommandState& State);

// The editing actions that run through the edit window.
bool IsEditorCommand(uint16_t Command);

}  // namespace qx
