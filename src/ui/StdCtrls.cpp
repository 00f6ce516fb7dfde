/*
 * Standard controls that the program paints itself: a bevelled panel, a bevel shape, a label, a
 * group box and an image. Each names its own window class in CreateParams, draws with the system
 * button colours in Paint and then lets the base class paint. Labels and group boxes answer
 * mnemonic keys through DialogChar, and transparent labels and images erase with the colour of the
 * nearest ancestor that has one set.
 */
#include "ui/StdCtrls.h"

#include "ui/Canvas.h"
#include "ui/WinText.h"

namespace ui {

namespace {

// A bevel set to none takes no room, whatever the bevel width.
int BevelSize(TBevelCut cut, int width) {
  return cut == TBevelCut::bvNone ? 0 : width;
}

// Raised is light on the top and left and dark on the bottom and right; lowered is the reverse.
void DrawBevel(TCanvas& canvas, TRect& r, TBevelCut cut, int width) {
  if (cut == TBevelCut::bvNone) return;
  const bool raised = cut == TBevelCut::bvRaised;
  canvas.Frame3D(r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight,
                 width);
}

}  // namespace

TPanel::TPanel() {
  SetColor(clBtnFace);
}

void TPanel::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TPanel";
  p.Style |= WS_CLIPCHILDREN;
  p.ExStyle |= WS_EX_CONTROLPARENT;
  p.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

// Children go inside both bevels and the border: outer raised, inner none, bevel width 1 and
// border 2 leave 3..97 by 3..47 of a 100 x 50 client. A panel too small for the inset gets an
// empty rectangle, not a reversed one.
TRect TPanel::AlignRect() const {
  TRect r = ClientRect();
  const int inset =
      BevelSize(bevelOuter_, bevelWidth_) + borderWidth_ + BevelSize(bevelInner_, bevelWidth_);
  r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

// The outer bevel, the border and the inner bevel are taken in the same order that AlignRect
// counts them.
void TPanel::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  DrawBevel(canvas, r, bevelOuter_, bevelWidth_);
  r = {r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_,
       r.Bottom - borderWidth_};
  DrawBevel(canvas, r, bevelInner_, bevelWidth_);
  TWinControl::Paint(canvas);
}

// Any bevel or border change moves the children's area, so they are realigned as well as
// repainted.
void TPanel::BevelsChanged() {
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut value) {
  bevelOuter_ = value;
  BevelsChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
  bevelInner_ = value;
  BevelsChanged();
}

void TPanel::SetBevelWidth(int value) {
  // A width below 1 becomes 1; a bevel that takes no room is made with bvNone.
  bevelWidth_ = value < 1 ? 1 : value;
  BevelsChanged();
}

void TPanel::SetBorderWidth(int value) {
  borderWidth_ = value < 0 ? 0 : value;
  BevelsChanged();
}

}  // namespace ui

namespace ui {

namespace {

// CharUpperW given a pointer whose high word is zero converts that single character, so the
// comparison ignores case; a caption without a mnemonic never matches.
bool IsMnemonic(const std::string& caption, wchar_t ch) {
  const wchar_t m = MnemonicOf(ToWide(caption));
  return m && CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(m))) ==
                  CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(ch)));
}

void FillWithParentColor(const TWinControl& control, HDC dc) {
  TCanvas canvas(dc);
  // Without a parent the button face colour is used.
  const TColor c = control.Parent() ? EffectiveColor(*control.Parent()) : clBtnFace;
  canvas.FillRect(control.ClientRect(), c);
}

}  // namespace

// Walks up to the first control with a colour set, so a label in a default-coloured group box on a
// white panel gets white; with none set anywhere, the button face.
TColor EffectiveColor(const TWinControl& control) {
  for (const TWinControl* c = &control; c; c = c->Parent()) {
    if (c->Color() != clDefault) return c->Color();
  }
  return clBtnFace;
}

// --- TBevel

TBevel::TBevel() {
  SetBounds(0, 0, 50, 50);
}

void TBevel::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TBevel";
  p.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TBevel::SetShape(TBevelShape value) {
  shape_ = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  style_ = value;
  Invalidate();
}

void TBevel::Paint(TCanvas& canvas) {
  const TRect r = ClientRect();
  const bool lowered = style_ == TBevelStyle::bsLowered;
  // A lowered line is a shadow over a highlight; a raised one the other way round.
  const TColor first = lowered ? clBtnShadow : clBtnHighlight;
  const TColor second = lowered ? clBtnHighlight : clBtnShadow;
  switch (shape_) {
    case TBevelShape::bsBox: {
      TRect box = r;
      canvas.Frame3D(box, first, second, 1);
      break;
    }
    // Two one-pixel rectangles offset by a pixel: the second colour shifted down and right, then
    // the first colour over it.
    case TBevelShape::bsFrame: {
      TRect outer{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
      TRect inner{r.Left + 1, r.Top + 1, r.Right, r.Bottom};
      canvas.Frame3D(inner, second, second, 1);
      canvas.Frame3D(outer, first, first, 1);
      break;
    }
    // Each line is two pixels thick, with the first colour on the side nearer the edge it names.
    case TBevelShape::bsTopLine:
      canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, first);
      canvas.FillRect({r.Left, r.Top + 1, r.Right, r.Top + 2}, second);
      break;
    case TBevelShape::bsBottomLine:
      canvas.FillRect({r.Left, r.Bottom - 2, r.Right, r.Bottom - 1}, first);
      canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, second);
      break;
    case TBevelShape::bsLeftLine:
      canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, first);
      canvas.FillRect({r.Left + 1, r.Top, r.Left + 2, r.Bottom}, second);
      break;
    case TBevelShape::bsRightLine:
      canvas.FillRect({r.Right - 2, r.Top, r.Right - 1, r.Bottom}, first);
      canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, second);
      break;
  }
  TWinControl::Paint(canvas);
}

// --- TLabel

TLabel::TLabel() {
  SetBounds(0, 0, 65, 13);
  SetDialogCode(DLGC_STATIC);
}

void TLabel::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TLabel";
  p.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
  // The dialog keys' mnemonic search skips labels with this style, as it does statics.
  if (!showAccelChar_) p.Style |= SS_NOPREFIX;
}

void TLabel::SetAutoSize(bool value) {
  autoSize_ = value;
  TextChanged();
}

void TLabel::SetAlignment(TAlignment value) {
  alignment_ = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  layout_ = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  wordWrap_ = value;
  TextChanged();
}

void TLabel::SetTransparent(bool value) {
  transparent_ = value;
  Invalidate();
}

// CreateParams applies the style only at creation, so a window that already exists has its style
// changed here.
void TLabel::SetShowAccelChar(bool value) {
  showAccelChar_ = value;
  if (HandleAllocated()) {
    const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
    SetWindowLongW(Handle(), GWL_STYLE, value ? (style & ~SS_NOPREFIX) : (style | SS_NOPREFIX));
  }
  TextChanged();
}

// Holds the target's window handle as it is now, not the control object.
void TLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control ? control->Handle() : nullptr;
}

UINT TLabel::TextFormat() const {
  UINT format = wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
  if (!showAccelChar_) format |= DT_NOPREFIX;
  if (alignment_ == TAlignment::taCenter) format |= DT_CENTER;
  if (alignment_ == TAlignment::taRightJustify) format |= DT_RIGHT;
  return format;
}

// The caption's width as a single line, even for a label that wraps.
int TLabel::TextWidth() const {
  return MeasureText(Font(), Caption(), 0, (TextFormat() & ~DT_WORDBREAK) | DT_SINGLELINE).Width();
}

int TLabel::TextWidth(std::string_view text) const {
  return ui::TextWidth(Font(), text);
}

// With word wrap the width stays and the height fits the wrapped lines; otherwise both fit the
// single line.
void TLabel::AdjustSize() {
  const TRect b = BoundsRect();
  const TRect t = MeasureText(Font(), Caption(), wordWrap_ ? b.Width() : 0, TextFormat());
  SetBounds(b.Left, b.Top, wordWrap_ ? b.Width() : t.Width(), t.Height());
}

void TLabel::TextChanged() {
  if (autoSize_) AdjustSize();
  Invalidate();
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETTEXT:
    case WM_SETFONT: {
      // The base class handles the message first, so Caption and Font already hold the new values
      // when the label resizes.
      const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
      TextChanged();
      return result;
    }
    case WM_ERASEBKGND:
      // An opaque label takes the default erase.
      if (!transparent_) break;
      FillWithParentColor(*this, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_ENABLE:
      Invalidate();
      break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

void TLabel::Paint(TCanvas& canvas) {
  canvas.SetFont(Font());
  if (!Enabled()) canvas.SetTextColor(clGrayText);
  TRect r = ClientRect();
  const std::string text = Caption();
  // For centre and bottom layouts the text is measured at the label's width and moved down:
  // 13-pixel text in a 20-pixel label starts 3 pixels down centred and 7 pixels down at the
  // bottom.
  if (layout_ != TTextLayout::tlTop) {
    const TRect t = MeasureText(Font(), text, r.Width(), TextFormat());
    const int room = r.Height() - t.Height();
    r.Top += layout_ == TTextLayout::tlCenter ? room / 2 : room;
  }
  canvas.DrawText(text, r, TextFormat());
  TWinControl::Paint(canvas);
}

bool TLabel::DialogChar(wchar_t ch) {
  TWinControl* target = FocusControl();
  // The key focuses the target control, not the label; nothing happens when prefixes are off,
  // there is no target or the label is disabled.
  if (!showAccelChar_ || !target || !Enabled() || !IsMnemonic(Caption(), ch)) return false;
  return target->FocusIfCan();
}

// --- TGroupBox

TGroupBox::TGroupBox() {
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TGroupBox";
  p.Style |= WS_CLIPCHILDREN;
  p.ExStyle |= WS_EX_CONTROLPARENT;
  p.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

TRect TGroupBox::AlignRect() const {
  const TRect r = ClientRect();
  // Children go below a caption line's height, measured from a single character, and two pixels
  // inside the other sides.
  const int top = MeasureText(Font(), "0", 0, DT_SINGLELINE).Height();
  return {r.Left + 2, r.Top + top, r.Right - 2, r.Bottom - 2};
}

int TGroupBox::FitWidth() const {
  // The caption's place in the top line (Paint), and the frame's corner beyond it.
  return 8 + MeasureText(Font(), Caption()).Width() + 4 + 8;
}

void TGroupBox::Paint(TCanvas& canvas) {
  const TRect r = ClientRect();
  const std::string caption = Caption();
  const TRect text = MeasureText(Font(), caption, 0, DT_SINGLELINE);
  // The etched frame starts at half the caption's height, so its top line runs through the text;
  // the caption's box is filled with the group's colour to break that line, and the text starts
  // two pixels into it.
  RECT frame{r.Left, r.Top + text.Height() / 2, r.Right, r.Bottom};
  DrawEdge(canvas.Handle(), &frame, EDGE_ETCHED, BF_RECT);
  if (!caption.empty()) {
    TRect label{8, 0, 8 + text.Width() + 4, text.Height()};
    canvas.FillRect(label, EffectiveColor(*this));
    label.Left += 2;
    canvas.SetFont(Font());
    if (!Enabled()) canvas.SetTextColor(clGrayText);
    canvas.DrawText(caption, label, DT_SINGLELINE);
  }
  TWinControl::Paint(canvas);
}

// The mnemonic focuses the first child that is a tab stop and accepts the focus.
bool TGroupBox::DialogChar(wchar_t ch) {
  if (!Enabled() || !IsMnemonic(Caption(), ch)) return false;
  for (TWinControl* c : Controls())
    if (c->TabStop() && c->FocusIfCan()) return true;
  return false;
}

// --- TImage

TImage::TImage() {
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
  DestroyHandle();
  DropIcon();
}

void TImage::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TImage";
  p.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

// Only an icon handed over as owned is destroyed; any other icon is just forgotten.
void TImage::DropIcon() {
  if (icon_ && ownsIcon_) DestroyIcon(icon_);
  icon_ = nullptr;
  ownsIcon_ = false;
}

// A graphic and an icon are never held together: setting either one drops the other.
void TImage::SetGraphic(std::unique_ptr<qx::TGraphic> graphic) {
  DropIcon();
  graphic_ = std::move(graphic);
  PictureChanged();
}

void TImage::SetIcon(HICON icon, bool owned) {
  DropIcon();
  graphic_.reset();
  icon_ = icon;
  ownsIcon_ = owned;
  PictureChanged();
}

void TImage::SetAutoSize(bool value) {
  autoSize_ = value;
  PictureChanged();
}

void TImage::SetStretch(bool value) {
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  transparent_ = value;
  Invalidate();
}

SIZE TImage::PictureSize() const {
  if (graphic_) return {graphic_->Width(), graphic_->Height()};
  SIZE size{0, 0};
  ICONINFO info{};
  // GetIconInfo hands back bitmaps that the caller must delete, which happens once their size has
  // been read. A monochrome icon has no colour bitmap, and its mask is twice the icon's height.
  if (icon_ && GetIconInfo(icon_, &info)) {
    BITMAP bm{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bm, &bm)) {
      size = {bm.bmWidth, bm.bmHeight};
    } else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof bm, &bm)) {
      size = {bm.bmWidth, bm.bmHeight / 2};  // a monochrome icon: mask over image
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  return size;
}

void TImage::PictureChanged() {
  if (autoSize_) {
    const SIZE size = PictureSize();
    // Auto-size needs a picture with a size; with none, the bounds stay as they are.
    if (size.cx > 0 && size.cy > 0) {
      const TRect b = BoundsRect();
      SetBounds(b.Left, b.Top, size.cx, size.cy);
    }
  }
  Invalidate();
}

LRESULT TImage::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND && transparent_) {
    FillWithParentColor(*this, reinterpret_cast<HDC>(wParam));
    return 1;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

void TImage::Paint(TCanvas& canvas) {
  const TRect r = ClientRect();
  const SIZE size = PictureSize();
  if (size.cx > 0 && size.cy > 0) {
    TRect place{0, 0, size.cx, size.cy};
    // Stretch wins over centre; with neither, the picture is drawn at its own size at the top
    // left. A picture larger than the control is centred at negative offsets: a 32-pixel icon in a
    // 20-pixel image starts at -6.
    if (stretch_) {
      place = r;
    } else if (center_) {
      const int x = (r.Width() - size.cx) / 2, y = (r.Height() - size.cy) / 2;
      place = {x, y, x + size.cx, y + size.cy};
    }
    if (graphic_)
      canvas.StretchDraw(place, *graphic_);
    else
      DrawIconEx(canvas.Handle(), place.Left, place.Top, icon_, place.Width(), place.Height(), 0,
                 nullptr, DI_NORMAL);
  }
  TWinControl::Paint(canvas);
}

}  // namespace ui
