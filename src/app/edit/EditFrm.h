#pragma once
// The memo edit window: the information panel (title, date, the three wrap buttons), the memo
// editor, the title box with the title helper's category list, and a status bar shown while
// the window floats. The main window makes it once, docks it under its memo list or lets it
// float, and hands it the selected memo; it reaches the main window only through its host.
//
// What the main window and the tests rely on:
// - The editor's text goes back into the memo only at the commit points: the editor losing the
//   focus, the window's deactivation (which also saves the modified files), Esc in the editor,
//   the focus moves out of the editor, another memo shown (whether the focus left the editor
//   before or after), and SaveMemo from the main window. A commit that finds the editor's text
//   equal to the memo's changes nothing, so neither the memo file nor its ".bak" is written for
//   it.
// - Only the user's edits mark the memo (and its file) modified, at once: showing a memo never
//   does, whatever the editor reports while the text is loaded.
// - Showing the memo already shown does not reload it, so unsaved editor text stays.
// - The title box commits on Enter and when the focus leaves it, and cancels on Esc; a title
//   with CR or LF is stored with blanks in their place, and an unchanged title marks nothing.
//   While it is shown, the category list of the title helper cycles with Up and Down; the
//   settings' helper list never changes.
// - Labels whose text changes (title, date) answer WM_GETTEXT; every child that a test drives
//   has a fixed control id (app/core/ProgramIds.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/edit/DropCopyQueue.h"
#include "app/core/edit/EditorSettingsMap.h"
#include "app/core/edit/FindState.h"
#include "app/core/edit/TitleHelper.h"
#include "app/edit/EditWindow.h"
#include "editor/ZvFountain.h"
#include "editor/win/EditorZv.h"
#include "ui/Buttons.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/ListBoxes.h"
#include "ui/Menus.h"
#include "ui/StatusBar.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"
#include "ui/core/Actions.h"

namespace qx {
class TConfig;
}

namespace app {

class TEditorFindForm;

// The link pop-up as the edit window drives it: a memo shown with a file link in its first
// lines pops its image up (auto mode), a hovered file link too (mouse mode).
class ILinkPopup {
 public:
  virtual ~ILinkPopup() = default;
  virtual void ShowPopup(const std::string& fileName, bool mouseMode) = 0;
  virtual void HidePopup() = 0;
};

class TEditForm : public ui::TForm, public IEditWindow {
 public:
  // owner: the window the edit window belongs to from its start (none in tests of its own).
  TEditForm(IEditWindowHost& host, qx::TConfig& config, ui::TWinControl* owner = nullptr);
  ~TEditForm() override;

  // ---- IEditWindow ----
  ui::TForm& Form() override { return *this; }
  ui::TActionList* Actions() override { return &linkActions_; }
  void SetMemo(qx::TMemoItem* memo) override;
  void DropMemo() override;
  qx::TMemoItem* Memo() const override { return memo_; }
  void ShowMemo(bool toTop) override;
  void UpdateReadOnly() override;
  void SaveMemo() override;
  bool EditorModified() const override;
  void AppendLine(const std::string& text) override;
  ui::TWinControl* Editor() override { return &editor_; }
  void FocusEditor(bool editTitle) override;
  void MemoListEntered() override;
  void BeginTitleEdit(bool caretAtEnd) override;
  void CancelTitleEdit() override;
  bool TitleEditing() const override;
  void SetFocusReturnTargets(ui::TWinControl* onCommit, ui::TWinControl* onCancel) override;
  bool EditorFocused() const override;
  void ApplySettings() override;
  void ApplyWrapMode() override;
  void UpdateTopPanelColor() override;
  int32_t LeastDockedHeight() const override;
  void Deactivated() override;
  bool EditorCommandEnabled(uint16_t command) override;
  void RunEditorCommand(uint16_t command) override;

  // The memo's whole title line ("" without a memo); setting it re-parses the categories.
  std::string GetTitle() const;
  void SetTitle(const std::string& text);
  void SetModified(bool value);

  // ---- text commands (EditCommands.cpp) ----
  void CopyQuoted();
  // Without text on the clipboard (it may have been emptied since the action was enabled)
  // nothing changes.
  void PasteQuoted();
  void InsertDate(bool withTime);
  void ShowFind();
  // Before any search the dialog opens instead.
  void FindNext();
  void FindPrev();
  void CancelFindMark();
  // Commit, then the focus goes to the file list (when it is shown) / the memo list.
  void FocusNextControl();
  void FocusPrevControl();
  // The wrap byte for the window-edge mode from the editor's width.
  void AdjustWrapToWidth();

  qx::editor::TEditorZv& MemoEditor() { return editor_; }
  qx::editor::TZvEditorModel& EditorModel();
  const qx::editor::TZvEditorModel& EditorModel() const;
  // The find dialog once it was made.
  TEditorFindForm* FindForm() const { return findForm_.get(); }

  // ---- links (EditLinks.cpp) ----
  // Links to files chosen in a file dialog, at the caret.
  void InsertLinkTo();
  // Opens the link under the caret: web links as they stand, file links only when they name a
  // path.
  void OpenLinkAtCaret();
  // The web link under the mouse, or the one the editor's menu was opened over, to the
  // clipboard.
  void CopyUrl();
  // The text of the link under the mouse ("" when none).
  const std::string& HoverUrl() const { return hoverUrl_; }
  // The link the link commands act on: while the editor's menu is up, the one it was opened
  // over (the pointer has gone to the menu), else the one under the mouse.
  const std::string& CommandUrl() const { return menuUrl_ ? *menuUrl_ : hoverUrl_; }
  // The copies of dropped files not made yet.
  const qx::TDropCopyQueue& CopyQueue() const { return *copyQueue_; }

  // How the link pop-up is made on first use (the links install it).
  std::function<std::unique_ptr<ILinkPopup>(TEditForm& owner)> PopupFactory;
  void ShowPopup(const std::string& fileName, bool mouseMode);
  void HidePopup() override;

 private:
  void CreateControls();
  void CreateInfoPanel();
  void BuildEditorMenu();
  // The editor's option objects and scheme, which the settings reach.
  qx::TEditorSettingsTarget SettingsTarget();
  std::vector<std::string> EditorLines() const;
  // A memo is shown and may change now; one held for the external editor's result says so
  // (the box a delete of it gives), and false.
  bool MayChangeMemo();
  // The editor control itself has the focus (not the title box).
  bool EditorHasFocus() const { return editor_.Handle() && GetFocus() == editor_.Handle(); }
  void RepaintEditor() { static_cast<ui::TWinControl&>(editor_).Invalidate(); }

  // Handlers.
  void FormActivated();
  void EditorChanged();
  void EditorEntered();
  void EditorExited();
  void EditorKeyDown(WORD& key);
  void EditorWheel(bool down, bool& handled);
  void TitleChanged();
  void TitleKeyDown(WORD& key);
  void TitleExited();
  void AutoPopup();

  // Links (EditLinks.cpp).
  void CreateLinks();
  void UrlEntered(const std::string& url);
  void UrlExited();
  // Ends the hover of a link as the pointer leaving it would (the editor lost the focus, or the
  // pointer left the editor).
  void EndLinkHover();
  void ShowEditorMenu(POINT client);
  void UrlClicked(const std::string& url, bool textSelected);
  void FilesDropped(HDROP drop, POINT point);
  void CreateDropMenu();
  void ShowDropMenu(POINT screen);
  void InsertLinkText(const std::string& text);
  void InsertDroppedLinks();
  void CopyAndInsertLinks(bool rename);
  void CopyTimerTick();
  void ReportCopyFailures(const std::vector<std::string>& messages);
  // The last attempt at the pending copies, when the window goes for good.
  void FlushCopies();
  void ShowLinkStatus(const std::string& text);
  bool FileLinkMenu(POINT client);
  qx::TDropContext DropContext() const;

  void EndTitleEdit(bool cancel);
  // Ends a title edit under way as Enter would, the focus left where it is.
  void CommitTitleEdit();
  void CycleCategory(int delta);
  void HideTitleHelper();
  void FocusReturnTarget(HWND& slot);
  // The editor's text into the memo, and the main window told, when the editor was changed.
  void CommitEdits();
  void FindAgain(qx::TFindDirection direction);
  void Search(const qx::TFindRequest& request);

  IEditWindowHost& host_;
  qx::TConfig& config_;

  ui::TPanel panel1_, topPanel_;
  ui::TLabel titleNameLabel_, titleLabel_, addedNameLabel_, addedLabel_;
  ui::TSpeedButton noWrapButton_, wrapButton_, wrapRightButton_;
  ui::TBevel bevel1_;
  // The editor's colouring scheme; it outlives the editor, which refers to it.
  std::unique_ptr<qx::editor::TZvFountain> fountain_;
  qx::editor::TEditorZv editor_;
  ui::TEdit titleEdit_;
  ui::TListBox titleHelperBox_;
  ui::TStatusBar statusBar_;
  ui::TPopupMenu editorMenu_;

  qx::TMemoItem* memo_ = nullptr;
  // Counts the memos shown, so that work which let messages run knows whether another came.
  uint64_t memoSerial_ = 0;
  qx::TTitleHelper titleHelper_;
  bool titleCancelled_ = false;
  HWND commitTarget_ = nullptr, cancelTarget_ = nullptr;
  qx::TFindState find_;
  std::string hoverUrl_;
  // Set while the editor's menu is up.
  std::optional<std::string> menuUrl_;
  std::unique_ptr<TEditorFindForm> findForm_;
  std::unique_ptr<ILinkPopup> popup_;
  bool popupMouseMode_ = false;
  // The drop menu's actions and what they work on: the names of the last drop, kept until one
  // of them has run; the copies they queue, made by the timer.
  ui::TActionList linkActions_;
  ui::TPopupMenu dropMenu_;
  std::vector<qx::TDroppedName> dropList_;
  std::unique_ptr<qx::IFileAccess> files_;
  std::unique_ptr<qx::IDropDialogs> dropDialogs_;
  std::unique_ptr<qx::TDropCopyQueue> copyQueue_;
  ui::TTimer copyTimer_;
  // Watches for the pointer leaving the editor while it is over a link.
  ui::TTimer linkLeaveTimer_;
  // Expires with the form: work that let messages run checks it before touching the form.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
