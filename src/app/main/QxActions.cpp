// The main window's actions, built from the action table, with their handlers and update
// handlers; the menus from the menu tables; shortcuts that follow the focused pane; the two
// global hot keys; the toolbar from the settings; the auto-save timer.
#include "app/main/QxMainFrm.h"

#include <shellapi.h>

#include "app/TableActions.h"
#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/core/edit/EditorCommands.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/HelpFile.h"
#include "app/core/main/HotKeys.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/ToolBarLayout.h"
#include "app/main/AboutFrm.h"
#include "app/main/PluginInterface.h"
#include "memo-store/ZvCommonFuncs.h"
#include "rtl/Files.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/WinText.h"

namespace app {

namespace {

using namespace qx::ids;

// The notification area on the screen, when there is one.
std::optional<qx::QxRect> NotificationArea() {
  // Finds the taskbar window and its notification area by class name. Returns none when either is
  // missing or its rectangle cannot be read.
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  HWND area = tray ? FindWindowExW(tray, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
  RECT r;
  if (!area || !GetWindowRect(area, &r)) return std::nullopt;
  return qx::QxRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Returns none when no action has that id; BindAction then does nothing for that command.
ui::TAction* TQxMainForm::ActionOf(uint16_t command) const {
  return actions_.FindById(command);
}

// Replaces both handlers of the action found by id. The update handler combines the shared
// conditions with the command's own rule.
void TQxMainForm::BindAction(uint16_t command, std::function<void()> execute,
                             std::function<bool()> enabled) {
  ui::TAction* a = ActionOf(command);
  if (!a) return;
  a->OnExecute = [execute = std::move(execute)](ui::TAction&) { execute(); };
  // While a file name or a title is edited every action is off, and so is every action
  // before start-up has made what they work on.
  a->OnUpdate = [this, enabled = std::move(enabled)](ui::TAction& action) {
    // A missing rule counts as true. config_ and editWindow_ are tested before the rule runs, so a
    // rule such as cmdEditAlt's may read config_ without testing it.
    action.SetEnabled(config_ && editWindow_ && !IsBusy() && (!enabled || enabled()));
  };
}

// Only table entries owned by the main window become actions here. Each is then bound by its id,
// and an id the table lacks is passed over.
void TQxMainForm::CreateActions() {
  AddActionList(actions_);
  for (const qx::TActionInfo& info : qx::ActionTable()) {
    if (info.Owner != qx::TActionOwner::kMainWindow) continue;
    actions_.Add(NewTableAction(info));
  }
  // file also allows the trash; realFile leaves it out; inFileList also needs the file list to
  // have the focus.
  auto file = [this] { return SelectedFile(); };
  auto realFile = [this] { return SelectedFile() && !SelectedFile()->IsTrash; };
  auto inFileList = [this, realFile] { return realFile() && filePane_.Focused(); };
  auto memoOrEditorFocused = [this] {
    return memoPane_.Focused() || (editWindow_ && editWindow_->EditorFocused());
  };

  BindAction(cmdNewFile, [this] { NewFileCommand(); });
  BindAction(
      cmdDeleteFile, [this] { DeleteFileCommand(); }, inFileList);
  BindAction(
      cmdRenameFile, [this] { RenameFileCommand(); }, inFileList);
  // Editing a file in the other editor works for the trash too, but not while any alternate-editor
  // session is still out.
  BindAction(
      cmdEditFile, [this] { EditFileInAltEditor(); },
      [this, file] { return file() && filePane_.Focused() && !altEditor_.AnyOut(); });
  BindAction(
      cmdEmptyTrash, [this] { EmptyTrash(); },
      [this] { return SelectedFile() && SelectedFile()->IsTrash; });
  BindAction(
      cmdExportToChangeLog, [this] { ExportToChangeLog(); }, file);
  BindAction(cmdImportFromChangeLog, [this] { ImportFromChangeLog(); });
  // Hiding to the tray is offered only in tray mode.
  BindAction(
      cmdTaskTray, [this] { HideToTray(); }, [this] { return trayMode_; });
  BindAction(cmdExit, [this] { ExitProgram(); });
  BindAction(cmdShowWindow, [this] { ShowMainWindow(); });
  BindAction(
      cmdNewMemo, [this] { NewMemo(); }, realFile);
  // Deleting a memo needs a real file, a selected memo and the focus in the memo list.
  BindAction(
      cmdDeleteMemo, [this] { DeleteMemo(); },
      [this, realFile] { return realFile() && SelectedMemo() && memoPane_.Focused(); });
  BindAction(
      cmdEditTitle, [this] { EditTitle(); }, memoOrEditorFocused);
  BindAction(
      cmdEditAlt, [this] { EditMemoInAltEditor(); },
      [this, memoOrEditorFocused] {
        return !config_->AltEditorPath.empty() && SelectedMemo() && !altEditor_.AnyOut() &&
               memoOrEditorFocused();
      });
  BindAction(cmdFilter, [this] { Search(); });
  BindAction(cmdFilterSetFocus, [this] { searchPane_.FocusSearchBox(); });
  BindAction(
      cmdDeleteTab, [this] { DeleteTab(); },
      [this] {
        // The tab checked is the one the tab menu refers to, not necessarily the selected one.
        return SelectedFile() && qx::CanDeleteTab(*SelectedFile(), searchPane_.ContextTab());
      });
  BindAction(
      cmdDeleteAllTab, [this] { DeleteAllTabs(); }, [this] { return searchPane_.TabCount() > 1; });
  BindAction(
      cmdLockTab, [this] { LockTab(); },
      [this] {
        return SelectedFile() && qx::CanLockTab(*SelectedFile(), searchPane_.ContextTab());
      });
  // This replaces the update handler BindAction gave the lock action, so it no longer tests
  // config_ or editWindow_. It also shows a check mark, reading Filters[tab] only after CanLockTab
  // has allowed that tab.
  if (ui::TAction* lock = ActionOf(cmdLockTab)) {
    lock->OnUpdate = [this](ui::TAction& a) {
      qx::TMemoFile* f = SelectedFile();
      const int32_t tab = searchPane_.ContextTab();
      const bool can = f && qx::CanLockTab(*f, tab);
      a.SetEnabled(!IsBusy() && can);
      a.SetChecked(can && f->Filters[tab]->Locked);
    };
  }
  auto tabSwitch = [this] {
    // Switching tabs needs at least two tabs and the focus outside the editor.
    return searchPane_.TabCount() > 1 && !(editWindow_ && editWindow_->EditorFocused());
  };
  BindAction(
      cmdNextTab,
      [this] { SetTabIndex(qx::NextTabIndex(searchPane_.TabIndex(), searchPane_.TabCount())); },
      tabSwitch);
  BindAction(
      cmdPrevTab,
      [this] { SetTabIndex(qx::PrevTabIndex(searchPane_.TabIndex(), searchPane_.TabCount())); },
      tabSwitch);
  BindAction(cmdToggleFileListView, [this] { ToggleFileListView(); });
  BindAction(cmdToggleEditorDocking, [this] { ToggleEditorDocking(); });
  BindAction(cmdToggleAlwaysOnTop, [this] { ToggleAlwaysOnTop(); });
  BindAction(cmdToggleMainToolBar, [this] { ToggleMainToolBar(); });
  BindAction(
      cmdSelectPrevMemo, [this] { GoBack(); }, [this] { return history_.CanGoBack(); });
  BindAction(
      cmdSelectNextMemo, [this] { GoForward(); }, [this] { return history_.CanGoForward(); });
  BindAction(cmdConfig, [this] { ShowConfig(); });
  BindAction(cmdOpenHelpFile, [this] { OpenHelpFile(); });
  BindAction(cmdShowAbout, [this] { ShowAboutBox(this); });
  BindAction(cmdFocusFileList, [this] { filePane_.Focus(); });
  BindAction(cmdFocusMemoList, [this] { FocusMemoList(); });
  BindAction(cmdFocusEditor, [this] { FocusEditor(); });
  // Modes 0, 1 and 2. Each update handler replaces BindAction's and checks only the action whose
  // mode equals the setting, so exactly one of the three shows checked.
  const std::pair<uint16_t, uint8_t> wraps[] = {{cmdNoWrap, 0}, {cmdWrap, 1}, {cmdWrapRight, 2}};
  for (const auto& [command, mode] : wraps) {
    BindAction(command, [this, mode = mode] { SetWrapMode(mode); });
    if (ui::TAction* a = ActionOf(command)) {
      a->OnUpdate = [this, mode = mode](ui::TAction& action) {
        action.SetEnabled(!IsBusy());
        action.SetChecked(config_ && config_->WrapMode == mode);
      };
    }
  }
  // Each editor command runs in the edit window and is enabled as that window reports.
  for (const qx::TEditorCommandRule& rule : qx::EditorCommandRules()) {
    const uint16_t command = rule.Command;
    BindAction(
        command, [this, command] { editWindow_->RunEditorCommand(command); },
        [this, command] { return editWindow_ && editWindow_->EditorCommandEnabled(command); });
  }
}

// --- Menus

namespace {

void AddMenuItems(ui::TMenuItem& root, std::span<const qx::TMenuItemInfo> items,
                  ui::TActionList& actions, ui::TMenuItem** named) {
  // parents[n] is the last item added at level n - 1, so each item goes under the most recent item
  // one level up; levels 0 to 2 are supported. An item whose action is not found is not added.
  // named receives the last added item that has a Name.
  ui::TMenuItem* parents[3] = {&root, nullptr, nullptr};
  for (const qx::TMenuItemInfo& info : items) {
    ui::TMenuItem* parent = parents[info.Level];
    if (!parent) continue;
    ui::TMenuItem* item = nullptr;
    if (info.Action) {
      if (ui::TAction* a = actions.Find(info.Action)) item = &parent->AddAction(*a);
    } else {
      item = &parent->Add(info.Caption);
    }
    if (item && info.Level + 1 < 3) parents[info.Level + 1] = item;
    if (item && info.Name && named) *named = item;
  }
}

}  // namespace

void TQxMainForm::CreateMenus() {
  AddMenuItems(mainMenu_.Items(), qx::MainMenuItems(), actions_, &pluginMenu_);
  // The plug-in menu stays disabled until a plug-in command asks for a menu item.
  if (pluginMenu_) pluginMenu_->SetEnabled(false);
  AddMenuItems(tabMenu_.Items(), qx::TabMenuItems(), actions_, nullptr);
  AddMenuItems(trayMenu_.Items(), qx::TrayMenuItems(), actions_, nullptr);
  AddMenuItems(memoListMenu_.Items(), qx::MemoListMenuItems(), actions_, nullptr);
  AddMenuItems(fileListMenu_.Items(), qx::FileListMenuItems(), actions_, nullptr);
  SetMenu(&mainMenu_);
}

// --- Shortcuts

qx::TFocusPane TQxMainForm::FocusedPane() {
  // The checks run in this order: file list, then memo list (the filter tabs count as memo list),
  // then search box, then editor.
  HWND focus = GetFocus();
  if (!focus) return qx::TFocusPane::kNone;
  if (filePane_.Focused()) return qx::TFocusPane::kFileList;
  if (memoPane_.Focused() || searchPane_.TabsFocused()) return qx::TFocusPane::kMemoList;
  if (searchPane_.SearchBoxFocused()) return qx::TFocusPane::kSearchBox;
  if (editWindow_ && editWindow_->EditorFocused()) return qx::TFocusPane::kEditor;
  return qx::TFocusPane::kNone;
}

void TQxMainForm::FocusAPane() {
  const HWND focus = GetFocus();
  // A focus that is already on a control other than the form itself is left where it is.
  if (focus && focus != Handle()) return;
  // Focused now when the window is active, else when it is activated (a window shown
  // minimised or in the background is not activated by this).
  if (!memoPane_.Activate(*this)) filePane_.Activate(*this);
}

// Each action's shortcuts come from its hot key text in the settings (empty when it has none), its
// tag and the focused pane's mask, so one key can run different actions in different panes. The
// edit window's actions are updated too.
void TQxMainForm::UpdateActionShortCuts() {
  if (!config_) return;
  const int32_t mask = qx::PaneMaskOf(FocusedPane());
  auto apply = [&](ui::TActionList& list) {
    for (const auto& a : list) {
      const std::string texts =
          config_->HotKeys.Contains(a->Name()) ? config_->HotKeys.GetValue(a->Name()) : "";
      const qx::TActionShortCuts s = qx::ShortCutsForPane(a->Tag(), mask, texts);
      a->SetShortCut(s.ShortCut);
      a->SetSecondaryShortCuts(s.Secondary);
    }
  };
  apply(actions_);
  if (editWindow_ && editWindow_->Actions()) apply(*editWindow_->Actions());
}

// --- Hot keys

void TQxMainForm::SetHotKeys(bool registerThem) {
  // With registerThem false, both ids are unregistered whether or not they were registered.
  if (!Handle() || !config_) return;
  const std::pair<int, qx::TShortCut> keys[] = {{kHotKeyOpenTray, config_->OpenTray},
                                                {kHotKeyTrayMenu, config_->TrayMenu}};
  for (const auto& [id, shortCut] : keys) {
    if (!registerThem) {
      UnregisterHotKey(Handle(), id);
      continue;
    }
    // A shortcut that yields no virtual key is not registered.
    const qx::THotKeyRegistration r = qx::HotKeyRegistration(shortCut);
    // A key another program owns stays unregistered, silently.
    if (r.VirtualKey != 0) RegisterHotKey(Handle(), id, r.Modifiers, r.VirtualKey);
  }
}

void TQxMainForm::HotKeyPressed(UINT modifiers, UINT key) {
  if (!config_) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  // DecideHotKey also works out where the tray menu pops up, from the notification area, the
  // cursor, the menu's item count and the height of a menu line.
  const qx::THotKeyDecision d =
      qx::DecideHotKey(modifiers, key, config_->OpenTray, config_->TrayMenu,
                       GetActiveWindow() == Handle(), NotificationArea(), {cursor.x, cursor.y},
                       trayMenu_.Items().Count(), GetSystemMetrics(SM_CYMENU));
  switch (d.What) {
    case qx::THotKeyDecision::kNothing:
      return;
    case qx::THotKeyDecision::kCloseMainWindow:
      Close();
      return;
    case qx::THotKeyDecision::kShowWindow:
      ShowMainWindow();
      return;
    case qx::THotKeyDecision::kPopupTrayMenu:
      // The window is brought to the foreground and pending messages are handled before the popup,
      // the usual Win32 order that lets a tray menu close when the user clicks outside it.
      SetForegroundWindow(Handle());
      ui::TApplication::Instance().ProcessMessages();
      trayMenu_.Popup(d.X, d.Y);
      return;
  }
}

// --- Toolbar

void TQxMainForm::RebuildToolBar() {
  toolBar_.DeleteAll();
  // ToolBarButtons is given a test for action names, so it can tell names with a live action from
  // the rest.
  const std::vector<qx::TToolBarButton> buttons = qx::ToolBarButtons(
      config_->ToolBar, [this](std::string_view name) { return actions_.Find(name) != nullptr; });
  // From the last to the first, each at the front: the buttons keep the setting's order.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    ui::TAction* a = it->Separator ? nullptr : actions_.Find(it->Action);
    // A separator, or a name with no action, is inserted as a separator.
    if (a)
      toolBar_.InsertActionButton(0, *a, qx::ActionCaption(a->Caption(), a->Hint()));
    else
      toolBar_.InsertSeparator(0);
  }
}

void TQxMainForm::SaveToolBar() {
  std::vector<qx::TToolBarButton> buttons;
  for (int i = 0; i < toolBar_.ButtonCount(); ++i) {
    const ui::TAction* a = toolBar_.ButtonAction(i);
    // A button with no action is stored as a default-made entry.
    if (a)
      buttons.push_back({false, a->Name()});
    else
      buttons.push_back({});
  }
  qx::StoreToolBar(buttons, config_->ToolBar);
}

// --- Timer and window commands

void TQxMainForm::AutoSave() {
  // Not before start-up has finished: the files may not all be in place yet.
  if (!started_) return;
  // The editor's text goes into the memo first, so that SaveModified sees it.
  editWindow_->SaveMemo();
  SaveModified(qx::TSaveCause::kAutomatic);
}

void TQxMainForm::ExitProgram() {
  if (FileNameEditing()) return;
  // flags_ is set to closing alone, dropping any flag set before, ahead of Close.
  flags_ = qx::flagClosing;
  Close();
}

void TQxMainForm::HideToTray() {
  if (FileNameEditing()) return;
  // Saves like AutoSave, then marks the window as going to the tray before Close.
  editWindow_->SaveMemo();
  SaveModified(qx::TSaveCause::kAutomatic);
  flags_ |= qx::flagInTray;
  Close();
}

void TQxMainForm::ToggleFileListView() {
  // Reads the action's checked state and makes the file pane, its splitter and the setting follow
  // it.
  const bool show = ActionOf(cmdToggleFileListView)->Checked();
  filePane_.SetVisible(show);
  splitter1_.SetVisible(show);
  config_->ShowFileListView = show;
}

void TQxMainForm::ToggleMainToolBar() {
  const bool show = ActionOf(cmdToggleMainToolBar)->Checked();
  toolBar_.SetVisible(show);
  config_->ShowMainToolBar = show;
}

void TQxMainForm::ToggleEditorDocking() {
  const bool dock = ActionOf(cmdToggleEditorDocking)->Checked();
  if (dock)
    DockEditor();
  else
    FloatEditor();
  config_->EditorDocking = dock;
}

void TQxMainForm::ToggleAlwaysOnTop() {
  // The new state comes from the window itself, and the check mark is set here to match it.
  const bool top = !TopMost();
  SetTopMost(top);
  ActionOf(cmdToggleAlwaysOnTop)->SetChecked(top);
}

void TQxMainForm::SetWrapMode(uint8_t mode) {
  config_->WrapMode = mode;
  // The edit window reads the new mode from config_, so the setting is stored first.
  editWindow_->ApplyWrapMode();
}

void TQxMainForm::FocusEditor() {
  // With no memo selected nothing happens; otherwise the memo is loaded, its window shown and its
  // editor focused.
  qx::TMemoItem* memo = SelectedMemo();
  if (!memo) return;
  editWindow_->SetMemo(memo);
  editWindow_->Form().Show();
  editWindow_->FocusEditor(false);
}

void TQxMainForm::OpenHelpFile() {
  const std::string folder = ProgramFolder();
  const std::string path = folder + qx::kHelpFileName;
  // A missing help file and a failed open get different messages: the second argument tells which
  // happened.
  if (!qx::FileExists(path)) {
    ui::ShowErrorMessage(qx::HelpFileFailureMessage(folder, false));
    return;
  }
  const std::wstring file = ui::ToWide(path);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;  // the failure is told below, in the program's words
  info.hwnd = Handle();
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) ui::ShowErrorMessage(qx::HelpFileFailureMessage(folder, true));
}

}  // namespace app
