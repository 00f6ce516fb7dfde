/*
 * Implements push, speed, check and radio buttons on top of TWinControl. Push, check and radio
 * buttons are system BUTTON windows whose presses come back through Reflected as WM_COMMAND with
 * BN_CLICKED. The speed button is a window of its own class that tracks the mouse itself, paints
 * its frame and glyph, and calls Click on release. Push and speed buttons follow a bound action
 * through their TActionLink's OnChange callback. Check and radio buttons keep their state in a
 * field that mirrors the window while it exists, so a state set before the handle is made still
 * shows.
 */
#include "ui/Buttons.h"

#include <windowsx.h>

#include "ui/Canvas.h"
#include "ui/Form.h"

namespace ui {

namespace {

bool Clicked(UINT msg, WPARAM wParam) {
  return msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED;
}

// The glyph as a disabled toolbar button shows it: etched. White pixels drop out with the
// ground (a picture on white paper would otherwise turn into a grey block); every other opaque
// pixel is drawn in the shadow colour over a copy in the highlight colour one pixel down and
// to the right.
qx::TBitmap Greyed(const qx::TBitmap& glyph) {
  const TColor shadow = RGBColor(clBtnShadow);
  const TColor highlight = RGBColor(clBtnHighlight);
  const TColor white = qx::RGBToColor(255, 255, 255);
  const int width = glyph.Width(), height = glyph.Height();
  const auto ink = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const TColor c = glyph.Pixel(x, y);
    // The top byte is masked off, so only the RGB part is compared with white; a pixel of the
    // transparent colour is never ink.
    return !(glyph.Transparent() && c == glyph.TransparentColor()) && (c & 0xFFFFFF) != white;
  };
  // A key that is neither of the two colours drawn.
  TColor key = qx::RGBToColor(255, 0, 255);
  while (key == shadow || key == highlight) key ^= 1;
  qx::TBitmap grey(width, height, qx::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      grey.SetPixel(x, y, ink(x, y) ? shadow : ink(x - 1, y - 1) ? highlight : key);
  grey.SetTransparentColor(key);
  grey.SetTransparent(true);
  return grey;
}

}  // namespace

// --- TButton

TButton::TButton() {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  link_.OnChange = [this](TAction& a) { ActionChanged(a); };
}

TButton::~TButton() {
  // The window is destroyed while the object is still a TButton; from the base destructor, virtual
  // calls would no longer reach this class.
  DestroyHandle();
}

void TButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"BUTTON";
  p.SystemClass = true;
  // The style is read from default_ at creation, so SetDefault called before the handle exists
  // still takes effect.
  p.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::HandleCreated() {
  // Default and Cancel set before the handle existed reach the form only now, because
  // RegisterWithForm does nothing without a handle.
  RegisterWithForm();
}

void TButton::RegisterWithForm() {
  if (!HandleAllocated()) return;
  TForm* form = RootForm();
  if (!form) return;
  // A button clears the form's slot only when it holds it, so switching one button off never
  // unregisters another button.
  if (default_)
    form->SetDefaultButton(this);
  else if (form->DefaultButton() == this)
    form->SetDefaultButton(nullptr);
  if (cancel_)
    form->SetCancelButton(this);
  else if (form->CancelButton() == this)
    form->SetCancelButton(nullptr);
}

void TButton::SetDefault(bool value) {
  default_ = value;
  // TRUE as lParam makes the system button redraw in its new frame at once.
  if (HandleAllocated())
    SendMessageW(Handle(), BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  RegisterWithForm();
}

void TButton::SetCancel(bool value) {
  cancel_ = value;
  RegisterWithForm();
}

int TButton::FitWidth() const {
  // The system's button keeps an edge, a focus rectangle and some air around its caption.
  return MeasureText(Font(), Caption()).Width() + 2 * AverageCharWidth(Font()) + 6;
}

void TButton::Click() {
  if (modalResult_ != TModalResult::mrNone) {
    if (TForm* form = RootForm()) form->SetModalResult(modalResult_);
  }
  if (OnClick)
    OnClick(*this);
  else if (TAction* action = Action())
    action->Execute();
}

bool TButton::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The system button reports a press to its parent as WM_COMMAND with BN_CLICKED, which arrives
  // back here.
  if (Clicked(msg, wParam)) {
    Click();
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

void TButton::ActionChanged(TAction& action) {
  SetCaption(action.Caption());
  SetEnabled(action.Enabled());
  SetVisible(action.Visible());
  SetHint(action.Hint());
}

// --- TSpeedButton

TSpeedButton::TSpeedButton() {
  SetBounds(0, 0, 23, 22);
  link_.OnChange = [this](TAction& a) { ActionChanged(a); };
}

TSpeedButton::~TSpeedButton() {
  DestroyHandle();
}

void TSpeedButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TSpeedButton";
  p.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TSpeedButton::SetFlat(bool value) {
  flat_ = value;
  Invalidate();
}

void TSpeedButton::SetDown(bool value) {
  if (down_ == value) return;
  down_ = value;
  // Only buttons under the same parent with the same positive group index are raised; they are
  // just repainted, and no event fires for them.
  if (value && groupIndex_ > 0 && Parent()) {
    for (TWinControl* c : Parent()->Controls()) {
      auto* other = dynamic_cast<TSpeedButton*>(c);
      if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
        other->down_ = false;
        other->Invalidate();
      }
    }
  }
  Invalidate();
}

void TSpeedButton::SetGlyph(qx::TBitmap glyph) {
  glyph_ = std::move(glyph);
  Invalidate();
}

void TSpeedButton::Click() {
  // Example: in a group, a button that is up goes down. A button that is down goes up only with
  // AllowAllUp; otherwise it stays down, yet the click still runs OnClick or the action.
  if (groupIndex_ > 0) {
    if (!down_)
      SetDown(true);
    else if (allowAllUp_)
      SetDown(false);
  }
  if (OnClick)
    OnClick(*this);
  else if (TAction* action = Action())
    action->Execute();
}

void TSpeedButton::ActionChanged(TAction& action) {
  SetEnabled(action.Enabled());
  SetVisible(action.Visible());
  SetHint(action.Hint());
  // Down follows Checked through SetDown, so a checked action also raises the other buttons of its
  // group.
  SetDown(action.Checked());
}

void TSpeedButton::SetHot(bool value) {
  if (hot_ == value) return;
  hot_ = value;
  Invalidate();
}

LRESULT TSpeedButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      SetCapture(Handle());
      Invalidate();
      break;
    case WM_MOUSEMOVE:
      // Leave tracking is requested while the button is not hot; WM_MOUSELEAVE clears hot_, which
      // arms the request again on the next move.
      if (!hot_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
      }
      {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT rc = ToRECT(ClientRect());
        // Under capture, moves also come from outside the button, so hot_ follows whether the
        // point lies in the client area; Paint shows a held button sunken only while it is hot.
        SetHot(PtInRect(&rc, pt) != FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      SetHot(false);
      return 0;
    case WM_LBUTTONUP: {
      // Handled here whole: the base's own click on release would come a second time.
      if (!pressed_) return 0;
      pressed_ = false;
      ReleaseCapture();
      Invalidate();
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT rc = ToRECT(ClientRect());
      // The click happens only when the button is released over itself, so dragging off before
      // release cancels it.
      if (PtInRect(&rc, pt)) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the release will not come here; the press is dropped
      // without a click.
      if (pressed_ && reinterpret_cast<HWND>(lParam) != Handle()) {
        pressed_ = false;
        Invalidate();
      }
      break;
    case WM_ENABLE:
      Invalidate();
      break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

void TSpeedButton::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  // Sunken while down, or while held with the mouse over it. A flat button shows its raised frame
  // only while hot.
  const bool sunken = down_ || (pressed_ && hot_);
  if (sunken)
    canvas.Frame3D(r, clBtnShadow, clBtnHighlight, 1);
  else if (!flat_ || hot_)
    canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
  if (!glyph_.Empty()) {
    const int shift = sunken ? 1 : 0;
    const TRect c = ClientRect();
    // Example: a 16x16 glyph in a 23x22 client area lands at x = (23-16)/2 = 3, y = (22-16)/2 = 3,
    // or at (4,4) while sunken.
    const int x = (c.Width() - glyph_.Width()) / 2 + shift;
    const int y = (c.Height() - glyph_.Height()) / 2 + shift;
    if (Enabled())
      canvas.Draw(x, y, glyph_);
    else
      canvas.Draw(x, y, Greyed(glyph_));
  }
  TWinControl::Paint(canvas);
}

// --- TCheckableButton

TCheckableButton::TCheckableButton(DWORD buttonStyle, int width) : buttonStyle_(buttonStyle) {
  SetBounds(0, 0, width, 17);
  SetTabStop(true);
}

void TCheckableButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"BUTTON";
  p.SystemClass = true;
  p.Style |= buttonStyle_;
}

void TCheckableButton::HandleCreated() {
  // A state stored before the handle existed is pushed into the new window.
  StoreChecked(checked_);
}

int TCheckableButton::FitWidth() const {
  // The box, the gap the system leaves after it, the caption and its focus rectangle.
  return GetSystemMetrics(SM_CXMENUCHECK) + AverageCharWidth(Font()) +
         MeasureText(Font(), Caption()).Width() + 4;
}

bool TCheckableButton::Checked() const {
  // While the window exists it holds the truth, since an automatic check box toggles itself on
  // clicks. checked_ keeps the last value read for when there is no handle.
  if (HandleAllocated()) checked_ = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  return checked_;
}

void TCheckableButton::StoreChecked(bool value) {
  checked_ = value;
  if (HandleAllocated())
    SendMessageW(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

// --- TCheckBox

TCheckBox::TCheckBox() : TCheckableButton(BS_AUTOCHECKBOX, 97) {}

void TCheckBox::SetChecked(bool value) {
  StoreChecked(value);
  // OnClick fires even when value equals the state already shown.
  if (OnClick) OnClick(*this);
}

bool TCheckBox::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (Clicked(msg, wParam)) {
    // The automatic check box has already toggled itself when the click arrives, so only OnClick
    // remains to run.
    if (OnClick) OnClick(*this);
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

// --- TRadioButton

// Not the automatic kind: checking and the neighbours are ours, from code as from clicks.
TRadioButton::TRadioButton() : TCheckableButton(BS_RADIOBUTTON, 113) {}

void TRadioButton::UncheckSiblings() {
  if (!Parent()) return;
  for (TWinControl* c : Parent()->Controls()) {
    // Every other radio button under the same parent is unchecked; StoreChecked fires no event for
    // them.
    if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this)
      other->StoreChecked(false);
  }
}

void TRadioButton::SetChecked(bool value) {
  StoreChecked(value);
  // Unchecking fires nothing and leaves the neighbours as they are.
  if (!value) return;
  UncheckSiblings();
  if (OnClick) OnClick(*this);
}

bool TRadioButton::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (Clicked(msg, wParam)) {
    // A BS_RADIOBUTTON never checks itself, so the click becomes SetChecked here. A click on a
    // button that is already checked fires nothing.
    if (!Checked()) SetChecked(true);
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
