// The edit window's links: the status text and the image pop-up of the link under the mouse, a
// click opening it, files dropped on the editor (linked where they are, or copied into the data
// folder's "files" folder first), links to files chosen in a dialog, the link commands and the
// shell's menu of a linked file.
//
// What the links promise:
// - A click or the open-link command hands the shell only web links and file links that name a
//   path; any other "scheme:" text does nothing.
// - Drops are taken only while a memo is shown. A name without a CP932 form is refused with a
//   message (it would be a "?" path).
// - The links to copies go in at once; the copies follow from a queue worked off every 200 ms.
//   Each copy goes into its own folder (made with its parents); one that keeps failing is given
//   up with a message naming both files, and what is still pending when the window goes is
//   tried once more and reported when it fails.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "app/TableActions.h"
#include "app/components/DRPCOMEX.h"
#include "app/core/ActionTable.h"
#include "app/core/ProgramIds.h"
#include "app/core/edit/LinkText.h"
#include "app/edit/EditFrm.h"
#include "app/edit/EditorPopupFrm.h"
#include "editor/win/hOledd.h"
#include "memo-store/MemoFile.h"
#include "memo-store/MemoItem.h"
#include "memo-store/settings/Cfg.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Clipboard.h"
#include "ui/Cursors.h"
#include "ui/Dialogs.h"
#include "ui/WinText.h"

namespace app {

namespace ids = qx::ids;

namespace {

constexpr uint32_t kCopyInterval = 200;
constexpr uint32_t kLinkLeaveInterval = 100;

class TWinFileAccess final : public qx::TLocalFileAccess {
 public:
  std::string ExpandLongPath(const std::string& path) override { return qx::ExpandLongPath(path); }
};

class TDropDialogs final : public qx::IDropDialogs {
 public:
  bool Confirm(const std::string& question) override {
    return ui::MessageDlg(question, ui::TMsgDlgType::mtConfirmation, true) ==
           ui::TModalResult::mrYes;
  }
  void ShowError(const std::string& message) override { ui::ShowErrorMessage(message); }
};

// The pop-up as the edit window makes it: placed from the main window's corner, hidden by the
// editor's row height, giving the focus back to the main window.
class TLinkPopup final : public ILinkPopup, private IEditorPopupHost {
 public:
  TLinkPopup(TEditForm& owner, IEditWindowHost& host, qx::TConfig& config)
      : owner_(owner), host_(host), popup_(*this, config) {
    popup_.Create(&owner);
  }
  void ShowPopup(const std::string& fileName, bool mouseMode) override {
    popup_.ShowPopup(fileName, mouseMode);
  }
  void HidePopup() override { popup_.HidePopup(); }

 private:
  POINT MainWindowTopLeft() override {
    const TMainWindowPlaces places = host_.MainWindowPlaces();
    return {places.Left, places.Top};
  }
  int EditorRowHeight() override { return owner_.EditorModel().RowHeight(); }
  void FocusMainWindow() override {
    const HWND main = owner_.Handle() ? GetAncestor(owner_.Handle(), GA_ROOTOWNER) : nullptr;
    if (main) SetForegroundWindow(main);
  }

  TEditForm& owner_;
  IEditWindowHost& host_;
  TEditorPopup popup_;
};

void ShellOpen(const qx::TShellOpen& open, HWND window) {
  const std::wstring file = ui::ToWide(open.File);
  const std::wstring parameters = ui::ToWide(open.Parameters);
  ShellExecuteW(window, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                nullptr, SW_SHOWNORMAL);
}

HWND MainWindowHandle() {
  ui::TForm* main = ui::TApplication::Instance().MainForm();
  return main ? main->Handle() : nullptr;
}

std::vector<qx::TDroppedName> NamesOf(const std::vector<std::u16string>& wide) {
  std::vector<qx::TDroppedName> names;
  names.reserve(wide.size());
  for (const std::u16string& w : wide) names.push_back(qx::DroppedName(w));
  return names;
}

}  // namespace

void TEditForm::CreateLinks() {
  files_ = std::make_unique<TWinFileAccess>();
  dropDialogs_ = std::make_unique<TDropDialogs>();
  copyQueue_ = std::make_unique<qx::TDropCopyQueue>(*files_);
  copyTimer_.SetInterval(kCopyInterval);
  copyTimer_.OnTimer = [this](ui::TTimer&) { CopyTimerTick(); };
  // The editor tells of leaving a link only on its own mouse moves: a pointer that goes from a
  // link straight out of the editor would leave the hand cursor over every window of the
  // program, and the link's text in the status bar.
  linkLeaveTimer_.SetInterval(kLinkLeaveInterval);
  linkLeaveTimer_.OnTimer = [this](ui::TTimer&) {
    POINT p{};
    if (GetCursorPos(&p) && WindowFromPoint(p) == editor_.Handle()) return;
    EndLinkHover();
  };

  AddActionList(linkActions_);
  // Made with the window, so that the settings dialog finds the window's commands first, as the
  // category list's order has them.
  CreateDropMenu();

  if (!PopupFactory) {
    PopupFactory = [this](TEditForm& owner) -> std::unique_ptr<ILinkPopup> {
      return std::make_unique<TLinkPopup>(owner, host_, config_);
    };
  }

  qx::editor::TZvEditorModel& model = EditorModel();
  model.OnUrlEnter = [this](qx::editor::TZvEditorModel&, const std::string& url) {
    UrlEntered(url);
  };
  model.OnUrlExit = [this](qx::editor::TZvEditorModel&) { UrlExited(); };
  model.OnUrlClick = [this](qx::editor::TZvEditorModel&, const std::string& url,
                            bool textSelected) { UrlClicked(url, textSelected); };
  editor_.OnDropFiles = [this](qx::editor::TOleddEditor&, HDROP drop, DWORD,
                               qx::editor::TPoint point) {
    FilesDropped(drop, {point.X, point.Y});
  };
  editor_.OnContextPopup = [this](ui::TWinControl&, POINT pos, bool& handled) {
    if (!FileLinkMenu(pos)) ShowEditorMenu(pos);
    handled = true;
  };
}

qx::TDropContext TEditForm::DropContext() const {
  qx::TDropContext c;
  c.DataPath = host_.DataPath();
  c.RelativeLinkPath = config_.RelativeLinkPath;
  c.IndividualDirForLinkedFile = config_.IndividualDirForLinkedFile;
  if (memo_ && memo_->Owner()) c.MemoFileName = memo_->Owner()->FileName;
  c.Now = qx::Now();
  return c;
}

// ---- the link under the mouse ---------------------------------------------------------------

void TEditForm::ShowLinkStatus(const std::string& text) {
  if (Docked())
    host_.UpdateStatusBar(0, text);
  else
    statusBar_.SetSimpleText(text);
}

void TEditForm::UrlEntered(const std::string& url) {
  ui::SetScreenCursor(ui::crHandPoint);
  ShowLinkStatus(url);
  qx::THoverPopupRules rules;
  rules.PopupLink = config_.PopupLink;
  rules.PopupWhenAppActive = config_.PopupWhenAppActive;
  rules.AppActive = ui::TApplication::Instance().Active();
  rules.SelectionEmpty = EditorModel().GetSelLength() == 0;
  if (const auto file = qx::HoverPopupFile(url, rules, host_.DataPath())) ShowPopup(*file, true);
  hoverUrl_ = url;
  linkLeaveTimer_.SetEnabled(true);
}

void TEditForm::UrlExited() {
  linkLeaveTimer_.SetEnabled(false);
  ui::SetScreenCursor(ui::crDefault);
  ShowLinkStatus("");
  if (config_.PopupLink && popup_ && popupMouseMode_) popup_->HidePopup();
  hoverUrl_.clear();
}

void TEditForm::EndLinkHover() {
  // Far outside the text: the editor reports the link left, when it had one.
  EditorModel().TrackLink({-32000, -32000});
  if (!hoverUrl_.empty()) UrlExited();
}

void TEditForm::UrlClicked(const std::string& url, bool textSelected) {
  if (textSelected) return;
  if (const auto open = qx::LinkClickAction(url, config_.WebBrowserPath, host_.DataPath()))
    ShellOpen(*open, MainWindowHandle());
}

// ---- the link commands ----------------------------------------------------------------------

void TEditForm::OpenLinkAtCaret() {
  const qx::editor::TTokenAt token =
      EditorModel().TokenAtPos(EditorModel().CaretPos(), true, false);
  if (const auto open =
          qx::LinkAtCaretAction(qx::LinkKindOfToken(token.Kind), token.Token, host_.DataPath()))
    ShellOpen(*open, MainWindowHandle());
}

void TEditForm::CopyUrl() {
  if (const auto text = qx::CopyUrlText(CommandUrl())) {
    ui::TClipboard clipboard;
    if (clipboard.Empty()) clipboard.SetText(*text);
  }
}

void TEditForm::InsertLinkTo() {
  if (!memo_) return;
  ui::TOpenDialog dialog;
  dialog.Title = "リンクの挿入";
  dialog.Filter = "*.* (すべてのファイル)|*.*";
  dialog.MultiSelect = true;
  dialog.InitialDir = config_.LastLinkDir.empty() ? host_.DataPath() : config_.LastLinkDir;
  if (!dialog.Execute(Handle())) return;
  const std::vector<qx::TDroppedName> names = NamesOf(dialog.WideFiles);
  InsertLinkText(qx::InsertLinksText(names, DropContext(), false, *files_, *dropDialogs_));
  if (!names.empty() && names.front().Representable)
    config_.LastLinkDir = qx::ExtractFileDir(names.front().Name);
}

void TEditForm::InsertLinkText(const std::string& text) {
  if (text.empty() || !memo_) return;
  EditorModel().SetSelText(text);
  BringToForeground();
}

// ---- dropped files --------------------------------------------------------------------------

void TEditForm::FilesDropped(HDROP drop, POINT point) {
  // Without a memo the link would go into a text nobody keeps; a memo held for the external
  // editor's result takes none either, and nothing is copied for it.
  if (!MayChangeMemo()) return;
  dropList_ = NamesOf(qx::editor::DropFilesToWide(drop));
  qx::editor::TZvEditorModel& model = EditorModel();
  model.CleanSelection();
  // Where the caret followed the drag, as a click there puts it: below the text, on the row
  // after the last line.
  model.CaretToMouse({point.x, point.y});
  if (qx::DropInsertsDirectly(dropList_)) {
    InsertDroppedLinks();
    return;
  }
  // The menu waits until the drop is over, so the program the files came from is not held
  // while the user chooses.
  POINT screen = point;
  ClientToScreen(editor_.Handle(), &screen);
  const std::weak_ptr<bool> alive = alive_;
  ui::TApplication::Instance().Post([this, alive, screen] {
    if (!alive.expired()) ShowDropMenu(screen);
  });
}

void TEditForm::CreateDropMenu() {
  for (const qx::TActionInfo& info : qx::ActionTable()) {
    if (info.Owner != qx::TActionOwner::kEditWindow) continue;
    auto a = NewTableAction(info);
    const uint16_t command = info.CommandId;
    a->OnExecute = [this, command](ui::TAction&) {
      if (command == ids::cmdInsertLink)
        InsertDroppedLinks();
      else
        CopyAndInsertLinks(command == ids::cmdCopyAndInsertLinkRename);
    };
    dropMenu_.Items().AddAction(*a);
    linkActions_.Add(std::move(a));
  }
}

void TEditForm::ShowDropMenu(POINT screen) {
  if (!memo_ || dropList_.empty()) return;
  dropMenu_.SetPopupComponent(&editor_);
  dropMenu_.Popup(screen.x, screen.y);
}

void TEditForm::InsertDroppedLinks() {
  const std::vector<qx::TDroppedName> names = std::move(dropList_);
  dropList_.clear();
  InsertLinkText(qx::InsertLinksText(names, DropContext(), true, *files_, *dropDialogs_));
}

void TEditForm::CopyAndInsertLinks(bool rename) {
  if (dropList_.empty() || !memo_) return;
  const std::vector<qx::TDroppedName> names = std::move(dropList_);
  dropList_.clear();
  const std::string text =
      qx::CopyAndInsertLinksText(names, rename, DropContext(), *files_, *copyQueue_, *dropDialogs_);
  InsertLinkText(text);
  if (!copyQueue_->Empty()) copyTimer_.SetEnabled(true);
}

void TEditForm::CopyTimerTick() {
  const std::vector<std::string> failed = copyQueue_->Tick();
  if (copyQueue_->Empty()) copyTimer_.SetEnabled(false);
  ReportCopyFailures(failed);
}

void TEditForm::ReportCopyFailures(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) dropDialogs_->ShowError(m);
}

void TEditForm::FlushCopies() {
  if (!copyQueue_ || copyQueue_->Empty()) return;
  copyTimer_.SetEnabled(false);
  ReportCopyFailures(copyQueue_->Flush());
}

// ---- the editor's menu ----------------------------------------------------------------------

void TEditForm::ShowEditorMenu(POINT client) {
  // The menu comes up over the link and the pointer goes to it, which ends the hover: its
  // commands act on the link the menu was opened over.
  struct TMenuScope {
    std::optional<std::string>& url;
    std::weak_ptr<bool> alive;
    ~TMenuScope() {
      if (!alive.expired()) url.reset();
    }
  } scope{menuUrl_, alive_};
  menuUrl_ = hoverUrl_;
  POINT screen = client.x < 0 ? POINT{0, 0} : client;
  ClientToScreen(editor_.Handle(), &screen);
  editorMenu_.SetPopupComponent(&editor_);
  editorMenu_.Popup(screen.x, screen.y);
}

// ---- the shell's menu of a linked file ------------------------------------------------------

bool TEditForm::FileLinkMenu(POINT client) {
  if (!config_.FileContextMenu || client.x < 0 || EditorModel().GetSelLength() != 0) return false;
  const qx::editor::TTokenAt token = EditorModel().TokenAtPos({client.x, client.y}, true, false);
  if (qx::LinkKindOfToken(token.Kind) != qx::TLinkKind::LocalFile) return false;
  const auto file = qx::FileLinkTarget(token.Token, host_.DataPath());
  if (!file) return false;
  TContextMenuEx menu;
  menu.PopupForFile(editor_.Handle(), *file, client.x, client.y);
  return true;
}

}  // namespace app
