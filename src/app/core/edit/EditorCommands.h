// The main window's editing actions (category "エディタ") run through the memo edit window.
// Whether one can run now depends only on the state of the editor, the clipboard and the find
// dialog; the main window adds its own busy state on top.
//
// The commands and their enable rules are one table: the main window binds its editing actions
// by walking it, and the edit window's table of what each command runs holds the same ids, so a
// command is added in the two tables and nowhere else.
#pragma once
#include <cstdint>
#include <span>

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

// What an editing action needs before it can run; a rule is the set of them.
inline constexpr uint8_t needNothing = 0;
inline constexpr uint8_t needMemo = 1;             // the text changes, so a memo must be shown
inline constexpr uint8_t needEditorFocus = 2;      // typed at the caret: only from the editor
inline constexpr uint8_t needUndo = 4;             // the editor can undo
inline constexpr uint8_t needRedo = 8;             // the editor can redo
inline constexpr uint8_t needSelection = 16;       // works on the selected text
inline constexpr uint8_t needClipboardText = 32;   // works on the clipboard's text
inline constexpr uint8_t needFindDialogIdle = 64;  // the find dialog is not the active window
inline constexpr uint8_t needLinkUnderMouse = 128;

struct TEditorCommandRule {
  uint16_t Command;  // ids::cmdEd...
  uint8_t Needs;     // need... bits, all of which must hold
};

// Every editing action that runs through the edit window, once each.
std::span<const TEditorCommandRule> EditorCommandRules();

// Whether the editing action with the command id can run. Ids of other actions answer false.
bool EditorCommandEnabled(uint16_t Command, const TEditorCommandState& State);

// The editing actions that run through the edit window.
bool IsEditorCommand(uint16_t Command);

}  // namespace qx
