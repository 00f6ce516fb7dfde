/*
 * Wraps GDI drawing on a borrowed DC. TCanvas saves the DC's state when it is made and restores it
 * when it ends. It creates its pen lazily, just before lines and outlines, and makes a brush from
 * a colour for each fill. TPaintScope pairs BeginPaint and EndPaint around one canvas. The free
 * functions measure text and font metrics on the screen DC.
 */
#include "ui/Canvas.h"

#include "image-codecs/win/GraphicsWin.h"
#include "ui/WinText.h"

namespace ui {

RECT ToRECT(const TRect& r) {
  return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

TRect FromRECT(const RECT& r) {
  return TRect{r.left, r.top, r.right, r.bottom};
}

TCanvas::TCanvas(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
}

TCanvas::~TCanvas() {
  // RestoreDC first puts the DC's earlier pen back, so the canvas's own pen is no longer selected
  // when it is deleted.
  RestoreDC(dc_, saved_);
  if (pen_) DeleteObject(pen_);
}

void TCanvas::SetPen(TColor color, int width, int style) {
  penColor_ = color;
  penWidth_ = width;
  penStyle_ = style;
  penDirty_ = true;
}

void TCanvas::SetPenMode(int mode) {
  SetROP2(dc_, mode);
}

void TCanvas::UsePen() {
  // SetPen only marks the pen dirty, so the GDI pen is made once per change, on the next line or
  // rectangle.
  if (!penDirty_) return;
  const COLORREF rgb = ColorToRGB(penColor_);
  // A colour that ColorToRGB cannot convert gives a null pen, so lines and outlines draw nothing.
  HPEN pen = rgb == CLR_INVALID ? CreatePen(PS_NULL, 0, 0) : CreatePen(penStyle_, penWidth_, rgb);
  SelectObject(dc_, pen);
  // The new pen is selected before the old one is deleted, so no pen is ever deleted while it is
  // selected.
  if (pen_) DeleteObject(pen_);
  pen_ = pen;
  penDirty_ = false;
}

void TCanvas::SetBrushColor(TColor color) {
  brush_ = color;
}

void TCanvas::SetFont(const TFont& font) {
  SelectObject(dc_, font.Handle());
  SetTextColor(font.Color());
}

void TCanvas::SetTextColor(TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  if (rgb != CLR_INVALID) ::SetTextColor(dc_, rgb);
}

void TCanvas::FillRect(const TRect& r) {
  FillRect(r, brush_);
}

void TCanvas::FillRect(const TRect& r, TColor color) {
  // When SolidBrush gives no brush, nothing is filled.
  if (HBRUSH b = SolidBrush(color)) {
    const RECT rc = ToRECT(r);
    ::FillRect(dc_, &rc, b);
  }
}

void TCanvas::FrameRect(const TRect& r) {
  if (HBRUSH b = SolidBrush(brush_)) {
    const RECT rc = ToRECT(r);
    ::FrameRect(dc_, &rc, b);
  }
}

void TCanvas::DrawFocusRect(const TRect& r) {
  const RECT rc = ToRECT(r);
  ::DrawFocusRect(dc_, &rc);
}

void TCanvas::Rectangle(const TRect& r) {
  UsePen();
  HBRUSH b = SolidBrush(brush_);
  // Without a brush the interior stays hollow; the DC's previous brush is selected back
  // afterwards.
  HGDIOBJ old = SelectObject(dc_, b ? b : GetStockObject(HOLLOW_BRUSH));
  ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
  SelectObject(dc_, old);
}

void TCanvas::MoveTo(int x, int y) {
  MoveToEx(dc_, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  UsePen();
  ::LineTo(dc_, x, y);
}

void TCanvas::Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int width) {
  // Each pass draws one pixel ring and shrinks r by one pixel on every side. Example: width 2 on
  // {0,0,10,10} leaves r at {2,2,8,8}. The loop stops early once r has no area left.
  for (int i = 0; i < width && r.Width() > 0 && r.Height() > 0; ++i) {
    // The top and left edges stop one pixel short, so the bottom-right colour owns the far
    // corners.
    FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
    FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topLeft);
    FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
    FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const std::wstring w = ToWide(text);
  ExtTextOutW(dc_, x, y, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
}

int TCanvas::DrawText(std::string_view text, TRect& rect, UINT format) {
  std::wstring w = ToWide(text);
  RECT rc = ToRECT(rect);
  const int h = ::DrawTextW(dc_, w.data(), static_cast<int>(w.size()), &rc, format);
  // Only with DT_CALCRECT does DrawTextW change rc to the measured size, so only then is it copied
  // back.
  if (format & DT_CALCRECT) rect = FromRECT(rc);
  return h;
}

SIZE TCanvas::Extent(std::string_view text) {
  const std::wstring w = ToWide(text);
  SIZE sz{};
  GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &sz);
  return sz;
}

int TCanvas::TextWidth(std::string_view text) {
  return Extent(text).cx;
}

int TCanvas::TextHeight(std::string_view text) {
  return Extent(text).cy;
}

void TCanvas::Draw(int x, int y, const qx::TGraphic& graphic) {
  StretchDraw({x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

void TCanvas::StretchDraw(const TRect& rect, const qx::TGraphic& graphic) {
  if (graphic.Empty() || rect.Width() <= 0 || rect.Height() <= 0) return;
  qx::gdi::DrawGraphic(dc_, rect, graphic);
}

TPaintScope::TPaintScope(HWND hwnd) : hwnd_(hwnd) {
  HDC dc = BeginPaint(hwnd_, &ps_);
  canvas_.emplace(dc);
}

TPaintScope::~TPaintScope() {
  // The canvas ends first, so the DC's state is restored before EndPaint releases the DC.
  canvas_.reset();
  EndPaint(hwnd_, &ps_);
}

TRect MeasureText(const TFont& font, std::string_view text, int width, UINT format) {
  HDC dc = GetDC(nullptr);
  TRect r{0, 0, width, 0};
  {
    TCanvas canvas(dc);
    canvas.SetFont(font);
    // An empty text is one line high.
    canvas.DrawText(text.empty() ? std::string_view(" ") : text, r, format | DT_CALCRECT);
  }
  ReleaseDC(nullptr, dc);
  // The width measured for the space is dropped, so an empty text is zero wide but one line high.
  if (text.empty()) r.Right = r.Left;
  return r;
}

int TextWidth(const TFont& font, std::string_view text) {
  return MeasureText(font, text, 0, DT_SINGLELINE | DT_NOPREFIX).Width();
}

namespace {

TEXTMETRICW Metrics(const TFont& font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font.Handle());
  TEXTMETRICW metric{};
  GetTextMetricsW(dc, &metric);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metric;
}

int LineHeight(const TFont& font) {
  return Metrics(font).tmHeight;
}

}  // namespace

int AverageCharWidth(const TFont& font) {
  return Metrics(font).tmAveCharWidth;
}

int ScaledForFont(int pixels, const TFont& font) {
  // Measured once, on first use, from a default-constructed TFont.
  static const int designHeight = LineHeight(TFont());
  const int height = LineHeight(font);
  // Lengths only grow: a font no taller than the default, or a failed measurement, keeps pixels as
  // given. Example: 8 pixels with line heights 15 for the default and 20 for the font give
  // MulDiv(8, 20, 15) = 11.
  if (designHeight <= 0 || height <= designHeight) return pixels;
  return MulDiv(pixels, height, designHeight);
}

}  // namespace ui
