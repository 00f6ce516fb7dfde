/*
 * Drives a top-level window through its life. CreateForm builds the window from the border style
 * and position, and WM_SHOWWINDOW raises OnShow and OnHide. Closing runs CloseQuery, then OnClose,
 * then an action that hides the form, minimises it, frees it through a posted message, or ends the
 * program for the main form. ShowModal disables the thread's other windows and pumps messages
 * until a modal result is set, which CloseModal may veto. Commands are looked up in action lists,
 * then in menus, and per-message handlers take precedence over every built-in case.
 */
#include "ui/Form.h"

#include <algorithm>

#include "rtl/SysUtils.h"
#include "ui/Application.h"
#include "ui/Hints.h"
#include "ui/Menus.h"
#include "ui/WinText.h"
#include "ui/core/Actions.h"

namespace ui {

namespace {

// Posted by Release, so the window is destroyed only after the handlers on the stack have
// returned.
constexpr UINT kReleaseForm = WM_APP + 0x3F01;

bool ListAlive(const TActionList* list) {
  // The form keeps raw pointers to its action lists; a list no longer in the registry has been
  // destroyed and is skipped.
  const auto& all = TActionList::All();
  return std::find(all.begin(), all.end(), list) != all.end();
}

struct DisabledWindows {
  HWND except;
  std::vector<HWND> windows;
};

// Called for each top-level window of the thread. The visible, enabled ones other than the modal
// form are disabled and remembered, so that only they are enabled again afterwards.
BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM lParam) {
  return GuardedCallback<BOOL>(TRUE, [&] {
    auto* d = reinterpret_cast<DisabledWindows*>(lParam);
    if (hwnd != d->except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
      EnableWindow(hwnd, FALSE);
      d->windows.push_back(hwnd);
    }
    return TRUE;
  });
}

}  // namespace

TForm::TForm(std::string className) : className_(std::move(className)) {
  // A form starts hidden until it is shown.
  visible_ = false;
}

TForm::~TForm() {
  TApplication& app = TApplication::Instance();
  // The application must not keep pointing at a destroyed main form.
  if (app.MainForm() == this) app.SetMainForm(nullptr);
  // Windows would destroy the menu with the window; it belongs to its own object.
  if (hwnd_ && TMenu::IsAlive(menu_)) ::SetMenu(hwnd_, nullptr);
  DestroyHandle();
}

// --- Creation

DWORD TForm::FrameStyle() const {
  // bsSingle and bsSizeable give overlapped windows and the other styles give popups; bsDialog and
  // bsToolWindow share a style and differ only in their extended style.
  switch (borderStyle_) {
    case TBorderStyle::bsNone:
      return WS_POPUP;
    case TBorderStyle::bsSingle:
      return WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    case TBorderStyle::bsDialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case TBorderStyle::bsToolWindow:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case TBorderStyle::bsSizeToolWin:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    case TBorderStyle::bsSizeable:
    default:
      return WS_OVERLAPPEDWINDOW;
  }
}

DWORD TForm::FrameExStyle() const {
  switch (borderStyle_) {
    case TBorderStyle::bsDialog:
      return WS_EX_DLGMODALFRAME;
    case TBorderStyle::bsToolWindow:
    case TBorderStyle::bsSizeToolWin:
      return WS_EX_TOOLWINDOW;
    default:
      return 0;
  }
}

void TForm::SetBorderStyle(TBorderStyle value) {
  borderStyle_ = value;
  // Only the field changes when there is no window yet or the form is docked.
  if (!hwnd_ || docked_) return;
  constexpr DWORD kFrameBits = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                               WS_MAXIMIZEBOX | WS_BORDER | WS_DLGFRAME;
  constexpr DWORD kFrameExBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
  const DWORD style = GetWindowLongW(hwnd_, GWL_STYLE);
  const DWORD exStyle = GetWindowLongW(hwnd_, GWL_EXSTYLE);
  // Every frame bit is cleared before the new ones go in, so switching from bsSizeable to bsDialog
  // drops the thick frame and the minimise and maximise boxes.
  SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>((style & ~kFrameBits) | FrameStyle()));
  SetWindowLongW(hwnd_, GWL_EXSTYLE, static_cast<LONG>((exStyle & ~kFrameExBits) | FrameExStyle()));
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::SetOwnerForm(TWinControl* owner) {
  owner_ = owner ? owner->Handle() : nullptr;
  // For a top-level window, GWLP_HWNDPARENT sets the owner, which keeps the form above it and
  // hides the form with it when the owner is minimised.
  if (hwnd_ && !docked_)
    SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
}

void TForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = ToWide(className_);
  // The style is replaced rather than added to, and a form that is not enabled is created
  // disabled.
  p.Style = FrameStyle() | WS_CLIPCHILDREN | (enabled_ ? 0 : WS_DISABLED);
  p.ExStyle = FrameExStyle() | WS_EX_CONTROLPARENT;
  p.ClassBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  p.Icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  p.Parent = owner_;
  p.Id = 0;
  const int w = bounds_.Width(), h = bounds_.Height();
  // The screen rectangle is the fallback when the work area cannot be read.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // poOwnerFormCenter centres on the owner's window rectangle, or on the work area when there is
  // no owner. For example, a 400 by 300 form in a work area from 0,0 to 1920,1040 gets x = (1920 -
  // 400) / 2 = 760 and y = (1040 - 300) / 2 = 370.
  switch (position_) {
    case TPosition::poDefault:
      p.DefaultPosition = true;
      break;
    case TPosition::poOwnerFormCenter:
      if (owner_) GetWindowRect(owner_, &area);
      [[fallthrough]];
    case TPosition::poScreenCenter: {
      const int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
      p.Bounds = {x, y, x + w, y + h};
      break;
    }
    case TPosition::poDesigned:
      break;
  }
}

void TForm::CreateForm(const std::string& caption, int width, int height) {
  caption_ = caption;
  // Only the size is taken; the stored left and top stay as they are.
  bounds_ = {bounds_.Left, bounds_.Top, bounds_.Left + width, bounds_.Top + height};
  TCreateParams p;
  CreateParams(p);
  CreateHandle(std::move(p));
  // The system may have placed the window itself (poDefault), so the stored bounds are read back.
  bounds_ = BoundsRect();
  // A menu set before the window existed is attached now. OnCreate runs last, once both the window
  // and the menu are in place.
  if (menu_) SetMenu(menu_);
  if (OnCreate) OnCreate(*this);
}

// --- Showing, closing, destroying

void TForm::SetVisible(bool value) {
  // Before the window exists, or while the form is docked, the base class handles visibility.
  if (!hwnd_ || docked_) {
    TWinControl::SetVisible(value);
    return;
  }
  visible_ = value;
  if (value)
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
  else
    ShowWindow(hwnd_, SW_HIDE);
}

void TForm::BringToForeground() {
  // A docked form brings its top-level ancestor to the foreground.
  if (hwnd_) SetForegroundWindow(docked_ ? GetAncestor(hwnd_, GA_ROOT) : hwnd_);
}

void TForm::ShowMessage(WPARAM shown, LPARAM reason) {
  // Shown or hidden with the owner (minimised, restored): no event, as the form itself stays.
  if (reason != 0) return;
  if (!shown) {
    if (OnHide) OnHide(*this);
    return;
  }
  struct FirstShowScope {
    TForm& f;
    // inFirstShow_ is true only during the first OnShow, and the destructor marks the form as
    // shown even when OnShow throws.
    explicit FirstShowScope(TForm& form) : f(form) { f.inFirstShow_ = !f.shownOnce_; }
    ~FirstShowScope() {
      f.shownOnce_ = true;
      f.inFirstShow_ = false;
    }
  } scope(*this);
  if (OnShow) OnShow(*this);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(*this, canClose);
  return canClose;
}

void TForm::Close() {
  if (!hwnd_) return;
  // In a modal loop, closing only sets the result; the loop then calls CloseModal, which asks
  // CloseQuery and OnClose.
  if (modal_) {
    modalResult_ = TModalResult::mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(*this, action);
  if (action == TCloseAction::caNone) return;
  // Closing the main form ends the program whatever action other than caNone was chosen; a
  // reparented form is hidden instead of freed.
  if (IsMainForm() && !reparented_) {
    TApplication::Instance().Terminate(0);
    return;
  }
  if (reparented_ && action == TCloseAction::caFree) action = TCloseAction::caHide;
  switch (action) {
    case TCloseAction::caHide:
      Hide();
      break;
    case TCloseAction::caMinimize:
      ShowWindow(hwnd_, SW_MINIMIZE);
      break;
    case TCloseAction::caFree:
      Release();
      break;
    case TCloseAction::caNone:
      break;
  }
}

void TForm::Release() {
  if (hwnd_) PostMessageW(hwnd_, kReleaseForm, 0, 0);
}

THintWindow* TForm::HintWindow() {
  if (!hwnd_) return nullptr;
  // Made on first request.
  if (!hints_) hints_ = std::make_unique<THintWindow>();
  // Made again after the form's window was made again (the old one went with it).
  hints_->CreateFor(*this);
  return hints_->HandleAllocated() ? hints_.get() : nullptr;
}

void TForm::HandleDestroyed() {
  if (OnDestroy) OnDestroy(*this);
}

bool TForm::IsMainForm() const {
  return TApplication::Instance().MainForm() == this;
}

void TForm::SetMainForm(bool value) {
  TApplication& app = TApplication::Instance();
  if (value)
    app.SetMainForm(this);
  else if (IsMainForm())
    app.SetMainForm(nullptr);
}

// --- Modal

TModalResult TForm::ShowModal() {
  // Only a created, hidden, undocked form that is not already modal can be shown modally.
  if (!hwnd_ || modal_ || Visible() || docked_)
    throw qx::Exception("表示中のウィンドウはモーダルにできません。");
  if (BoxesHeldBack()) return TModalResult::mrCancel;
  TApplication& app = TApplication::Instance();
  HWND owner = owner_;
  // With no owner, the active window becomes the owner so the form stays above it; the form never
  // becomes its own owner.
  if (!owner) {
    owner = GetActiveWindow();
    if (owner == hwnd_) owner = nullptr;
    SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  }
  DisabledWindows disabled{hwnd_, {}};
  EnumThreadWindows(GetCurrentThreadId(), &DisableWindow, reinterpret_cast<LPARAM>(&disabled));
  modal_ = true;
  modalResult_ = TModalResult::mrNone;
  // The application counts nested modal loops.
  ++app.modalDepth_;
  Show();
  SetActiveWindow(hwnd_);
  // One message is handled at a time. After each one, a result set by a button or by Close goes
  // through CloseModal, which may reset it to mrNone and keep the loop going. Termination or a
  // destroyed window ends the loop with mrCancel unless a result was already set.
  while (modalResult_ == TModalResult::mrNone) {
    app.HandleMessage();
    if (app.Terminated() || !hwnd_) {
      if (modalResult_ == TModalResult::mrNone) modalResult_ = TModalResult::mrCancel;
      break;
    }
    if (modalResult_ != TModalResult::mrNone) CloseModal();
  }
  // The other windows first: when this one hides, Windows activates its owner, not another
  // program's window.
  for (HWND h : disabled.windows) {
    if (IsWindow(h)) EnableWindow(h, TRUE);
  }
  if (hwnd_) {
    // Activation goes back to the owner before the form hides, while the form is still the active
    // window.
    if (owner && IsWindow(owner) && GetActiveWindow() == hwnd_) SetActiveWindow(owner);
    ShowWindow(hwnd_, SW_HIDE);
  }
  --app.modalDepth_;
  modal_ = false;
  return modalResult_;
}

void TForm::CloseModal() {
  // If CloseQuery refuses or OnClose chooses caNone, the result is cleared and the modal loop goes
  // on. caFree also posts the destroy message, while hide and minimise just let the loop end and
  // hide the form.
  TCloseAction action = TCloseAction::caNone;
  if (CloseQuery()) {
    action = TCloseAction::caHide;
    if (OnClose) OnClose(*this, action);
  }
  if (action == TCloseAction::caNone)
    modalResult_ = TModalResult::mrNone;
  else if (action == TCloseAction::caFree)
    Release();
}

// --- Actions and menus

void TForm::AddActionList(TActionList& list) {
  // Adding the same list twice keeps one entry.
  if (std::find(actionLists_.begin(), actionLists_.end(), &list) == actionLists_.end())
    actionLists_.push_back(&list);
}

bool TForm::ExecuteShortCut(qx::TShortCut key) {
  // The lists are copied because an action may change the form's lists while they are being
  // walked.
  const std::vector<TActionList*> lists = actionLists_;
  for (TActionList* list : lists) {
    if (ListAlive(list) && list->ExecuteShortCut(key)) return true;
  }
  return false;
}

// The search order is the form's own lists, then any list, then the form's menu, then any menu. An
// action's Execute result is returned, and a clicked menu item counts as handled.
bool TForm::ExecuteCommand(int id) {
  const std::vector<TActionList*> lists = actionLists_;
  for (TActionList* list : lists) {
    if (!ListAlive(list)) continue;
    if (TAction* a = list->FindById(id)) return a->Execute();
  }
  if (TAction* a = TActionList::FindAnyById(id)) return a->Execute();
  TMenuItem* item = TMenu::IsAlive(menu_) ? menu_->FindItem(id) : nullptr;
  if (!item) item = TMenu::FindAnyItem(id);
  if (!item) return false;
  item->Click();
  return true;
}

void TForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
  // The pointer is kept even without a window, and CreateForm attaches the menu later. The menu
  // learns its window before its handle is set and rebuilt.
  if (!hwnd_ || !menu) return;
  menu->window_ = hwnd_;
  ::SetMenu(hwnd_, menu->Handle());
  menu->Rebuild();
}

void TForm::SetMessageHandler(UINT msg,
                              std::function<LRESULT(TForm& sender, WPARAM, LPARAM)> handler) {
  // An empty handler removes the entry for the message.
  if (handler)
    messageHandlers_[msg] = std::move(handler);
  else
    messageHandlers_.erase(msg);
}

UINT TForm::SetRegisteredMessageHandler(
    std::string_view name, std::function<LRESULT(TForm& sender, WPARAM, LPARAM)> handler) {
  const UINT msg = RegisterWindowMessageW(ToWide(name).c_str());
  // RegisterWindowMessageW returns 0 on failure; then no handler is set and 0 is returned.
  if (msg) SetMessageHandler(msg, std::move(handler));
  return msg;
}

// --- The message switch

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A custom handler takes the message before any built-in case, even WM_CLOSE or WM_DESTROY.
  if (auto it = messageHandlers_.find(msg); it != messageHandlers_.end())
    return it->second(*this, wParam, lParam);
  switch (msg) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_COMMAND:
      // Menus and accelerators; notifications of controls are reflected by the base.
      if (lParam == 0 && HIWORD(wParam) <= 1) {
        ExecuteCommand(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_ACTIVATE:
      if (ActivateMessage(wParam)) return 0;
      break;
    case WM_ACTIVATEAPP:
      TApplication::Instance().ActivateApp(wParam != FALSE);
      break;
    case WM_SETFOCUS:
      // Focus given to the form passes on to its active control when that control can take it.
      if (TWinControl* c = ActiveControl(); c && c->FocusIfCan()) return 0;
      break;
    case WM_SHOWWINDOW:
      ShowMessage(wParam, lParam);
      break;
    case WM_WINDOWPOSCHANGED: {
      // The base class handles the move first; ShownWhileActive follows only when this change
      // showed the window.
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      if (const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
          pos && (pos->flags & SWP_SHOWWINDOW))
        ShownWhileActive();
      return result;
    }
    case WM_COPYDATA: {
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      LRESULT answer = 0;
      if (OnCopyData && cds) {
        // The view covers cbData bytes from lpData, or is empty when lpData is null; the handler's
        // answer goes back to the sender.
        const std::string_view data(static_cast<const char*>(cds->lpData),
                                    cds->lpData ? cds->cbData : 0);
        OnCopyData(*this, cds->dwData, data, answer);
      }
      return answer;
    }
    case WM_HOTKEY:
      if (OnHotKey) OnHotKey(*this, static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_QUERYENDSESSION: {
      bool canEnd = true;
      if (OnQueryEndSession) OnQueryEndSession(*this, canEnd);
      // TRUE lets the session end; an OnQueryEndSession handler refuses by setting canEnd to
      // false.
      return canEnd ? TRUE : FALSE;
    }
    case WM_ENDSESSION:
      if (OnEndSession) OnEndSession(*this, wParam != FALSE);
      return 0;
    case WM_DESTROY:
      // Windows destroys the menu of a window with it; ours belongs to its object.
      if (TMenu::IsAlive(menu_)) {
        ::SetMenu(hwnd_, nullptr);
        menu_->window_ = nullptr;
      }
      // When the main form's window goes away, the application is terminated.
      if (IsMainForm()) TApplication::Instance().Terminate(0);
      break;
    case kReleaseForm:
      // The posted release message arrives here, and the window is destroyed outside the handler
      // that asked for it.
      DestroyWindow(hwnd_);
      return 0;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

}  // namespace ui
