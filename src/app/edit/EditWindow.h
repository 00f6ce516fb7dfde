#pragma once
// How the main window and the memo edit window talk to each other. The main window makes one
// edit window at start-up, docks it under its memo list or lets it float, and hands it the
// selected memo; the edit window shows and edits that memo and writes the editor's text back
// into it at its commit points. Neither owns a memo: the main window tells the edit window to
// let go of its memo (SetMemo(nullptr)) before that memo is freed.
#include <cstdint>
#include <string>

namespace qx {
class TMemoItem;
}

namespace ui {
class TActionList;
class TForm;
class TImageList;
class TWinControl;
}  // namespace ui

namespace app {

// Where the main window and its panes are, for the dialogs the edit window places beside them:
// the window's top-left corner on the screen, the right pane's top-left corner in the window's
// client area and the splitter's top in the right pane.
struct TMainWindowPlaces {
  int32_t Left = 0, Top = 0;
  int32_t RightPanelLeft = 0, RightPanelTop = 0;
  int32_t SplitterTop = 0;
};

// The main window as the edit window calls it.
class IEditWindowHost {
 public:
  virtual ~IEditWindowHost() = default;
  // The focus moved into the editor or the title box (or out of them): every action takes the
  // shortcuts of the focused pane.
  virtual void UpdateActionShortCuts() = 0;
  // The edit window committed a change of memo (its text or title): the tabs of its file and
  // of the selected file, the memo list and the status bar follow. The memo is the main window's
  // selected memo, or the one the edit window was leaving for another.
  virtual void MemoEdited(qx::TMemoItem& memo) = 0;
  // Every modified memo file is written (the edit window's deactivation): an automatic save,
  // silent about a failure already reported.
  virtual void SaveModifiedFiles() = 0;
  // The memo is held as an external editor got it, whose result will replace it: the editor
  // shows it read-only.
  virtual bool MemoHeld(const qx::TMemoItem& memo) = 0;
  virtual void UpdateStatusBar(int32_t panel, const std::string& text) = 0;
  // A click on the title: what the main window's "edit title" action does.
  virtual void EditTitle() = 0;
  virtual void FocusMemoList() = 0;
  // Focuses the memo file list when it is shown; false when it is hidden.
  virtual bool FocusFileList() = 0;
  // The data folder, ending with a backslash.
  virtual const std::string& DataPath() const = 0;
  // The main window's actions: the editing actions the editor's menu and the wrap buttons are
  // bound to, and their pictures.
  virtual ui::TActionList& MainActions() = 0;
  virtual ui::TImageList* ActionImages() = 0;
  virtual TMainWindowPlaces MainWindowPlaces() const = 0;
};

// The edit window as the main window calls it.
class IEditWindow {
 public:
  virtual ~IEditWindow() = default;

  // The form itself: the main window docks it into a panel, floats it, shows and hides it.
  virtual ui::TForm& Form() = 0;
  // Its own actions (the drop menu's), whose shortcuts follow the focus like the main
  // window's; nullptr when it has none.
  virtual ui::TActionList* Actions() = 0;

  // Makes memo (or none) the edited memo; the memo already shown is not reloaded, so unsaved
  // editor text stays. The memo shown so far first gets what the editor holds and a title typed
  // for it, as Esc and Enter would give them, and the host is told. What shows another memo from
  // outside the user's doing cancels a title edit before (CancelTitleEdit).
  virtual void SetMemo(qx::TMemoItem* memo) = 0;
  // Lets go of the memo, which goes away: nothing is written back into it, and a title edit
  // under way is cancelled.
  virtual void DropMemo() = 0;
  virtual qx::TMemoItem* Memo() const = 0;
  // Shows title, date and text of the current memo again (after it changed outside the
  // editor); toTop puts the caret at the start.
  virtual void ShowMemo(bool toTop) = 0;
  // The hold on the memo shown began or ended (MemoHeld): the editor takes it.
  virtual void UpdateReadOnly() = 0;
  // Writes the editor's text back into the memo when the editor holds changes.
  virtual void SaveMemo() = 0;
  // The editor holds changes not yet written back.
  virtual bool EditorModified() const = 0;
  // Adds text as one more line at the end of the editor's text, changing the editor as typing
  // would (a later commit writes it into the memo).
  virtual void AppendLine(const std::string& text) = 0;

  // The editor control, as a place the focus can return to.
  virtual ui::TWinControl* Editor() = 0;
  // Focuses the editor, or starts the title edit when editTitle; either way the editor paints
  // directly again.
  virtual void FocusEditor(bool editTitle) = 0;
  // The memo list took the focus: with the editor's ReduceFlicker setting on, the editor paints
  // double-buffered from now on, so the memos chosen there appear without flicker, until
  // FocusEditor.
  virtual void MemoListEntered() = 0;
  // Shows the title box over the title with the whole title selected, or with the caret at its
  // end and nothing selected (a new memo whose title was filled in from its tab).
  virtual void BeginTitleEdit(bool caretAtEnd) = 0;
  virtual void CancelTitleEdit() = 0;
  // The title box is shown: the main window is busy meanwhile.
  virtual bool TitleEditing() const = 0;
  // Where the focus goes when the title edit is committed or cancelled (nullptr: it stays);
  // each is used once.
  virtual void SetFocusReturnTargets(ui::TWinControl* onCommit, ui::TWinControl* onCancel) = 0;
  // The editor or the title box has the focus.
  virtual bool EditorFocused() const = 0;

  // The settings reach the editor (after start-up and after the settings dialog).
  virtual void ApplySettings() = 0;
  virtual void ApplyWrapMode() = 0;
  // The information panel's colour for the focused or unfocused editor.
  virtual void UpdateTopPanelColor() = 0;
  // The least height in which the docked window shows a row of text in its editor.
  virtual int32_t LeastDockedHeight() const = 0;
  // Hides the link pop-up when it shows.
  virtual void HidePopup() = 0;
  // What the edit window does when it loses the activation: the title and the editor commit,
  // then the modified files are saved.
  virtual void Deactivated() = 0;

  // The editing actions of the main window (command ids of app/core/ProgramIds.h, the
  // category "エディタ") run through the edit window: whether one can run now, and running it.
  virtual bool EditorCommandEnabled(uint16_t command) = 0;
  virtual void RunEditorCommand(uint16_t command) = 0;
};

}  // namespace app
