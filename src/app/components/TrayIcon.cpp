/*
 * Drives a notification-area icon through Shell_NotifyIconW, with every icon of the process
 * registered by id in one list that a single hidden window serves. Every operation goes through
 * Send, which builds the shell's record for the shell version found. Add retries after a time-out,
 * Require turns a refusal into ENotifyIconError, and SetVisible prefers hiding by state to
 * deleting. The shared window routes each report to its icon's Reported by the id in wParam, and
 * adds every icon again when the taskbar is recreated. The window is made with the first icon and
 * destroyed with the last.
 */
#include "app/components/TrayIcon.h"

#include <shellapi.h>
#include <versionhelpers.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/core/ProgramIds.h"
#include "app/core/ProgramPictures.h"
#include "memo-store/win/SharedFuncsWin.h"
#include "rtl/Cp932.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/WinText.h"

namespace app {

namespace {

constexpr const char* kAddFailed = "タスクトレイにアイコンを登録できません。";
constexpr const char* kBalloonFailed =
    "タスクトレイアイコンのバルーンメッセージ表示が切り替えられません。";
constexpr const char* kStateFailed = "タスクトレイアイコンの表示が切り替えられません。";
constexpr size_t kMaxIcons = 100;
// Limits in bytes of the program's multibyte text, counted before widening.
constexpr size_t kTipBytes = 63, kBalloonTitleBytes = 63, kBalloonTextBytes = 255;
// The shell shows no balloon for an empty text.
constexpr const char* kEmptyBalloonText = " ";

// The major version of the shell (shell32.dll): from 5 on it keeps hidden icons registered and
// shows balloons.
int ShellMajorVersion() {
  // Computed on the first call only. It is 0 when the system folder or the file version cannot be
  // read, which Send then treats as an old shell.
  static const int major = [] {
    wchar_t folder[MAX_PATH] = {};
    UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    uint16_t v[4] = {};
    if (n == 0 || n >= MAX_PATH ||
        !qx::GetFileVersion(ui::FromWide(std::wstring(folder, n) + L"\\shell32.dll"), v[0], v[1],
                            v[2], v[3]))
      return 0;
    return static_cast<int>(v[0]);
  }();
  return major;
}

// text cut to maxBytes on a character boundary, into a fixed field of the shell's record.
template <size_t N>
void CopyCut(wchar_t (&field)[N], const std::string& text, size_t maxBytes) {
  // The cut is made in bytes before widening, so the byte limit holds for double-byte text. The
  // wide copy is also capped at N-1, so the terminator always fits.
  std::wstring wide = ui::ToWide(text.substr(0, qx::CharBoundaryBefore(text, maxBytes)));
  size_t n = std::min(wide.size(), N - 1);
  std::copy_n(wide.data(), n, field);
  field[n] = L'\0';
}

}  // namespace

// The one hidden window of the process that the shell reports every icon's mouse and balloon
// messages to. Top-level (not message-only), so that it hears the taskbar's "TaskbarCreated"
// broadcast and adds the icons again.
class TTrayIconWindow : public ui::TWinControl {
 public:
  // RegisterWindowMessageW answers 0 on failure, and WndProc checks for that before comparing.
  TTrayIconWindow() : taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    ui::TCreateParams p;
    p.ClassName = L"TQxTrayIconWindow";
    p.Style = WS_POPUP;
    CreateHandle(std::move(p));
  }
  ~TTrayIconWindow() override { DestroyHandle(); }

  static std::vector<std::pair<UINT, TTrayIcon*>>& Icons() {
    // Pairs of id and icon in creation order. Ids rise along the list, because each new id is the
    // last one plus 1. Example: ids 1, 2, 3; destroying 2 leaves 1, 3, and the next icon gets 4.
    static std::vector<std::pair<UINT, TTrayIcon*>> icons;
    return icons;
  }
  static std::unique_ptr<TTrayIconWindow>& Instance() {
    // Made by the first TTrayIcon and reset by the destructor of the last, so Window() has a
    // window while any icon exists.
    static std::unique_ptr<TTrayIconWindow> window;
    return window;
  }

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // wParam carries the uID given in Send, and lParam carries the mouse or balloon message.
    if (msg == qx::ids::kMsgTrayIcon) {
      for (const auto& [id, icon] : Icons()) {
        if (id == wParam) {
          icon->Reported(static_cast<UINT>(lParam));
          break;
        }
      }
      return 0;
    }
    if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
      // The loop runs over a copy, so a change to the registry during the calls cannot disturb it.
      std::vector<std::pair<UINT, TTrayIcon*>> icons = Icons();
      for (const auto& entry : icons) entry.second->Recreate();
      return 0;
    }
    return TWinControl::WndProc(msg, wParam, lParam);
  }

 private:
  UINT taskbarCreated_;
};

TTrayIcon::TTrayIcon(ui::TForm* owner) : owner_(owner) {
  auto& icons = TTrayIconWindow::Icons();
  // Checked before anything is created, so a refused icon leaves no entry and no window behind.
  if (icons.size() >= kMaxIcons) throw ENotifyIconError(kAddFailed);
  auto& window = TTrayIconWindow::Instance();
  if (!window) window = std::make_unique<TTrayIconWindow>();
  id_ = icons.empty() ? 1 : icons.back().first + 1;
  icons.emplace_back(id_, this);
  clickTimer_.OnTimer = [this](ui::TTimer&) { ClickTimeUp(); };
}

TTrayIcon::~TTrayIcon() {
  if (added_) Send(TOp::Delete);
  auto& icons = TTrayIconWindow::Icons();
  icons.erase(std::remove_if(icons.begin(), icons.end(),
                             [this](const auto& entry) { return entry.second == this; }),
              icons.end());
  if (icons.empty()) TTrayIconWindow::Instance().reset();
}

HWND TTrayIcon::Window() const {
  return TTrayIconWindow::Instance()->Handle();
}

HICON TTrayIcon::CurrentIcon() const {
  // Fallback order: the icon set on the component, the owner's small window icon, the owner's
  // class icon, the program's main icon, and then the system's application icon.
  if (icon_) return icon_;
  if (owner_ && owner_->HandleAllocated()) {
    HWND form = owner_->Handle();
    if (auto icon = reinterpret_cast<HICON>(SendMessageW(form, WM_GETICON, ICON_SMALL, 0)))
      return icon;
    if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(form, GCLP_HICON))) return icon;
  }
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), qx::res::MainIcon)) return icon;
  return LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
}

bool TTrayIcon::Send(TOp op) {
  const bool newShell = ShellMajorVersion() >= 5;
  NOTIFYICONDATAW data{};
  // Shells before version 5 get the first, smaller record, which has no balloon or state fields.
  data.cbSize = newShell ? NOTIFYICONDATAW_V2_SIZE : NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = Window();
  data.uID = id_;
  data.uCallbackMessage = qx::ids::kMsgTrayIcon;
  // A deleted icon needs no picture (and the owner may be going away).
  if (op != TOp::Delete) data.hIcon = CurrentIcon();
  if (newShell && (op == TOp::ShowBalloon || op == TOp::HideBalloon)) {
    data.uFlags = NIF_INFO | NIF_MESSAGE;
    // Seconds to milliseconds: the default 10 gives 10000.
    data.uTimeout = static_cast<UINT>(balloonTimeout_) * 1000;
    if (op == TOp::ShowBalloon) {
      CopyCut(data.szInfoTitle, balloonTitle_, kBalloonTitleBytes);
      CopyCut(data.szInfo, balloonText_.empty() ? kEmptyBalloonText : balloonText_,
              kBalloonTextBytes);
      data.dwInfoFlags = static_cast<DWORD>(balloonIcon_);
    }
  } else if (!newShell || (op != TOp::ShowIcon && op != TOp::HideIcon)) {
    CopyCut(data.szTip, tip_, kTipBytes);
    // NIF_TIP is set only when the cut tip is not empty.
    data.uFlags = NIF_MESSAGE | NIF_ICON | (data.szTip[0] ? NIF_TIP : 0);
  } else {
    data.uFlags = NIF_STATE;
    data.dwState = op == TOp::HideIcon ? NIS_HIDDEN : 0;
    // The mask covers NIS_SHAREDICON while the state leaves it 0, so the shared flag is always
    // cleared.
    data.dwStateMask = NIS_HIDDEN | NIS_SHAREDICON;
  }
  // Add maps to NIM_ADD and Delete to NIM_DELETE. Every other operation, including balloons and
  // state, is NIM_MODIFY.
  DWORD message = op == TOp::Add ? NIM_ADD : op == TOp::Delete ? NIM_DELETE : NIM_MODIFY;
  return Shell_NotifyIconW(message, &data) != FALSE;
}

bool TTrayIcon::Add() {
  if (Send(TOp::Add)) return added_ = true;
  // A busy taskbar answers with a time-out although the icon may have arrived after all.
  if (IsWindowsXPOrGreater() && GetLastError() == ERROR_TIMEOUT) {
    // Up to five waits of 100 ms. The first retry modifies, which succeeds if the timed-out add
    // arrived after all, and the later ones add again. added_ is set only on success.
    for (int attempt = 0; attempt < 5; ++attempt) {
      Sleep(100);
      if (Send(attempt == 0 ? TOp::Modify : TOp::Add)) return added_ = true;
    }
  }
  return false;
}

void TTrayIcon::Require(TOp op, const char* message) {
  if (!Send(op)) throw ENotifyIconError(message);
}

void TTrayIcon::SetIcon(HICON icon) {
  icon_ = icon;
  // Before the icon is added, the new icon is only stored, and the next Add sends it.
  if (added_) Require(TOp::Modify, kAddFailed);
}

void TTrayIcon::SetTipHelp(std::string tip) {
  // An equal tip sends nothing to the shell.
  if (tip == tip_) return;
  tip_ = std::move(tip);
  if (added_) Require(TOp::Modify, kAddFailed);
}

bool TTrayIcon::SetVisible(bool value) {
  const bool newShell = ShellMajorVersion() >= 5;
  if (!value) {
    visible_ = false;
    // Hidden by state it stays registered; where that is refused it goes. A shell that takes
    // neither shows it still, and the owner hears so.
    if (added_ && !(newShell && Send(TOp::HideIcon))) {
      // If the delete is refused too, added_ stays true and false is answered. visible_ is already
      // false either way.
      if (!Send(TOp::Delete)) return false;
      added_ = false;
    }
    return true;
  }
  visible_ = true;
  // On an old shell a hidden icon was deleted, so added_ is false here and the icon is added again
  // below.
  if (added_ && newShell && Send(TOp::ShowIcon)) return true;
  // Not added yet, or lost with the taskbar.
  if (added_) {
    Send(TOp::Delete);
    added_ = false;
  }
  return Add();
}

bool TTrayIcon::Recreate() {
  Send(TOp::Delete);
  added_ = false;
  // An icon that is not meant to be visible counts as recreated once it is deleted.
  return !visible_ || Add();
}

void TTrayIcon::SetEnabled(bool value) {
  enabled_ = value;
  if (!value) {
    clickPending_ = false;
    // Stopping the timer means no OnClick fires after the component is turned off.
    clickTimer_.SetEnabled(false);
  }
}

ui::TPopupMenu* TTrayIcon::LBPopupMenu() const {
  // A menu that has been destroyed is answered as null instead of being used.
  return ui::TMenu::IsAlive(leftMenu_) ? leftMenu_ : nullptr;
}

ui::TPopupMenu* TTrayIcon::RBPopupMenu() const {
  return ui::TMenu::IsAlive(rightMenu_) ? rightMenu_ : nullptr;
}

void TTrayIcon::ShowBalloon() {
  // Making the icon visible is tried first, because a balloon needs an icon on the taskbar.
  if (!visible_ && !SetVisible(true)) throw ENotifyIconError(kBalloonFailed);
  Require(TOp::ShowBalloon, kBalloonFailed);
}

void TTrayIcon::HideBalloon() {
  // A hidden icon has no balloon showing, so nothing is sent.
  if (visible_) Require(TOp::HideBalloon, kBalloonFailed);
}

void TTrayIcon::Reported(UINT message) {
  if (!enabled_) return;
  POINT at{};
  // The report carries only the message, so the position and the shift state are read at the time
  // of the report.
  GetCursorPos(&at);
  const ui::TShiftState shift = ui::KeyboardShiftState();
  switch (message) {
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(*this, shift, at.x, at.y);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      const bool left = message == WM_LBUTTONDOWN;
      ui::TPopupMenu* menu = left ? LBPopupMenu() : RBPopupMenu();
      if (menu && autoPopup_) {
        PopupMenu(*menu, at);
      } else if (OnMouseDown) {
        OnMouseDown(*this, left ? ui::TMouseButton::mbLeft : ui::TMouseButton::mbRight, shift, at.x,
                    at.y);
      }
      break;
    }
    case WM_MBUTTONDOWN:
      if (OnMouseDown) OnMouseDown(*this, ui::TMouseButton::mbMiddle, shift, at.x, at.y);
      break;
    case WM_LBUTTONUP:
      ActivateOnMouseUp();
      if (OnMouseUp) {
        OnMouseUp(*this, ui::TMouseButton::mbLeft, shift, at.x, at.y);
      } else if (OnClick) {
        if (clickPending_) {
          clickPending_ = false;
        } else {
          // Told from a double click only once the double-click time has passed.
          clickPending_ = true;
          clickTimer_.SetEnabled(false);
          // Example: with a 500 ms double-click time the timer waits 550 ms. A lone click fires
          // OnClick when it runs out. In a double click the second release finds clickPending_ set
          // and clears it, so the timer ends with nothing to fire.
          clickTimer_.SetInterval(GetDoubleClickTime() + 50);
          clickTimer_.SetEnabled(true);
        }
      }
      break;
    case WM_LBUTTONDBLCLK:
      // The release that follows clears it, so the first click's OnClick does not fire.
      clickPending_ = true;
      if (OnDblClick) OnDblClick(*this);
      break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      ActivateOnMouseUp();
      if (OnMouseUp)
        OnMouseUp(*this,
                  message == WM_RBUTTONUP ? ui::TMouseButton::mbRight : ui::TMouseButton::mbMiddle,
                  shift, at.x, at.y);
      break;
    case NIN_BALLOONSHOW:
      if (OnBalloonShow) OnBalloonShow(*this);
      break;
    case NIN_BALLOONHIDE:
      if (OnBalloonHide) OnBalloonHide(*this);
      break;
    case NIN_BALLOONTIMEOUT:
      if (OnBalloonTimeout) OnBalloonTimeout(*this);
      break;
    case NIN_BALLOONUSERCLICK:
      if (OnBalloonClick) OnBalloonClick(*this);
      break;
    default:
      break;
  }
}

void TTrayIcon::PopupMenu(ui::TPopupMenu& menu, POINT at) {
  if (owner_ && owner_->HandleAllocated()) {
    // The owner is brought to the foreground before the menu pops up, the usual condition for a
    // notification-area menu to close when the user clicks elsewhere. ProcessMessages lets that
    // activation be handled first.
    SetForegroundWindow(owner_->Handle());
    ui::TApplication::Instance().ProcessMessages();
    menu.SetOwnerWindow(owner_->Handle());
  } else {
    // Without an owner window, the shared hidden window owns the menu.
    menu.SetOwnerWindow(Window());
  }
  menu.Popup(at.x, at.y);
}

void TTrayIcon::ActivateOnMouseUp() {
  if (!activateOnUp_) return;
  if (ui::TForm* form = ui::TApplication::Instance().ActiveForm())
    SetForegroundWindow(form->Handle());
}

void TTrayIcon::ClickTimeUp() {
  // The timer is used once per click, so it stops itself before anything else runs.
  clickTimer_.SetEnabled(false);
  if (!clickPending_) return;
  clickPending_ = false;
  if (OnClick) OnClick(*this);
}

}  // namespace app
