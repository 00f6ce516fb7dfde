#pragma once
// Base of every window of ours: owns one HWND, runs its messages through one virtual WndProc
// inside the exception boundary, and gives the typed properties and events every control has.
//
// What callers and derived controls rely on:
// - A control is made by Create(parent) (a form by its own CreateForm); properties set before
//   are applied then, properties set after apply at once. The object and its window may end in
//   either order: the object's end destroys the window; the window's end (its parent's end)
//   leaves the object without a handle. Cross references between controls are kept as HWNDs
//   and looked up with FromHandle, so a control that is gone is simply not found.
// - A control of our own class is registered under the class name CreateParams gives; a
//   control over a system class (EDIT, SysListView32, ...) is created and then subclassed, so
//   its messages reach WndProc all the same (Default then calls the system's procedure).
// - Notifications reach the control that sent them: the parent's WndProc hands WM_COMMAND,
//   WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM, WM_VKEYTOITEM,
//   WM_CHARTOITEM, WM_CTLCOLOR* and scroll messages of a control to that control's Reflected.
//   WM_MEASUREITEM of an owner-drawn combo box comes inside its CreateWindowEx, before anyone
//   knows its handle: it is found by its control id, which is fixed before the window is made.
// - OnEnter and OnExit follow the focus among the controls of one top-level form (the form's
//   active control): moving to another form or program fires neither, and coming back fires
//   neither either. A control outside any form gets them from every focus change.
// - Key events: a handler that sets the key to 0 consumes it (the control never sees it).
//   Mouse coordinates are client coordinates. The shift state comes from GetKeyState.
// - A control with a hint shows it under the mouse, in the tooltip of the nearest form around
//   it (Hints.h), while its ShowHint is on (the default); the hint may be set or changed at
//   any time, before or after the window is made.
// - A control with a pop-up menu shows it on WM_CONTEXTMENU (right click, Shift+F10, the
//   menu key); without one the message goes on to the parent and its menu.
// - Aligned children are laid out again whenever the control's size changes (Layout.h); one
//   that gets less room than its own height or width keeps it for when the room comes back.
// - Own-class controls that take keys answer WM_GETDLGCODE (SetDialogCode), or the form's
//   dialog navigation takes Tab, arrows, Enter and Esc before they arrive.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rtl/ShortCut.h"
#include "ui/Colors.h"
#include "ui/Cursors.h"
#include "ui/Font.h"
#include "ui/core/Layout.h"

namespace ui {

class TCanvas;
class TForm;
class TPopupMenu;

using TShiftState = uint8_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;

// Shift, Ctrl and Alt as GetKeyState sees them now.
TShiftState KeyboardShiftState();
// The buttons and keys of a mouse message's wParam, plus Alt.
TShiftState MouseShiftState(WPARAM wParam);
// The shortcut value of a key with the shift state's Shift, Ctrl and Alt.
qx::TShortCut ShortCutOf(WORD key, TShiftState shift);

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// How a window is made: filled by CreateParams, used once by Create.
struct TCreateParams {
  std::wstring ClassName;    // our class, registered under this name, or a system class
  bool SystemClass = false;  // wrap an existing class: create it, then subclass it
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  UINT ClassStyle = CS_DBLCLKS;
  HBRUSH ClassBackground = nullptr;  // our controls paint their colour themselves
  HICON Icon = nullptr;
  TRect Bounds;
  bool DefaultPosition = false;  // the system places the window (Bounds gives only its size)
  HWND Parent = nullptr;         // the parent of a child, the owner of a top-level window
  int Id = 0;                    // control id of a child
};

class TWinControl {
 public:
  TWinControl();
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;
  virtual ~TWinControl();

  // Makes the window as a child of parent, whose window must exist.
  void Create(TWinControl& parent);

  HWND Handle() const { return hwnd_; }
  bool HandleAllocated() const { return hwnd_ != nullptr; }
  // The control of a window of ours (any kind); nullptr for other windows and for windows
  // whose control has gone.
  static TWinControl* FromHandle(HWND hwnd);
  TWinControl* Parent() const { return parent_; }
  // The children in creation order.
  const std::vector<TWinControl*>& Controls() const { return children_; }
  // The nearest form around this control (not itself), and the top-level form it is in (itself
  // for a top-level form); nullptr when there is none.
  TForm* ParentForm() const;
  TForm* RootForm() const;

  // The control id; fixed ids only before Create (otherwise the parent hands one out).
  int ControlId() const { return id_; }
  void SetControlId(int id);
  // The child with control id, also while it is being created.
  TWinControl* ChildById(int id) const;

  std::string Caption() const;
  void SetCaption(const std::string& text);

  // Bounds in the parent's client coordinates (screen coordinates for a top-level window).
  TRect BoundsRect() const;
  // A child's bounds as they were given it: an aligned child keeps its own height (top, bottom)
  // or width (left, right) here while a small parent leaves it less room than that.
  const TRect& OwnBounds() const { return bounds_; }
  void SetBounds(int left, int top, int width, int height);
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  int Left() const { return BoundsRect().Left; }
  int Top() const { return BoundsRect().Top; }
  int Width() const { return BoundsRect().Width(); }
  int Height() const { return BoundsRect().Height(); }
  void SetWidth(int value);
  void SetHeight(int value);
  void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
  void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
  TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // What the window's frame adds to its client area, as its styles make it: borders, caption and
  // a menu bar of one row; no scroll bars. The same however small the window is now.
  SIZE FrameSize() const;

  // The control's own visibility; Showing() also needs every parent visible.
  bool Visible() const;
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const { return hwnd_ && IsWindowVisible(hwnd_); }
  bool Enabled() const;
  void SetEnabled(bool value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);

  bool Focused() const { return hwnd_ && GetFocus() == hwnd_; }
  bool CanFocus() const;
  virtual void SetFocus();
  // Focuses the control when it can take the focus (shown and enabled, and every window around
  // it too); false when it cannot.
  bool FocusIfCan();

  // The parent's font until the control gets one of its own.
  const TFont& Font() const;
  void SetFont(const TFont& font);
  // clDefault: the class's own (the parent's for our containers, the system's for others).
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value) { cursor_ = value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string value);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  TPopupMenu* PopupMenu() const;
  void SetPopupMenu(TPopupMenu* menu);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors value);
  // Client-aligned: the least size it keeps while the strips beside it that give way can be cut
  // for it (Layout.h); the parent lays out again.
  SIZE LeastSize() const { return leastSize_; }
  void SetLeastSize(SIZE value);
  // An aligned strip (a pane whose size the user sets with a splitter) that is cut first for
  // the client-aligned child's least size.
  bool GivesWay() const { return givesWay_; }
  void SetGivesWay(bool value);
  // Where the layout items come from: the children as the program set them.
  std::vector<TLayoutItem> LayoutItems() const;
  // Lays the children out again (the parent does it on every size change).
  void Realign();
  // The area aligned children share: the client area less borders the control draws.
  virtual TRect AlignRect() const { return ClientRect(); }

  void Invalidate();
  void Update();
  void BringToFront();

  std::function<void(TWinControl& sender)> OnEnter;
  std::function<void(TWinControl& sender)> OnExit;
  std::function<void(TWinControl& sender)> OnResize;
  // Own-class controls: a left press and release inside; system controls: their own click.
  std::function<void(TWinControl& sender)> OnClick;
  std::function<void(TWinControl& sender)> OnDblClick;
  std::function<void(TWinControl& sender, WORD& key, TShiftState shift)> OnKeyDown;
  std::function<void(TWinControl& sender, WORD& key, TShiftState shift)> OnKeyUp;
  std::function<void(TWinControl& sender, wchar_t& key)> OnKeyPress;
  std::function<void(TWinControl& sender, TMouseButton button, TShiftState shift, int x, int y)>
      OnMouseDown;
  std::function<void(TWinControl& sender, TMouseButton button, TShiftState shift, int x, int y)>
      OnMouseUp;
  std::function<void(TWinControl& sender, TShiftState shift, int x, int y)> OnMouseMove;
  // delta as WM_MOUSEWHEEL gives it (120 a notch, negative towards the user); pos in screen
  // coordinates. Unhandled, OnMouseWheelDown or OnMouseWheelUp follows.
  std::function<void(TWinControl& sender, TShiftState shift, int delta, POINT pos, bool& handled)>
      OnMouseWheel;
  std::function<void(TWinControl& sender, TShiftState shift, POINT pos, bool& handled)>
      OnMouseWheelDown;
  std::function<void(TWinControl& sender, TShiftState shift, POINT pos, bool& handled)>
      OnMouseWheelUp;
  // Before the pop-up menu shows; pos in client coordinates ((-1, -1) from the keyboard).
  std::function<void(TWinControl& sender, POINT pos, bool& handled)> OnContextPopup;
  // Own-class controls and forms: paints inside the window's paint scope.
  std::function<void(TWinControl& sender, TCanvas& canvas)> OnPaint;

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Every message of the window. Unhandled messages go to the base class, whose last step is
  // Default.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // The class's own procedure: DefWindowProcW, or the system control's.
  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);
  // A notification this control sent to its parent; true when result answers it.
  virtual bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The window exists now (properties are applied) / is gone (hwnd_ is nullptr already).
  virtual void HandleCreated() {}
  virtual void HandleDestroyed() {}
  // Own-class controls: what WM_PAINT draws; the default fires OnPaint.
  virtual void Paint(TCanvas& canvas);
  // Dialog navigation offered to every control of a form, VCL-style: a default button takes
  // Enter, a label its mnemonic. True when the control acted.
  virtual bool DialogKey(WORD key, TShiftState shift);
  virtual bool DialogChar(wchar_t ch);
  // What WM_GETDLGCODE answers for an own-class control (0: the default answer).
  void SetDialogCode(UINT code) { dialogCode_ = code; }
  virtual void DoEnter();
  virtual void DoExit();

  // Makes the window from params (registering our class once, or subclassing a system one).
  void CreateHandle(TCreateParams params);
  // Destroys the window after detaching it from this object, so a derived class whose
  // handlers use its own members calls it first in its destructor.
  void DestroyHandle();
  // Joins or leaves a parent's children (creation order), without touching the windows.
  void AttachTo(TWinControl* parent);
  void DetachFromParent();
  bool IsSystemClass() const { return systemClass_; }
  // The key and mouse events of a message (OnKeyDown, OnKeyPress, OnMouseDown, OnClick, ...),
  // for a control that handles the message itself around them. KeyMessage: true when a
  // handler consumed the key (or it opened the pop-up menu); wParam carries a key or character
  // a handler changed. MouseMessage: true when a wheel handler took the wheel.
  bool KeyMessage(UINT msg, WPARAM& wParam, LPARAM lParam);
  bool MouseMessage(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  friend class TForm;
  friend class TApplication;
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  static LRESULT Dispatch(TWinControl* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Attach(HWND hwnd);
  void Detach();

  // Message groups (WinControlInput.cpp).
  bool ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool ContextMenuMessage(WPARAM wParam, LPARAM lParam);
  void FocusMessage(UINT msg);
  bool ColorMessage(HDC dc, LRESULT& result);
  bool EraseBackground(HDC dc);
  void Resized(WPARAM kind);
  void CaptureAnchorOrigin();
  void ApplyFont();
  int NextChildId() const;
  // Joins the form's tooltip while the control has a window and a hint to show, leaves it
  // otherwise.
  void UpdateHintTool();
  void LeaveHintWindow();

  HWND hwnd_ = nullptr;
  bool systemClass_ = false;
  TWinControl* parent_ = nullptr;
  std::vector<TWinControl*> children_;
  int id_ = 0;
  TRect bounds_{0, 0, 100, 40};
  bool visible_ = true;
  bool enabled_ = true;
  bool tabStop_ = false;
  std::optional<TFont> font_;
  TColor color_ = clDefault;
  TCursor cursor_ = crDefault;
  std::string caption_;
  std::string hint_;
  bool showHint_ = true;
  HWND hintWindow_ = nullptr;  // the tooltip this control is a tool of
  TPopupMenu* popupMenu_ = nullptr;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_ = kDefaultAnchors;
  TAnchorOrigin anchorOrigin_;
  SIZE leastSize_{0, 0};
  bool givesWay_ = false;
  bool realigning_ = false;
  bool clickPending_ = false;
  UINT dialogCode_ = 0;
};

}  // namespace ui
