#include "ui/DragDrop.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdlib>
#include <map>

#include "ui/Boundary.h"

namespace ui {

TCursor TDragObject::DragCursor(bool accepted, int, int) const {
  if (!accepted) return crNoDrop;
  if (AllowCopy && GetKeyState(VK_CONTROL) < 0) return crCopyDrag;
  return crDrag;
}

// One drag at a time: the mouse is captured by the source, whose messages a subclass of ours
// takes while the drag runs; a keyboard hook of the thread watches for Esc and Ctrl.
class TDragManager {
 public:
  static TDragManager& Instance() {
    static TDragManager manager;
    return manager;
  }

  std::map<HWND, TDragSource*> sources;
  std::map<HWND, TDragTarget*> targets;

  bool Running() const { return source_ != nullptr; }
  void Begin(HWND source, bool immediate);
  void Cancel();
  // The source or target object has gone.
  void Forget(HWND control);

 private:
  static constexpr UINT_PTR kSubclassId = 0x5144;
  static constexpr UINT kRefreshCursor = WM_APP + 0x3F51;
  static LRESULT CALLBACK TrackProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR);
  static LRESULT CALLBACK KeyProc(int code, WPARAM wParam, LPARAM lParam);
  bool Track(UINT msg, WPARAM wParam, LPARAM lParam);
  void Start();
  void Move(POINT screen);
  void Drop(POINT screen);
  void Finish();
  void ShowCursor(POINT screen);
  HWND TargetAt(POINT screen) const;
  TDragTarget* Target(HWND control) const;
  void Leave();

  HWND source_ = nullptr;
  std::unique_ptr<TDragObject> object_;
  // The object of the drag that ended last: a handler that ended the drag may still hold it.
  std::unique_ptr<TDragObject> retired_;
  bool started_ = false;
  POINT start_{};
  HWND target_ = nullptr;
  bool accepted_ = false;
  POINT last_{};
  HHOOK keyHook_ = nullptr;
};

namespace {

POINT ClientPoint(HWND hwnd, POINT screen) {
  ScreenToClient(hwnd, &screen);
  return screen;
}

}  // namespace

void TDragManager::Begin(HWND source, bool immediate) {
  if (Running() || !source) return;
  retired_.reset();
  source_ = source;
  started_ = false;
  target_ = nullptr;
  accepted_ = false;
  // Where the mouse was at the message being handled (the button press), not where it is now:
  // the moves after it may be waiting in the queue already.
  const DWORD at = GetMessagePos();
  start_ = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  last_ = start_;
  SetWindowSubclass(source, &TrackProc, kSubclassId, 0);
  keyHook_ = SetWindowsHookExW(WH_KEYBOARD, &KeyProc, nullptr, GetCurrentThreadId());
  SetCapture(source);
  if (immediate) Start();
}

TDragTarget* TDragManager::Target(HWND control) const {
  auto it = targets.find(control);
  return it == targets.end() ? nullptr : it->second;
}

HWND TDragManager::TargetAt(POINT screen) const {
  // A window inside a target (a list view's header or edit) stands for the target.
  for (HWND h = WindowFromPoint(screen); h && h != GetDesktopWindow();
       h = GetAncestor(h, GA_PARENT)) {
    if (targets.count(h)) return h;
  }
  return nullptr;
}

void TDragManager::Start() {
  TWinControl* control = TWinControl::FromHandle(source_);
  if (!control) {
    Finish();
    return;
  }
  started_ = true;
  auto it = sources.find(source_);
  if (it != sources.end() && it->second->OnStartDrag) it->second->OnStartDrag(*control, object_);
  if (!object_) object_ = std::make_unique<TDragObject>(*control);
  Move(last_);
}

void TDragManager::ShowCursor(POINT screen) {
  if (object_) SetCursor(CursorHandle(object_->DragCursor(accepted_, screen.x, screen.y)));
}

void TDragManager::Leave() {
  TDragTarget* t = Target(target_);
  TWinControl* control = TWinControl::FromHandle(target_);
  if (t && control && t->OnDragOver && object_) {
    const POINT p = ClientPoint(target_, last_);
    bool ignored = false;
    t->OnDragOver(*control, *object_, p.x, p.y, TDragState::dsDragLeave, ignored);
  }
  target_ = nullptr;
}

void TDragManager::Move(POINT screen) {
  last_ = screen;
  const HWND now = TargetAt(screen);
  TDragState state = TDragState::dsDragMove;
  if (now != target_) {
    if (target_) Leave();
    target_ = now;
    state = TDragState::dsDragEnter;
  }
  accepted_ = false;
  TDragTarget* t = Target(target_);
  TWinControl* control = TWinControl::FromHandle(target_);
  if (t && control && object_) {
    accepted_ = true;
    const POINT p = ClientPoint(target_, screen);
    if (t->OnDragOver) t->OnDragOver(*control, *object_, p.x, p.y, state, accepted_);
  }
  if (Running()) ShowCursor(screen);
}

void TDragManager::Drop(POINT screen) {
  Move(screen);
  if (!Running()) return;
  const HWND target = accepted_ ? target_ : nullptr;
  const HWND source = source_;
  // The target hears the drag leave (to take its marks away) before the drop.
  if (target_) Leave();
  std::unique_ptr<TDragObject> object = std::move(object_);
  Finish();
  const POINT p = ClientPoint(target ? target : source, screen);
  TWinControl* targetControl = TWinControl::FromHandle(target);
  if (TDragTarget* t = Target(target); t && targetControl && t->OnDragDrop)
    t->OnDragDrop(*targetControl, *object, p.x, p.y);
  auto it = sources.find(source);
  TWinControl* sourceControl = TWinControl::FromHandle(source);
  if (it != sources.end() && sourceControl && it->second->OnEndDrag)
    it->second->OnEndDrag(*sourceControl, TWinControl::FromHandle(target), p.x, p.y);
}

void TDragManager::Cancel() {
  if (!Running()) return;
  const bool started = started_;
  const HWND source = source_;
  const POINT at = last_;
  if (started && target_) Leave();
  Finish();
  if (!started) return;
  auto it = sources.find(source);
  TWinControl* sourceControl = TWinControl::FromHandle(source);
  if (it != sources.end() && sourceControl && it->second->OnEndDrag) {
    const POINT p = ClientPoint(source, at);
    it->second->OnEndDrag(*sourceControl, nullptr, p.x, p.y);
  }
}

void TDragManager::Finish() {
  const HWND source = source_;
  source_ = nullptr;
  started_ = false;
  target_ = nullptr;
  if (object_) retired_ = std::move(object_);
  if (keyHook_) UnhookWindowsHookEx(keyHook_);
  keyHook_ = nullptr;
  if (IsWindow(source)) {
    // The subclass goes first: the capture's end must not come back to us as a cancel.
    RemoveWindowSubclass(source, &TrackProc, kSubclassId);
    if (GetCapture() == source) ReleaseCapture();
  }
  SetCursor(CursorHandle(crArrow));
}

void TDragManager::Forget(HWND control) {
  sources.erase(control);
  targets.erase(control);
  if (control == target_) target_ = nullptr;
  if (control == source_) Cancel();
}

bool TDragManager::Track(UINT msg, WPARAM wParam, LPARAM lParam) {
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_MOUSEMOVE:
      ClientToScreen(source_, &screen);
      if (!started_) {
        if (!(wParam & MK_LBUTTON)) {
          // The button went up somewhere we did not see: no drag.
          Finish();
          return true;
        }
        last_ = screen;
        if (std::abs(screen.x - start_.x) > GetSystemMetrics(SM_CXDRAG) ||
            std::abs(screen.y - start_.y) > GetSystemMetrics(SM_CYDRAG))
          Start();
        return true;
      }
      Move(screen);
      return true;
    case WM_LBUTTONUP:
      ClientToScreen(source_, &screen);
      if (!started_) {
        // Before the drag distance: an ordinary click, which the control sees.
        Finish();
        return false;
      }
      Drop(screen);
      return true;
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
      Cancel();
      return true;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != source_) Cancel();
      return false;
    case WM_NCDESTROY:
      Cancel();
      return false;
    case kRefreshCursor:
      if (started_) ShowCursor(last_);
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK TDragManager::TrackProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR) {
  TDragManager& m = Instance();
  bool handled = false;
  if (m.source_ == hwnd) {
    try {
      handled = m.Track(msg, wParam, lParam);
    } catch (...) {
      // A failed handler ends the drag; the failure is shown as any other.
      m.Finish();
      ReportCurrentException();
      handled = msg != WM_NCDESTROY && msg != WM_CAPTURECHANGED;
    }
  }
  return handled ? 0 : DefSubclassProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TDragManager::KeyProc(int code, WPARAM wParam, LPARAM lParam) {
  TDragManager& m = Instance();
  const HHOOK hook = m.keyHook_;
  const bool down = (lParam & 0x80000000) == 0;
  if (code == HC_ACTION && m.started_) {
    if (wParam == VK_ESCAPE) {
      if (down) Guarded([&] { m.Cancel(); });
      return 1;
    }
    // The copy cursor follows the Ctrl key without a move of the mouse, once the key's state
    // has changed (after this message).
    if (wParam == VK_CONTROL) PostMessageW(m.source_, kRefreshCursor, 0, 0);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

// --- Sources and targets

TDragSource::TDragSource(TWinControl& control) : control_(control.Handle()) {
  TDragManager::Instance().sources[control_] = this;
}

TDragSource::~TDragSource() {
  TDragManager::Instance().Forget(control_);
}

void TDragSource::BeginDrag(bool immediate) {
  TDragManager::Instance().Begin(control_, immediate);
}

void TDragSource::CancelDrag() {
  TDragManager::Instance().Cancel();
}

bool TDragSource::Dragging() {
  return TDragManager::Instance().Running();
}

TDragTarget::TDragTarget(TWinControl& control) : control_(control.Handle()) {
  TDragManager::Instance().targets[control_] = this;
}

TDragTarget::~TDragTarget() {
  TDragManager::Instance().Forget(control_);
}

}  // namespace ui
