/*
 * Implements the base window control. It creates the HWND, either registering an own class once or
 * creating and subclassing a system class, and ties the window to its object through a window
 * property. Every message runs through Dispatch, which catches exceptions, answers the message
 * with a refusal and reports the error. The object keeps its own caption, bounds, visibility,
 * enablement and tab stop for use before the window exists; several of these are read back from
 * the window afterwards. SetBounds, SetVisible, SetAlign and size changes lead into the parent's
 * Realign, which arranges the children's layout items and moves their windows.
 */
#include "ui/WinControl.h"

#include <commctrl.h>

#include <algorithm>
#include <set>

#include "rtl/SysUtils.h"
#include "ui/Boundary.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/Hints.h"
#include "ui/Menus.h"
#include "ui/WinText.h"

namespace ui {

namespace {

// The window property that leads from a window to its control (our classes and subclassed
// system classes alike).
const wchar_t kControlProp[] = L"QuirnelControl";
// The id under which SubclassProc is installed; Detach removes the subclass with the same id.
constexpr UINT_PTR kSubclassId = 0x5158;
// Automatic child ids start here and climb past any that are taken (NextChildId).
constexpr int kFirstAutoControlId = 0x4000;

const TFont& DefaultFont() {
  // One shared font, built on first use, for controls with no font anywhere up their parent chain.
  static const TFont font;
  return font;
}

void RegisterOwnClass(const TCreateParams& p, HINSTANCE inst, WNDPROC proc) {
  // Class names known to be registered, kept for the process, so later controls skip the lookup.
  static std::set<std::wstring> registered;
  if (registered.count(p.ClassName)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // A class that already exists in the module is taken as it is and recorded.
  if (GetClassInfoExW(inst, p.ClassName.c_str(), &wc)) {
    registered.insert(p.ClassName);
    return;
  }
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.style = p.ClassStyle;
  wc.lpfnWndProc = proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = p.Icon;
  wc.hbrBackground = p.ClassBackground;
  wc.lpszClassName = p.ClassName.c_str();
  // The name is recorded only after success, so a later creation tries again.
  if (!RegisterClassExW(&wc))
    throw qx::Exception("ウィンドウクラスを登録できません: " + FromWide(p.ClassName));
  registered.insert(p.ClassName);
}

}  // namespace

TWinControl::TWinControl() = default;

TWinControl::~TWinControl() {
  // The window goes first; then children are cut loose (their parent_ cleared, the objects left
  // alive) and this control leaves its own parent's list.
  DestroyHandle();
  for (TWinControl* c : children_) c->parent_ = nullptr;
  children_.clear();
  DetachFromParent();
}

// --- The window and its procedures

TWinControl* TWinControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // Only windows of this process are looked up: the property value is a pointer only in this
  // address space.
  if (pid != GetCurrentProcessId()) return nullptr;
  // Detach removes the property, so a control that is gone yields nullptr.
  return static_cast<TWinControl*>(GetPropW(hwnd, kControlProp));
}

void TWinControl::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  // The property is how StaticWndProc and FromHandle find this object, so it is set before
  // anything else uses the handle.
  SetPropW(hwnd, kControlProp, this);
}

void TWinControl::Detach() {
  if (!hwnd_) return;
  // The tooltip is left while hwnd_ is still set, because RemoveControl is given that handle.
  LeaveHintWindow();
  // Only system-class windows were subclassed; own-class windows reach us through StaticWndProc.
  if (systemClass_) RemoveWindowSubclass(hwnd_, &SubclassProc, kSubclassId);
  RemovePropW(hwnd_, kControlProp);
  hwnd_ = nullptr;
}

LRESULT CALLBACK TWinControl::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TWinControl*>(GetPropW(hwnd, kControlProp));
  // An own-class window learns its object from the lpCreateParams that CreateHandle passes, first
  // readable in WM_NCCREATE; messages before that go to DefWindowProcW.
  if (!self && msg == WM_NCCREATE) {
    self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (self) self->Attach(hwnd);
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return Dispatch(self, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
  // The reference data is the object pointer that CreateHandle gave SetWindowSubclass.
  return Dispatch(reinterpret_cast<TWinControl*>(self), hwnd, msg, wParam, lParam);
}

LRESULT TWinControl::Dispatch(TWinControl* self, HWND hwnd, UINT msg, WPARAM wParam,
                              LPARAM lParam) {
  LRESULT result = 0;
  // The exception is held as an exception_ptr and handled after the catch block has ended.
  std::exception_ptr failure;
  try {
    result = self->WndProc(msg, wParam, lParam);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The refusal first: the error box's own message loop must find the window answered
    // (a failed paint validated), or it would fail again under the box.
    result =
        RefusalResult(hwnd, msg, wParam, lParam, self->systemClass_ ? &DefSubclassProc : nullptr);
    ReportException(failure);
  }
  // The object lets go only if it still owns this handle; after DestroyHandle, hwnd_ is already
  // null, no message reaches here, and HandleDestroyed does not run.
  if (msg == WM_NCDESTROY && self->hwnd_ == hwnd) {
    self->Detach();
    // Runs after Detach, so the hook sees no handle.
    Guarded([&] { self->HandleDestroyed(); });
  }
  return result;
}

LRESULT TWinControl::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A subclassed window must go on through DefSubclassProc to reach the system class's procedure;
  // own classes end at DefWindowProcW.
  return systemClass_ ? DefSubclassProc(hwnd_, msg, wParam, lParam)
                      : DefWindowProcW(hwnd_, msg, wParam, lParam);
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.ClassName = L"TWinControl";
  // The style is built from the stored properties, so settings made before Create reach the
  // window.
  p.Style = WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0) |
            (enabled_ ? 0 : WS_DISABLED) | (tabStop_ ? WS_TABSTOP : 0);
  p.Caption = caption_;
  p.Bounds = bounds_;
  p.Parent = parent_ ? parent_->hwnd_ : nullptr;
  p.Id = id_;
}

void TWinControl::CreateHandle(TCreateParams p) {
  // A second call on a control that already has a window does nothing.
  if (hwnd_) return;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  // Set before CreateWindowExW because Default reads it for the messages an own-class window gets
  // during creation.
  systemClass_ = p.SystemClass;
  if (!systemClass_) RegisterOwnClass(p, inst, &StaticWndProc);
  const bool child = (p.Style & WS_CHILD) != 0;
  const TRect& b = p.Bounds;
  // With DefaultPosition the system places the window, and Bounds still gives its size.
  const int x = p.DefaultPosition ? CW_USEDEFAULT : b.Left;
  const int y = p.DefaultPosition ? CW_USEDEFAULT : b.Top;
  HWND h = CreateWindowExW(p.ExStyle, p.ClassName.c_str(), ToWide(p.Caption).c_str(), p.Style, x, y,
                           b.Width(), b.Height(), p.Parent,
                           child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.Id)) : nullptr,
                           inst, systemClass_ ? nullptr : this);
  if (!h) {
    hwnd_ = nullptr;
    throw qx::Exception("ウィンドウを作成できません: " + FromWide(p.ClassName));
  }
  // A system window is attached and subclassed only after CreateWindowExW returns, so its creation
  // messages reach the class procedure alone.
  if (systemClass_) {
    Attach(h);
    SetWindowSubclass(h, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
  // The font is sent and HandleCreated runs before the hint tool is joined; UpdateHintTool needs
  // hwnd_.
  ApplyFont();
  HandleCreated();
  UpdateHintTool();
}

void TWinControl::DestroyHandle() {
  if (!hwnd_) return;
  HWND h = hwnd_;
  // Detached first: the messages of a window that dies while its object dies too must not
  // reach the half-destroyed object.
  Detach();
  DestroyWindow(h);
}

void TWinControl::Create(TWinControl& parent) {
  // Throws before anything changes when the parent has no window.
  if (!parent.hwnd_) throw qx::Exception("親ウィンドウがまだありません。");
  AttachTo(&parent);
  // Id 0 means none was fixed, and the parent hands out the first free one.
  if (id_ == 0) id_ = parent.NextChildId();
  TCreateParams p;
  CreateParams(p);
  try {
    CreateHandle(std::move(p));
  } catch (...) {
    DetachFromParent();
    throw;
  }
  // The anchor origin needs the parent's align area, taken now that the window exists.
  CaptureAnchorOrigin();
  if (align_ != TAlign::alNone) parent.Realign();
}

void TWinControl::AttachTo(TWinControl* parent) {
  // Joining the same parent again does nothing, so a child is never listed twice.
  if (parent_ == parent) return;
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

void TWinControl::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

TForm* TWinControl::ParentForm() const {
  // Starts at the parent, so a form never returns itself.
  for (TWinControl* p = parent_; p; p = p->parent_) {
    if (auto* f = dynamic_cast<TForm*>(p)) return f;
  }
  return nullptr;
}

TForm* TWinControl::RootForm() const {
  // With a window, the control of the top-level ancestor is used; if that is no form, the result
  // is nullptr.
  if (hwnd_) return dynamic_cast<TForm*>(FromHandle(GetAncestor(hwnd_, GA_ROOT)));
  const TWinControl* top = this;
  while (top->parent_) top = top->parent_;
  return dynamic_cast<TForm*>(const_cast<TWinControl*>(top));
}

void TWinControl::SetControlId(int id) {
  id_ = id;
  // Only a child's GWLP_ID slot holds a control id, so a top-level window keeps it unchanged.
  if (hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD)) SetWindowLongPtrW(hwnd_, GWLP_ID, id);
}

TWinControl* TWinControl::ChildById(int id) const {
  for (TWinControl* c : children_) {
    if (c->id_ == id) return c;
  }
  return nullptr;
}

int TWinControl::NextChildId() const {
  int id = kFirstAutoControlId;
  while (ChildById(id)) ++id;
  return id;
}

// --- Properties

std::string TWinControl::Caption() const {
  if (!hwnd_) return caption_;
  int n = GetWindowTextLengthW(hwnd_);
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  // The count copied can be less than the length asked for; the string is cut to that count, and
  // to empty when it is not positive.
  n = GetWindowTextW(hwnd_, w.data(), n + 1);
  w.resize(static_cast<size_t>(std::max(n, 0)));
  return FromWide(w);
}

void TWinControl::SetCaption(const std::string& text) {
  // The stored caption is what CreateParams uses when the window is made.
  caption_ = text;
  if (hwnd_) SetWindowTextW(hwnd_, ToWide(text).c_str());
}

TRect TWinControl::BoundsRect() const {
  if (!hwnd_) return bounds_;
  RECT r;
  GetWindowRect(hwnd_, &r);
  // A child's screen rectangle is mapped into its parent's client coordinates; a top-level window
  // keeps screen coordinates.
  if (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return FromRECT(r);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Stored as edges: (10, 20, 30, 40) gives left 10, top 20, right 40, bottom 60.
  bounds_ = {left, top, left + width, top + height};
  if (hwnd_) SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  CaptureAnchorOrigin();
  // An aligned child's new size changes its siblings' room, so the parent lays out again.
  if (align_ != TAlign::alNone && parent_) parent_->Realign();
}

void TWinControl::SetWidth(int value) {
  // With a window, its present rectangle is the base, so a position set by layout or the user is
  // kept.
  const TRect b = hwnd_ ? BoundsRect() : bounds_;
  SetBounds(b.Left, b.Top, value, b.Height());
}

void TWinControl::SetHeight(int value) {
  const TRect b = hwnd_ ? BoundsRect() : bounds_;
  SetBounds(b.Left, b.Top, b.Width(), value);
}

TRect TWinControl::ClientRect() const {
  // Before the window exists, the client area is the whole stored size at the origin.
  if (!hwnd_) return {0, 0, bounds_.Width(), bounds_.Height()};
  RECT r;
  GetClientRect(hwnd_, &r);
  return FromRECT(r);
}

SIZE TWinControl::FrameSize() const {
  if (!hwnd_) return {0, 0};
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE));
  // A child's "menu" is its control id.
  const bool menu = !(style & WS_CHILD) && GetMenu(hwnd_);
  RECT r{0, 0, 0, 0};
  // Adjusting an empty rectangle leaves just the frame: if it grows to (-8, -31, 8, 8), the frame
  // is 16 by 39.
  AdjustWindowRectEx(&r, style, menu, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
  return {r.right - r.left, r.bottom - r.top};
}

bool TWinControl::Visible() const {
  return hwnd_ ? (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0 : visible_;
}

void TWinControl::SetVisible(bool value) {
  visible_ = value;
  if (hwnd_) ShowWindow(hwnd_, value ? SW_SHOW : SW_HIDE);
  if (align_ != TAlign::alNone && parent_) parent_->Realign();
}

bool TWinControl::Enabled() const {
  return hwnd_ ? IsWindowEnabled(hwnd_) != FALSE : enabled_;
}

void TWinControl::SetEnabled(bool value) {
  enabled_ = value;
  if (hwnd_) EnableWindow(hwnd_, value);
}

void TWinControl::SetTabStop(bool value) {
  tabStop_ = value;
  if (!hwnd_) return;
  LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
  SetWindowLongW(hwnd_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

bool TWinControl::CanFocus() const {
  // Walks up to the desktop, and any hidden or disabled window on the way refuses the focus;
  // without a window the loop does not run and the result is false.
  for (HWND h = hwnd_; h; h = GetAncestor(h, GA_PARENT)) {
    if (h == GetDesktopWindow()) break;
    if (!IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  }
  return hwnd_ != nullptr;
}

void TWinControl::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

bool TWinControl::FocusIfCan() {
  if (!CanFocus()) return false;
  SetFocus();
  return true;
}

const TFont& TWinControl::Font() const {
  if (font_) return *font_;
  return parent_ ? parent_->Font() : DefaultFont();
}

void TWinControl::SetFont(const TFont& font) {
  font_ = font;
  ApplyFont();
  Invalidate();
}

void TWinControl::ApplyFont() {
  // The TRUE lParam asks the control to redraw with the new font.
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  for (TWinControl* c : children_) {
    // Children with a font of their own keep it; the others take the inherited font, recursively.
    if (!c->font_) c->ApplyFont();
  }
}

void TWinControl::SetColor(TColor value) {
  color_ = value;
  Invalidate();
}

void TWinControl::SetHint(std::string value) {
  hint_ = std::move(value);
  UpdateHintTool();
}

void TWinControl::SetShowHint(bool value) {
  showHint_ = value;
  UpdateHintTool();
}

void TWinControl::UpdateHintTool() {
  const bool wanted = hwnd_ && showHint_ && !hint_.empty();
  // A tooltip destroyed with its form leaves a stale handle, which is dropped here.
  if (hintWindow_ && !IsWindow(hintWindow_)) hintWindow_ = nullptr;
  // Nothing to do when the joined state already matches what is wanted.
  if (wanted == (hintWindow_ != nullptr)) return;
  if (!wanted) {
    LeaveHintWindow();
    return;
  }
  TForm* form = ParentForm();
  THintWindow* hints = form ? form->HintWindow() : nullptr;
  // Without a form or its tooltip the control stays out; a later call may join.
  if (!hints) return;
  hints->AddControl(*this);
  hintWindow_ = hints->Handle();
}

void TWinControl::LeaveHintWindow() {
  if (!hintWindow_) return;
  // The tooltip may have gone before us (with the form's window).
  if (auto* hints = dynamic_cast<THintWindow*>(FromHandle(hintWindow_)))
    hints->RemoveControl(hwnd_);
  hintWindow_ = nullptr;
}

TPopupMenu* TWinControl::PopupMenu() const {
  // The stored pointer is returned only while TMenu::IsAlive accepts it.
  return TMenu::IsAlive(popupMenu_) ? popupMenu_ : nullptr;
}

void TWinControl::SetPopupMenu(TPopupMenu* menu) {
  popupMenu_ = menu;
}

void TWinControl::Invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TWinControl::Update() {
  if (hwnd_) UpdateWindow(hwnd_);
}

void TWinControl::BringToFront() {
  if (hwnd_) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// --- Layout

void TWinControl::SetAlign(TAlign value) {
  // Setting the same alignment again causes no new layout.
  if (align_ == value) return;
  align_ = value;
  if (parent_) parent_->Realign();
}

void TWinControl::SetAnchors(TAnchors value) {
  anchors_ = value;
  CaptureAnchorOrigin();
}

void TWinControl::CaptureAnchorOrigin() {
  // Records the stored bounds together with the size of the parent's align area; without a parent
  // window nothing is recorded.
  if (!parent_ || !parent_->hwnd_) return;
  const TRect area = parent_->AlignRect();
  anchorOrigin_ = {bounds_, area.Width(), area.Height()};
}

void TWinControl::SetLeastSize(SIZE value) {
  if (value.cx == leastSize_.cx && value.cy == leastSize_.cy) return;
  leastSize_ = value;
  if (parent_) parent_->Realign();
}

void TWinControl::SetGivesWay(bool value) {
  if (givesWay_ == value) return;
  givesWay_ = value;
  if (parent_) parent_->Realign();
}

std::vector<TLayoutItem> TWinControl::LayoutItems() const {
  // The bounds each child was given (not what its window reports: a combo box reports less
  // than the height its drop-down list needs).
  std::vector<TLayoutItem> items;
  items.reserve(children_.size());
  for (const TWinControl* c : children_) {
    // What the program asked for, not the window's state of the moment (a form being docked is
    // hidden while it moves).
    items.push_back({c->align_, c->anchors_, c->hwnd_ && c->visible_, c->bounds_, c->anchorOrigin_,
                     c->leastSize_.cx, c->leastSize_.cy, c->givesWay_});
  }
  return items;
}

void TWinControl::Realign() {
  // realigning_ keeps a Realign of this control that starts while this one moves children from
  // running on top of it.
  if (!hwnd_ || realigning_ || children_.empty()) return;
  realigning_ = true;
  std::vector<TLayoutItem> items = LayoutItems();
  // ArrangeChildren rewrites the items' Bounds; items[i] still matches children_[i] because
  // LayoutItems keeps the children's order.
  ArrangeChildren(items, AlignRect());
  for (size_t i = 0; i < items.size(); ++i) {
    TWinControl* c = children_[i];
    const TRect& b = items[i].Bounds;
    if (!items[i].Visible) continue;
    // Children with the default anchors never move with their parent.
    if (c->align_ == TAlign::alNone && c->anchors_ == kDefaultAnchors) continue;
    // The stored bounds become what KeptBounds derives from the old own bounds and the new place,
    // before the window is moved.
    c->bounds_ = KeptBounds(c->align_, c->bounds_, b);
    // Where the window is, not its own bounds: a squeezed strip differs from those.
    if (b == c->BoundsRect()) continue;
    SetWindowPos(c->hwnd_, nullptr, b.Left, b.Top, b.Width(), b.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  realigning_ = false;
}

void TWinControl::Resized(WPARAM kind) {
  // A minimized window's client size is not laid out, so the children keep their places for the
  // restore.
  if (kind != SIZE_MINIMIZED) Realign();
  if (OnResize) OnResize(*this);
}

// --- Painting

void TWinControl::Paint(TCanvas& canvas) {
  if (OnPaint) OnPaint(*this, canvas);
}

bool TWinControl::EraseBackground(HDC dc) {
  TColor c = color_;
  // The colour falls back up the parent chain: clDefault here under a parent with clRed paints
  // red, and no colour anywhere gives clBtnFace.
  for (const TWinControl* p = parent_; c == clDefault && p; p = p->parent_) c = p->color_;
  if (c == clDefault) c = clBtnFace;
  // clNone paints nothing, yet the message still counts as answered.
  if (c != clNone) {
    TCanvas canvas(dc);
    canvas.FillRect(ClientRect(), c);
  }
  return true;
}

bool TWinControl::ColorMessage(HDC dc, LRESULT& result) {
  // With neither colour nor font set, the system's colouring stands.
  if (color_ == clDefault && !font_) return false;
  if (font_) {
    const COLORREF text = ColorToRGB(font_->Color());
    if (text != CLR_INVALID) SetTextColor(dc, text);
  }
  const COLORREF back = ColorToRGB(color_);
  // A colour that ColorToRGB cannot convert leaves the message to default handling, though the
  // text colour may already be set.
  if (back == CLR_INVALID) return false;
  SetBkColor(dc, back);
  // The brush handle is the message's answer, which the control paints its background with.
  result = reinterpret_cast<LRESULT>(SolidBrush(color_));
  return true;
}

// --- The message switch

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // Messages from a child go back to that child's Reflected; an unanswered one falls to
      // Default.
      LRESULT result = 0;
      if (ReflectToChild(msg, wParam, lParam, result)) return result;
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      if (KeyMessage(msg, wParam, lParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
      if (MouseMessage(msg, wParam, lParam)) return 0;
      break;
    case WM_CONTEXTMENU:
      if (ContextMenuMessage(wParam, lParam)) return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus changes run their events and still go on to Default.
      FocusMessage(msg);
      break;
    case WM_SETCURSOR:
      if (HandleSetCursor(hwnd_, wParam, lParam, cursor_)) return TRUE;
      break;
    case WM_SIZE: {
      // The class procedure handles WM_SIZE first, so the children are laid out and OnResize fires
      // after the window has its new size.
      const LRESULT result = Default(msg, wParam, lParam);
      Resized(wParam);
      return result;
    }
    case WM_ERASEBKGND:
      // Own classes erase with their colour and answer 1; system classes erase themselves.
      if (!systemClass_ && EraseBackground(reinterpret_cast<HDC>(wParam))) return 1;
      break;
    case WM_PAINT:
      if (!systemClass_) {
        TPaintScope scope(hwnd_);
        Paint(scope.Canvas());
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (TMenu::InitPopup(reinterpret_cast<HMENU>(wParam))) return 0;
      break;
    case WM_GETDLGCODE:
      // A dialog code of 0 means none was set, and the default answer stands.
      if (!systemClass_ && dialogCode_) return dialogCode_;
      break;
  }
  return Default(msg, wParam, lParam);
}

}  // namespace ui
