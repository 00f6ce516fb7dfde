// The main window's start-up and shut-down: its controls, the start-up steps in their order,
// the first showing, docking and floating of the edit window, the window placement, the close,
// hide-to-tray and exit sequences, session end, and letting go of objects that go away.
#include "app/main/QxMainFrm.h"

#include "app/components/ProgramImageLists.h"
#include "app/core/ProgramIds.h"
#include "app/core/main/DataPath.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/MemoFileOrder.h"
#include "app/core/main/WindowSizes.h"
#include "app/edit/EditFrm.h"
#include "app/main/PluginInterface.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Boundary.h"
#include "ui/Cursors.h"
#include "ui/Dialogs.h"
#include "ui/Screen.h"
#include "ui/WinText.h"

namespace app {

namespace {

constexpr char kMainFormTitle[] = "Quirnel";
constexpr int kDesignWidth = 630, kDesignHeight = 593;
constexpr char kUnsavedExitQuestion[] =
    "保存できなかったメモファイルがあります。\r\n"
    "変更を保存せずに終了しますか？";
constexpr char kStatusItemCountWidthText[] = "アイテム数: 0/0";

// A window's place and size of the settings (in coordinates that start at origin on the screen)
// placed where the user can reach it and written back; the box and its rectangle on the screen.
qx::TPlacedBox PlaceOnWorkArea(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                               qx::TBoxSize defaultSize, SIZE minTrack, POINT origin) {
  // The strip at the window's top the user takes it by: the sizing border and the caption.
  const int caption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  const qx::TPlacedBox placed =
      qx::WindowBoxOnScreen({left, top, width, height}, defaultSize, {minTrack.cx, minTrack.cy},
                            caption, ui::WorkAreas(), ui::Desktop(), {origin.x, origin.y});
  left = placed.Box.Left;
  top = placed.Box.Top;
  width = placed.Box.Width;
  height = placed.Box.Height;
  return placed;
}

// The shortcut or the program that started this one asked for a minimised window.
bool StartedMinimized() {
  const int show = ui::TApplication::Instance().ShowCommand();
  return show == SW_SHOWMINNOACTIVE || show == SW_SHOWMINIMIZED || show == SW_MINIMIZE;
}

}  // namespace

TQxMainForm::TQxMainForm() : TForm(qx::ids::kMainWindowClass) {
  SetMainForm(true);
  SetKeyPreview(true);
  OnCreate = [this](ui::TForm&) { FormCreate(); };
  OnShow = [this](ui::TForm&) { FormShow(); };
  OnCloseQuery = [this](ui::TForm&, bool& canClose) { canClose = FormCloseQuery(); };
  OnClose = [this](ui::TForm&, ui::TCloseAction& action) { FormClose(action); };
  OnResize = [this](ui::TWinControl&) {
    if (config_ && config_->RememberWindowPos && !(flags_ & qx::flagClosing)) SaveWindowPlacement();
  };
  OnHide = [this](ui::TForm&) {
    if (config_ && config_->RememberWindowPos && !(flags_ & qx::flagClosing)) SaveWindowPlacement();
  };
  OnActivate = [this](ui::TForm&) {
    FocusAPane();
    UpdateActionShortCuts();
  };
  // Left and Right switch tabs from the lists too; the key still reaches the list.
  OnKeyDown = [this](ui::TWinControl&, WORD& key, ui::TShiftState shift) {
    if (shift != 0 || (key != VK_RIGHT && key != VK_LEFT)) return;
    if (!memoPane_.Focused() && !filePane_.Focused()) return;
    if (ui::TAction* a = ActionOf(key == VK_RIGHT ? qx::ids::cmdNextTab : qx::ids::cmdPrevTab))
      a->Execute();
  };
  // After the settings dialog the toolbar is rebuilt once the dialog is gone.
  SetMessageHandler(qx::ids::kMsgRebuildToolBar, [this](ui::TForm&, WPARAM, LPARAM) {
    ui::Guarded([&] { RebuildToolBar(); });
    return LRESULT{0};
  });
  OnCopyData = [this](ui::TForm&, ULONG_PTR tag, std::string_view data, LRESULT& answer) {
    HandOverReceived(tag, data, answer);
  };
  OnHotKey = [this](ui::TForm&, int, UINT modifiers, UINT key) { HotKeyPressed(modifiers, key); };
  OnQueryEndSession = [this](ui::TForm&, bool& canEnd) {
    QueryEndSession();
    canEnd = true;
  };
  OnEndSession = [this](ui::TForm&, bool ending) {
    // Everything was saved when the session asked. A session end that was cancelled leaves the
    // program as it was: a close still hides it in tray mode, and what is out in an external
    // editor stays out. An ending one first reads back what that editor has saved by now.
    if (!ending) return;
    // Nobody answers a box now: one would hold the log-off until the system gives up on the
    // program. Whatever runs from here on (also the rest of a command whose box was up when the
    // end came) saves what it can in silence; a file that cannot be written keeps what it had.
    sessionEnded_.emplace();
    flags_ = qx::flagClosing;
    // What the editor has saved by now comes back, and the hand-overs held for it are run.
    ReadBackAltEditor();
    // The program went on taking what came after the query (refusing a second start's memo
    // would have left that start to run as the program in a session that ends): the memos that
    // changed since are saved now, the last moment before the process goes.
    if (editWindow_) {
      editWindow_->SaveMemo();
      SaveModified(qx::TSaveCause::kAsked);
    }
    ui::TApplication::Instance().Terminate(0);
  };
}

TQxMainForm::~TQxMainForm() {
  Finish();
}

void TQxMainForm::Start() {
  CreateForm(kMainFormTitle, kDesignWidth, kDesignHeight);
}

std::string TQxMainForm::ProgramFolder() const {
  wchar_t path[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  return qx::ExtractFilePath(ui::FromWide(path));
}

// --- The layout

void TQxMainForm::CreateControls() {
  toolBar_.SetControlId(qx::ids::idcMainToolBar);
  toolBar_.SetAlign(ui::TAlign::alTop);
  toolBar_.SetVisible(false);
  toolBar_.Create(*this);

  statusBar_.SetControlId(qx::ids::idcStatusBar);
  statusBar_.SetAlign(ui::TAlign::alBottom);
  statusBar_.Create(*this);
  statusBar_.SetPanels({300, statusBar_.TextWidth(kStatusItemCountWidthText)});
  statusBar_.SetPanelText(1, kStatusItemCountWidthText);
  statusBar_.OnResize = [this](ui::TWinControl&) { StatusBarResize(); };

  filePane_.Create(*this, fileListMenu_);
  ConnectFileList();

  splitter1_.SetAlign(ui::TAlign::alLeft);
  splitter1_.SetBounds(150, 0, 3, 100);
  splitter1_.Create(*this);

  rightPanel_.SetAlign(ui::TAlign::alClient);
  rightPanel_.SetBevelOuter(ui::TBevelCut::bvNone);
  rightPanel_.Create(*this);
  searchPane_.Create(rightPanel_, tabMenu_);
  ConnectSearchPane();

  memoPane_.Create(searchPane_.ListParent(), memoListMenu_);
  ConnectMemoList();

  splitter2_.SetAlign(ui::TAlign::alTop);
  splitter2_.SetBounds(0, 200, 100, 3);
  splitter2_.Create(rightPanel_);
  // The tabs may have gained a row since the last drag.
  splitter2_.OnStartDrag = [this](ui::TSplitter&) { SetMemoPaneLeast(MemoPaneMinHeight()); };
  // A row of tabs more (a tab added, a narrower pane) makes the memo list shorter; its pane
  // grows to show a row of memos again once the layout under way has finished.
  SetMessageHandler(qx::ids::kMsgKeepMemoPane, [this](ui::TForm&, WPARAM, LPARAM) {
    ui::Guarded([&] { KeepMemoPaneMinimum(); });
    return LRESULT{0};
  });

  autoSaveTimer_.SetInterval(300000);
  autoSaveTimer_.OnTimer = [this](ui::TTimer&) { AutoSave(); };
  altRunner_.OnEnded = [this](TAltEditorRunner&) { AltEditorEnded(); };
}

// --- Start-up

void TQxMainForm::StartupStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const qx::Exception& e) {
    Report(e.Message());
  } catch (const std::exception& e) {
    Report(e.what());
  }
}

void TQxMainForm::Report(const std::string& text) {
  if (!started_) {
    startupMessages_.push_back(text);
    return;
  }
  ui::ShowErrorMessage(text);
}

void TQxMainForm::ShowError(const std::string& text) {
  Report(text);
}

void TQxMainForm::FormCreate() {
  CreateControls();
  CreateActions();
  CreateMenus();
  flags_ = qx::flagFirstShowPending;
  plugins_ = std::make_unique<TPluginInterface>(*this);

  StartupStep([&] {
    dataPath_ = qx::LoadDataPath(ProgramFolder(), qx::GetWindowsUserName(), qx::GetAppDataFolder());
  });
  config_ = std::make_unique<qx::TConfig>(dataPath_ + qx::kSettingsFileName);
  config_->OnSaveError = [this](const std::string& message) { Report(message); };
  filePane_.SetConfig(config_.get());
  searchPane_.SetConfig(config_.get());
  memoPane_.SetConfig(config_.get());
  StartupStep([&] { plugins_->Scan(); });
  StartupStep([&] { config_->Load(); });
  // The icon adds itself again when the taskbar comes back ("TaskbarCreated").
  trayIcon_ = std::make_unique<TTrayIcon>(this);
  trayIcon_->SetTipHelp("Quirnel");
  trayIcon_->SetRBPopupMenu(&trayMenu_);
  trayIcon_->OnMouseUp = [this](TTrayIcon&, ui::TMouseButton button, ui::TShiftState, int, int) {
    if (button == ui::TMouseButton::mbLeft) ShowMainWindow();
  };
  // The cursor a drag shows for a copy (Ctrl held).
  ui::SetCursorSlot(ui::crCopyDrag, LoadCursorW(GetModuleHandleW(nullptr), L"DragSelCopy"));
  ui::TApplication& app = ui::TApplication::Instance();
  app.OnActivate = [this](ui::TApplication&) { AppActivate(); };
  app.OnDeactivate = [this](ui::TApplication&) { AppDeactivate(); };

  StartupStep([&] { LoadImages(); });
  StartupStep([&] {
    editWindow_ = std::make_unique<TEditForm>(*this, *config_, this);
    editWindow_->SetMemo(nullptr);
  });
  StartupStep([&] { LoadMemoFiles(); });
  StartupStep([&] {
    std::vector<std::string> errors;
    qx::RestoreFilterTabs(memoFiles_, config_->FilterTabs, errors);
    for (const std::string& e : errors) Report(e);
  });
  StartupStep([&] {
    UpdateCurrentFilter();
    RefreshFileList();
    SelectFile(0);
  });
  StartupStep([&] { SetHotKeys(true); });
  StartupStep([&] { plugins_->CreateActions(); });
  StartupStep([&] { SetVisibility(); });
  // Out of tray mode the window has shown already, or stays minimised as the start asked.
  StartupStep([&] {
    if (trayMode_ && config_->ShowWindow) ShowMainWindow();
  });
  StartupStep([&] { ApplyOptions(true); });
  StartupStep([&] { ProcessParams(qx::CommandLineParams(ui::FromWide(GetCommandLineW()))); });
  actions_.OnDefaultUpdate = [this](ui::TAction& a) { a.SetEnabled(!IsBusy()); };
  autoSaveTimer_.SetEnabled(true);
  FinishStartup();
}

void TQxMainForm::LoadImages() {
  // A missing or damaged image file leaves its list empty; start-up goes on.
  const std::string folder = ProgramFolder();
  filePane_.LoadImages(folder);
  memoPane_.LoadImages(folder);
  app::LoadImageListFromBitmap(actionImages_, folder + qx::MainActionIconsFileName);
  toolBar_.SetImages(actionImages_.Handle());
  searchPane_.LoadImages(folder);
}

void TQxMainForm::LoadMemoFiles() {
  qx::OpenMemoFiles(memoFiles_, dataPath_, *config_, this);
}

void TQxMainForm::SetVisibility() {
  trayMode_ = config_->UseTaskTray;
  if (trayMode_) {
    flags_ |= qx::flagInTray;
    // Without the icon in the notification area the window is the only way to the program.
    if (!ShowTrayIcon()) Show();
    return;
  }
  // The first showing places the window itself, minimised: it comes back at its place.
  if (StartedMinimized()) {
    FormShow();
    return;
  }
  Show();
}

void TQxMainForm::FinishStartup() {
  // The messages of loading the files, shown once the files are all in place; nothing is
  // saved while one is up, since start-up has not finished yet.
  const std::vector<std::string> messages = std::move(startupMessages_);
  startupMessages_.clear();
  for (const std::string& m : messages) ui::ShowErrorMessage(m);
  started_ = true;
  // Parameters another start handed over meanwhile, in the order they came.
  while (!pendingHandOvers_.empty()) {
    const std::vector<std::string> params = std::move(pendingHandOvers_.front());
    pendingHandOvers_.erase(pendingHandOvers_.begin());
    ui::Guarded([&] { ProcessParams(params); });
  }
}

// --- The first showing

void TQxMainForm::FormShow() {
  // Placing the window shows it again: the first showing runs once, and the placement is not
  // stored from the half-applied state meanwhile.
  if (!(flags_ & qx::flagFirstShowPending) || !config_ || firstShowRunning_) return;
  firstShowRunning_ = true;
  qx::TConfig& c = *config_;
  toolBar_.SetVisible(c.ShowMainToolBar);
  if (ui::TAction* a = ActionOf(qx::ids::cmdToggleMainToolBar)) a->SetChecked(c.ShowMainToolBar);
  filePane_.SetVisible(c.ShowFileListView);
  splitter1_.SetVisible(c.ShowFileListView);
  if (ui::TAction* a = ActionOf(qx::ids::cmdToggleFileListView)) a->SetChecked(c.ShowFileListView);

  ui::TWindowPlacement placement = Placement();
  // The normal bounds are in workspace coordinates.
  const qx::TPlacedBox placed = PlaceOnWorkArea(c.MainLeft, c.MainTop, c.MainWidth, c.MainHeight,
                                                {qx::kMainWidthDefault, qx::kMainHeightDefault},
                                                MinTrackSize(), ui::WorkspaceOrigin());
  placement.NormalBounds = qx::BoxRect(placed.Box);
  const bool maximized =
      c.Maximized || ui::TApplication::Instance().ShowCommand() == SW_SHOWMAXIMIZED;
  // A start asked to be minimised (out of tray mode) stays so; the settings' rectangle is where
  // it comes back to.
  const bool minimized = !trayMode_ && StartedMinimized();
  placement.ShowCmd = minimized ? SW_SHOWMINNOACTIVE : maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  // A minimised window has no room for its panes: they are sized in the rectangle it comes back
  // to, laid out there while it is hidden still, and it is minimised after.
  if (minimized) {
    // A top-level window's bounds are in screen coordinates.
    SetBoundsRect(placed.Screen);
  } else {
    SetPlacement(placement);
  }
  BringPaneSizesIntoRange();

  SetTopMost(c.AlwaysOnTop);
  if (ui::TAction* a = ActionOf(qx::ids::cmdToggleAlwaysOnTop)) a->SetChecked(c.AlwaysOnTop);
  if (c.EditorDocking)
    DockEditor();
  else
    FloatEditor();
  if (ui::TAction* a = ActionOf(qx::ids::cmdToggleEditorDocking)) a->SetChecked(c.EditorDocking);
  if (minimized) SetPlacement(placement);
  FocusAPane();
  UpdateActionShortCuts();
  flags_ = static_cast<uint8_t>((flags_ & ~qx::flagFirstShowPending) | qx::flagShownOnce);
  firstShowRunning_ = false;
}

void TQxMainForm::BringPaneSizesIntoRange() {
  qx::TConfig& c = *config_;
  // The tabs in as many rows as the settings let them take: the memo list's pane holds them all.
  searchPane_.ApplyOptions();
  UpdateLeastSizes();
  // The range of the largest window, one the size of the work area, whatever the window's size
  // now: a pane a short or narrow window squeezes keeps its own size, and gets it back with the
  // room.
  const ui::TRect work = ui::WorkAreaNear(BoundsRect());
  const SIZE frame = FrameSize();
  c.FileListWidth =
      qx::PaneSizeInRange(c.FileListWidth, {work.Width(), frame.cx, splitter1_.OwnBounds().Width(),
                                            splitter1_.MinSize(), rightPanel_.LeastSize().cx});
  // The side right of the file list as wide as the window leaves it, its columns fitted: the
  // memo list's pane must hold the rows of tabs that width makes (every tab a row of its own at
  // the side's least width), measured there.
  filePane_.SetWidth(c.FileListWidth);
  memoPane_.SetColumnWidths(c.DateColumnWidth);
  UpdateLeastSizes();
  // The tabs share the right panel with the docked edit window, under the search box; the
  // toolbar and the status bar take their strips of the window's height.
  const int toolBar = toolBar_.Visible() ? toolBar_.OwnBounds().Height() : 0;
  const int taken = frame.cy + toolBar + statusBar_.OwnBounds().Height() + searchPane_.BoxHeight();
  c.MemoListHeight = qx::PaneSizeInRange(
      c.MemoListHeight, {work.Height(), taken, splitter2_.OwnBounds().Height(),
                         splitter2_.MinSize(), editWindow_ ? editWindow_->LeastDockedHeight() : 0});
}

void TQxMainForm::UpdateLeastSizes() {
  // One measurement of the side right of the file list gives its least width and the memo
  // list's pane its least height at the width it has.
  const qx::TMemoPaneParts parts = MeasureMemoPane();
  rightPanel_.SetLeastSize({qx::MemoSideLeastWidth(parts), 0});
  if (editWindow_) editWindow_->Form().SetLeastSize({0, editWindow_->LeastDockedHeight()});
  SetMemoPaneLeast(qx::MemoPaneMinHeight(parts));
}

void TQxMainForm::SetMemoPaneLeast(int least) {
  splitter2_.SetMinSize(least);
  // A window too short for the pane and the docked edit window takes the room from the edit
  // window: a row of memos shows whole.
  searchPane_.SetLeastHeight(least);
}

void TQxMainForm::KeepMemoPaneMinimum() {
  memoPaneCheckPosted_ = false;
  if (!editWindow_ || !editWindow_->Form().Docked()) return;
  const int least = MemoPaneMinHeight();
  SetMemoPaneLeast(least);
  if (searchPane_.DockedHeight() < least) searchPane_.SetDockedHeight(least);
}

qx::TMemoPaneParts TQxMainForm::MeasureMemoPane() const {
  qx::TMemoPaneParts parts = memoPane_.ListParts();
  parts.TabRows = searchPane_.TabRowsHeight();
  parts.TabSides = searchPane_.TabSidesWidth();
  parts.ScrollArrows = TSearchPane::ScrollArrowsWidth();
  return parts;
}

int TQxMainForm::MemoPaneMinHeight() const {
  return qx::MemoPaneMinHeight(MeasureMemoPane());
}

// --- Options, docking, placement

void TQxMainForm::ApplyOptions(bool rebuildToolBar) {
  filePane_.ApplyOptions();
  memoPane_.ApplyOptions();
  searchPane_.ApplyOptions();
  UpdateLeastSizes();
  if (rebuildToolBar) RebuildToolBar();
}

void TQxMainForm::DockEditor() {
  if (FileNameEditing() || !editWindow_) return;
  searchPane_.SetDockedHeight(config_->MemoListHeight);
  splitter2_.Show();
  editWindow_->Form().Dock(rightPanel_);
  editWindow_->Form().Show();
  memoPane_.EnsureVisible(memoPane_.Selected());
}

void TQxMainForm::FloatEditor() {
  if (FileNameEditing() || !editWindow_) return;
  memoPane_.BeginUpdate();
  const int selected = memoPane_.Selected();
  qx::TConfig& c = *config_;
  editWindow_->Form().Float(
      this, PlaceOnWorkArea(c.EditorLeft, c.EditorTop, c.EditorWidth, c.EditorHeight,
                            {qx::kEditorWidthDefault, qx::kEditorHeightDefault},
                            editWindow_->Form().MinTrackSize(), {0, 0})
                .Screen);
  splitter2_.Hide();
  searchPane_.FillClient();
  qx::TFilter* filter = CurrentFilter();
  memoPane_.SetRowCount(filter ? filter->Count() : 0);
  if (selected >= 0) {
    memoPane_.SelectRow(selected);
    memoPane_.EnsureVisible(selected);
  }
  memoPane_.EndUpdate();
  if (editWindow_->Form().Showing()) editWindow_->FocusEditor(false);
}

void TQxMainForm::SaveWindowPlacement() {
  if (flags_ & qx::flagFirstShowPending) return;
  qx::TConfig& c = *config_;
  const ui::TWindowPlacement p = Placement();
  c.MainLeft = p.NormalBounds.Left;
  c.MainTop = p.NormalBounds.Top;
  c.MainWidth = p.NormalBounds.Width();
  c.MainHeight = p.NormalBounds.Height();
  if (editWindow_ && editWindow_->Form().Docked()) {
    c.MemoListHeight = searchPane_.DockedHeight();
  } else if (editWindow_) {
    const ui::TRect b = editWindow_->Form().BoundsRect();
    c.EditorLeft = b.Left;
    c.EditorTop = b.Top;
    c.EditorWidth = b.Width();
    c.EditorHeight = b.Height();
  }
  c.Maximized = IsZoomed(Handle()) != FALSE;
  c.FileListWidth = filePane_.OwnWidth();
  c.DateColumnWidth = memoPane_.DateColumnWidth();
  if (ui::TAction* a = ActionOf(qx::ids::cmdToggleAlwaysOnTop)) c.AlwaysOnTop = a->Checked();
}

// --- Activation

void TQxMainForm::AppActivate() {
  if (!editWindow_) return;
  editWindow_->UpdateTopPanelColor();
  if (started_ && altEditor_.Method() == qx::kAltMethodShell && altEditor_.AnyOut())
    AltEditorDone();
}

void TQxMainForm::AppDeactivate() {
  if (ui::ScreenCursor() == ui::crHandPoint) ui::SetScreenCursor(ui::crDefault);
  // Before start-up has finished, a save could meet files that are not all in place.
  if (!started_ || !editWindow_) return;
  editWindow_->Deactivated();
}

bool TQxMainForm::ShowTrayIcon() {
  return trayIcon_ && trayIcon_->SetVisible(true);
}

bool TQxMainForm::IsBusy() {
  return FileNameEditing() || (editWindow_ && editWindow_->TitleEditing());
}

// --- Saving and closing

void TQxMainForm::EnsureDataFolder() {
  qx::EnsureDataFolder(dataPath_);
}

bool TQxMainForm::SaveModified(qx::TSaveCause cause) {
  if (!config_) return true;
  return saver_.SaveModified(memoFiles_, dataPath_, config_->UseCategoryPriority, sortMode_, cause);
}

bool TQxMainForm::SaveEverything(qx::TSaveCause cause) {
  editWindow_->SaveMemo();
  const bool saved = SaveModified(cause);
  qx::StoreFileOrder(memoFiles_, config_->FileOrder);
  config_->FilterTabs = qx::SaveFilterTabs(memoFiles_);
  SaveToolBar();
  if (config_->RememberWindowPos && Visible()) SaveWindowPlacement();
  saver_.SaveSettings(*config_, dataPath_, cause);
  return saved;
}

bool TQxMainForm::FormCloseQuery() {
  if (!config_ || !editWindow_) return true;
  EndFileRename();
  if (!trayMode_) flags_ = qx::flagClosing;
  if ((flags_ & qx::flagClosing) && AltEditorHoldsProgram()) {
    flags_ = static_cast<uint8_t>(flags_ & ~qx::flagClosing);
    return false;
  }
  if (flags_ & qx::flagClosing) ReadBackAltEditor();
  // Only the close that ends the program is a save the user asks for; hiding is automatic.
  const bool saved = SaveEverything((flags_ & qx::flagClosing) ? qx::TSaveCause::kAsked
                                                               : qx::TSaveCause::kAutomatic);
  if (!saved && (flags_ & qx::flagClosing) &&
      ui::MessageDlg(kUnsavedExitQuestion, ui::TMsgDlgType::mtWarning, true) !=
          ui::TModalResult::mrYes) {
    // The program goes on, with the files still modified.
    flags_ = static_cast<uint8_t>(flags_ & ~qx::flagClosing);
    return false;
  }
  return true;
}

void TQxMainForm::FormClose(ui::TCloseAction& action) {
  // The pop-up of auto mode has no timer that would hide it: it would stay on the desktop.
  if (editWindow_) editWindow_->HidePopup();
  if ((flags_ & qx::flagClosing) || !trayMode_) {
    action = ui::TCloseAction::caFree;
    return;
  }
  action = ui::TCloseAction::caNone;
  flags_ |= qx::flagInTray;
  Hide();
}

void TQxMainForm::QueryEndSession() {
  if (!config_ || !editWindow_) return;
  EndFileRename();
  SaveEverything(qx::TSaveCause::kAsked);
}

void TQxMainForm::Finish() {
  if (!Handle() && !editWindow_) return;
  ui::Guarded([&] {
    altRunner_.LetGo();
    SetHotKeys(false);
    ui::TApplication& app = ui::TApplication::Instance();
    app.OnActivate = nullptr;
    app.OnDeactivate = nullptr;
    autoSaveTimer_.SetEnabled(false);
    trayIcon_.reset();
    memoPane_.SetRowCount(0);
    filePane_.Clear();
    if (editWindow_) editWindow_->SetMemo(nullptr);
    editWindow_.reset();
    while (memoFiles_.Count() > 0) memoFiles_.Delete(memoFiles_.Count() - 1);
  });
}

// --- Objects going away

qx::TMemoItem* TQxMainForm::EditedMemo() {
  return editWindow_ ? editWindow_->Memo() : nullptr;
}

void TQxMainForm::EditNoMemo() {
  if (editWindow_) editWindow_->DropMemo();
}

void TQxMainForm::OthersLetGo(const qx::TGoingAway& going) {
  // A drag of something that goes ends here.
  if (dragKind_ != TDragKind::kNone &&
      (going.TakesFileId(dragFileId_) || going.TakesMemoId(dragMemoId_))) {
    ui::TDragSource::CancelDrag();
    EndDrag();
  }
  if (going.TakesFileId(refreshedFileId_)) refreshedFileId_ = 0;
}

}  // namespace app
