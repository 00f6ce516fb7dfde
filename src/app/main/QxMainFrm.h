#pragma once
// The main window, owner of the run: the memo files (the trash always last), the file list on
// the left, the filter tabs over the memo list on the right, the edit window docked under them
// or floating, the actions with their menus, toolbar and shortcuts, the command line and the
// hand-over from a second start, the external editor and the plug-ins.
//
// How the run goes:
// - Start() makes the window; its creation runs the whole start-up, each step on its own (a
//   step that fails is reported and start-up goes on). Until start-up has finished nothing is
//   saved (no auto-save, no save on deactivation), parameters handed over by another start are
//   queued and run after the start-up's own, and the messages of loading the memo files are
//   collected and shown at its end. Every memo file is read before it joins the list, so no
//   save can write a file that was not read.
// - Closing the window in tray mode saves everything and hides it; the exit action saves
//   everything and ends the program, but asks first when a memo file could not be saved.
// - Before any memo or memo file is freed, the command that frees it lets everything that holds
//   one without owning it let go (qx::LetGoOf, with this window as the holders): the edit
//   window, the history, the drag state. Whatever keeps a memo or file for later (history,
//   plug-in handles, the external editor) keeps its id and finds it again among the live
//   objects.
//
// The panes own their controls and handlers (FileListPane.h, SearchPane.h, MemoListPane.h, and
// AltEditorRunner.h for the external editor's process); this window mediates between them
// through their queries and events. Its own parts live in files of their own: QxSearchTabs.cpp
// (search and tabs, status bar), QxMemoList.cpp, QxFileList.cpp (file commands, ChangeLog),
// QxMemoCommands.cpp (memo commands, trash, history), QxDragDrop.cpp (what a drag accepts and
// a drop does), QxHandOver.cpp (command line and WM_COPYDATA), QxActions.cpp (actions, menus,
// shortcuts, hot keys, toolbar, timer), QxAltEditor.cpp (external editor), PluginInterface.cpp
// (plug-ins).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/components/TrayIcon.h"
#include "app/core/ProgramPictures.h"
#include "app/core/main/CommandLine.h"
#include "app/core/main/ExternalEditor.h"
#include "app/core/main/MemoFileSaver.h"
#include "app/core/main/MemoHolders.h"
#include "app/core/main/PaneShortCuts.h"
#include "app/core/main/PluginExports.h"
#include "app/core/main/SelectionHistory.h"
#include "app/edit/EditWindow.h"
#include "app/main/AltEditorRunner.h"
#include "app/main/FileListPane.h"
#include "app/main/MemoListPane.h"
#include "app/main/SearchPane.h"
#include "memo-store/MemoFile.h"
#include "memo-store/MemoMessages.h"
#include "memo-store/settings/Cfg.h"
#include "ui/Dialogs.h"
#include "ui/DragDrop.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/Menus.h"
#include "ui/Splitter.h"
#include "ui/StatusBar.h"
#include "ui/StdCtrls.h"
#include "ui/Timer.h"
#include "ui/ToolBar.h"
#include "ui/core/Actions.h"

namespace app {

class TPluginInterface;

class TQxMainForm : public ui::TForm,
                    public IEditWindowHost,
                    private qx::IMemoMessages,
                    private qx::IHistoryTarget,
                    private qx::IParamTarget,
                    private qx::IPluginHost,
                    private qx::IMemoHolders {
 public:
  TQxMainForm();
  ~TQxMainForm() override;

  // Makes the window, which runs the start-up; the application's loop follows.
  void Start();
  // After the loop has ended: the hot keys are released and the lists and files freed.
  void Finish();

  qx::TConfig& Config() { return *config_; }
  const std::string& DataPath() const override { return dataPath_; }
  qx::TMemoFileList& MemoFiles() override { return memoFiles_; }
  // None while a file name is edited in place or no file is selected.
  qx::TMemoFile* SelectedFile() override;
  // None while a file name is edited, without a selected file or row, or for a row the
  // current filter no longer has.
  qx::TMemoItem* SelectedMemo() override;
  qx::TPluginExports& PluginExports() { return exports_; }

  // IEditWindowHost
  void UpdateActionShortCuts() override;
  void MemoEdited(qx::TMemoItem& memo) override;
  // Not before start-up has finished: the files may not all be in place yet.
  void SaveModifiedFiles() override {
    if (started_) SaveModified(qx::TSaveCause::kAutomatic);
  }
  bool MemoHeld(const qx::TMemoItem& memo) override { return !altEditor_.MayChangeMemo(memo); }
  void UpdateStatusBar(int32_t panel, const std::string& text) override;
  void EditTitle() override;
  void FocusMemoList() override;
  bool FocusFileList() override;
  ui::TActionList& MainActions() override { return actions_; }
  ui::TImageList* ActionImages() override { return &actionImages_; }
  TMainWindowPlaces MainWindowPlaces() const override;

  // IPluginHost
  uintptr_t MainWindowHandle() override { return reinterpret_cast<uintptr_t>(Handle()); }
  bool MayChangeMemo(const qx::TMemoItem& memo) override { return altEditor_.MayChangeMemo(memo); }
  // IPluginHost, IParamTarget
  void MemoChanged(qx::TMemoItem& memo) override;

 private:
  friend class TPluginInterface;

  // ---- start-up and shut-down (QxMainFrm.cpp) ----
  void CreateControls();
  void FormCreate();
  void StartupStep(const std::function<void()>& step);
  void LoadImages();
  void LoadMemoFiles();
  void SetVisibility();
  // Puts the icon into the notification area; false when there is none to put it in.
  bool ShowTrayIcon();
  void FinishStartup();
  void FormShow();
  // The pane sizes of the settings, brought into the room the largest window would give them,
  // and the file list's width and the memo list's columns applied.
  void BringPaneSizesIntoRange();
  // The side right of the file list at the width it has now: the tabs and the memo list.
  qx::TMemoPaneParts MeasureMemoPane() const;
  // The memo list's pane with its tabs as they are now, showing a row of memos below them.
  int MemoPaneMinHeight() const;
  // What the layout keeps for the side right of the file list, for the docked edit window, and
  // for the memo list's pane, from the fonts and settings of now.
  void UpdateLeastSizes();
  // What the memo list's splitter and the layout keep for its pane.
  void SetMemoPaneLeast(int least);
  // The memo list's pane at least its minimum, with the tabs as they are now.
  void KeepMemoPaneMinimum();
  bool FormCloseQuery();
  void FormClose(ui::TCloseAction& action);
  bool SaveEverything(qx::TSaveCause cause);
  void QueryEndSession();
  void ApplyOptions(bool rebuildToolBar);
  // The settings dialog, and what the main window does after its OK.
  void ShowConfig();
  void ConfigApplied();
  void DockEditor();
  void FloatEditor();
  void SaveWindowPlacement();
  void AppActivate();
  void AppDeactivate();
  bool IsBusy();
  // Saves every modified memo file; false when one could not be saved.
  bool SaveModified(qx::TSaveCause cause);
  void EnsureDataFolder();
  // IMemoHolders
  qx::TMemoItem* EditedMemo() override;
  void EditNoMemo() override;
  qx::TSelectionHistory& History() override { return history_; }
  void OthersLetGo(const qx::TGoingAway& going) override;
  void ShowError(const std::string& text) override;  // IMemoMessages
  void Report(const std::string& text);
  std::string ProgramFolder() const;

  // ---- search box, tabs, status bar (QxSearchTabs.cpp) ----
  void ConnectSearchPane();
  void Search();
  void SearchEnter();
  qx::TFilter* CurrentFilter();
  void UpdateCurrentFilter();
  void SetTabIndex(int32_t tab) override;
  int32_t SelectedTab() override { return searchPane_.TabIndex(); }
  void FilterTabChanging(bool& allow);
  void FilterTabChange();
  void DeleteTab();
  void DeleteAllTabs();
  void LockTab();
  void StatusBarResize();
  void UpdateItemCount();

  // ---- memo list (QxMemoList.cpp) ----
  void RefreshMemoList();
  void SelectMemoRow(int32_t row);
  void SelectMemo(qx::TMemoItem* memo) override;  // IHistoryTarget: also scrolled into view
  void ShowMemoRow(qx::TMemoItem* memo);
  void ConnectMemoList();
  void MemoListSelect(int index);
  void MemoListKeyDown(WORD& key, ui::TShiftState shift);
  void MemoListOpen();
  void MemoListEnter();
  void MemoListColumnClick(int column);
  void PushHistory();

  // ---- file list (QxFileList.cpp) ----
  void RefreshFileList();
  void SelectFile(int32_t index) override;
  int32_t SelectedFileIndex() override;
  void ConnectFileList();
  void FileSelected(int index);
  void FileListKeyDown(WORD& key, ui::TShiftState shift);
  void FileRenamed(int index, std::string& text, bool& accept);
  void EndFileRename();
  bool FileNameEditing() { return filePane_.Editing(); }
  void NewFileCommand();
  void DeleteFileCommand();
  void RenameFileCommand();

  // ---- memo commands, trash, history (QxMemoCommands.cpp) ----
  void NewMemo();
  void DeleteMemo();
  void EmptyTrash();
  void EditTitleOf(ui::TWinControl* returnTo);
  void GoBack();
  void GoForward();
  void CommitEdit() override { editWindow_->SaveMemo(); }  // IHistoryTarget
  qx::TMemoFile& Trash() { return *memoFiles_[memoFiles_.Count() - 1]; }

  // ---- command line and hand-over (QxHandOver.cpp) ----
  void HandOverReceived(ULONG_PTR tag, std::string_view data, LRESULT& answer);
  void ProcessParams(const std::vector<std::string>& params);
  void ShowMainWindow() override;  // IParamTarget: actShowWindow
  void AppendToEditor(const std::string& text) override;
  void MemoAdded(qx::TMemoItem& memo) override;

  // ---- actions, menus, shortcuts, hot keys, toolbar, timer (QxActions.cpp) ----
  void CreateActions();
  void CreateMenus();
  void BindAction(uint16_t command, std::function<void()> execute,
                  std::function<bool()> enabled = nullptr);
  ui::TAction* ActionOf(uint16_t command) const;
  void SetHotKeys(bool registerThem);
  void HotKeyPressed(UINT modifiers, UINT key);
  void RebuildToolBar();
  void SaveToolBar();
  void AutoSave();
  qx::TFocusPane FocusedPane();
  // When the window itself has the focus (it was never in a pane, or its pane went), the memo
  // list takes it, else the file list, so that the shortcuts of a pane work.
  void FocusAPane();
  void ExitProgram();
  void HideToTray();
  void ToggleFileListView();
  void ToggleMainToolBar();
  void ToggleEditorDocking();
  void ToggleAlwaysOnTop();
  void SetWrapMode(uint8_t mode);
  void FocusEditor();
  void OpenHelpFile();

  // ---- drag and drop (QxDragDrop.cpp) ----
  void StartMemoDrag(int row);
  void StartTabDrag();
  void StartFileDrag(int index);
  void FileListDragOver(ui::TDragObject& object, int item, ui::TDragState state, bool& accept);
  void FileListDragDrop(int target);
  void FileReorderOver(int item, bool& accept);
  void TabDragOver(ui::TDragObject& object, int target, ui::TDragState state, bool& accept);
  void TabDragDrop();
  void DropMemosOn(int32_t target, bool wholeTab);
  void EndDrag();

  // ---- ChangeLog (QxFileList.cpp) ----
  void ExportToChangeLog();
  void ImportFromChangeLog();

  // ---- external editor (QxAltEditor.cpp) ----
  void EditMemoInAltEditor();
  void EditFileInAltEditor();
  // Warns and answers true when a memo or file is out already.
  bool AltEditorBusy();
  // A close for good waits for the editor (HoldsProgram): what was typed elsewhere is saved, as
  // at a loss of activation, the user is told, and true.
  bool AltEditorHoldsProgram();
  // A command of the user's that would change what is out in the external editor (allowed is
  // false) does nothing but say so. True when it may go on.
  bool MayChange(bool allowed);
  // Starts the editor on file by the method of the settings; reports a failed start.
  bool StartAltEditor(const std::string& file);
  // The watched editor has ended: read back what it edited.
  void AltEditorEnded();
  // Reads back what is out, then runs the hand-overs held meanwhile.
  void AltEditorDone();
  void ReadBackAltEditor();
  void AltMemoFinished();
  void AltFileFinished();

  // ---- state ----
  uint8_t flags_ = 0;
  bool started_ = false;
  bool firstShowRunning_ = false;
  // A check of the memo list pane's height is on its way (kMsgKeepMemoPane).
  bool memoPaneCheckPosted_ = false;
  bool trayMode_ = false;
  int32_t sortMode_ = 0;
  uint32_t refreshedFileId_ = 0;  // the file and tab the memo list last showed
  int32_t refreshedTab_ = -1;
  // From the session's end on the program shows no box.
  std::optional<ui::TNoBoxScope> sessionEnded_;
  std::vector<std::vector<std::string>> pendingHandOvers_;
  std::vector<std::string> startupMessages_;
  std::string dataPath_;
  std::unique_ptr<qx::TConfig> config_;
  qx::TMemoFileList memoFiles_;
  qx::TMemoFileSaver saver_;
  qx::TSelectionHistory history_;
  qx::TAltEditorState altEditor_;
  TAltEditorRunner altRunner_;
  qx::TPluginExports exports_{*this};
  std::unique_ptr<TPluginInterface> plugins_;

  // ---- actions and menus ----
  ui::TActionList actions_;
  ui::TMainMenu mainMenu_;
  ui::TPopupMenu tabMenu_, trayMenu_, memoListMenu_, fileListMenu_;
  ui::TMenuItem* pluginMenu_ = nullptr;
  std::unique_ptr<TTrayIcon> trayIcon_;
  ui::TTimer autoSaveTimer_;

  // ---- pictures ----
  ui::TImageList actionImages_{qx::StripImageSize, qx::StripImageSize};

  // ---- controls, in the order of their layout ----
  ui::TToolBar toolBar_;
  ui::TStatusBar statusBar_;
  TFileListPane filePane_{memoFiles_};
  ui::TSplitter splitter1_;
  ui::TPanel rightPanel_;
  TSearchPane searchPane_;
  TMemoListPane memoPane_;
  ui::TSplitter splitter2_;
  std::unique_ptr<IEditWindow> editWindow_;

  // ---- drag state; the sources and targets go before their controls ----
  enum class TDragKind { kNone, kMemo, kTab, kFile };
  TDragKind dragKind_ = TDragKind::kNone;
  uint32_t dragMemoId_ = 0;  // the memo dragged
  uint32_t dragFileId_ = 0;  // the file of the memo or tab dragged
  int32_t dragSource_ = -1;  // the tab or file dragged
  int32_t dragTarget_ = -1;  // where it would go
};

}  // namespace app
