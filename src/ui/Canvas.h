#pragma once
// Drawing on any device context with the program's colours, fonts and graphics. A canvas
// borrows the DC: what it selects into it is taken out again when the canvas ends, and the
// pens it made are deleted then. Colours may be system colours; clNone paints nothing.
//
// TPaintScope is the only way our windows paint: BeginPaint at its start, EndPaint at its
// end, also when a paint handler throws, so a failed paint never leaves the window invalid
// (which would repaint, and fail, for ever).
#include <windows.h>

#include <optional>
#include <string_view>

#include "rtl/graphics/Graphics.h"
#include "ui/Colors.h"
#include "ui/Font.h"
#include "ui/core/Layout.h"

namespace ui {

RECT ToRECT(const TRect& r);
TRect FromRECT(const RECT& r);

class TCanvas {
 public:
  explicit TCanvas(HDC dc);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return dc_; }

  // Pen of lines and rectangle outlines; mode is a raster operation (R2_COPYPEN, R2_XORPEN,
  // R2_NOT, ...), as SetROP2 takes it.
  void SetPen(TColor color, int width = 1, int style = PS_SOLID);
  void SetPenMode(int mode);
  // Brush of fills; clNone: hollow.
  void SetBrushColor(TColor color);
  TColor BrushColor() const { return brush_; }
  // Font and its colour for text; the background of text stays untouched.
  void SetFont(const TFont& font);
  void SetTextColor(TColor color);

  void FillRect(const TRect& r);
  void FillRect(const TRect& r, TColor color);
  // A one-pixel frame in the brush colour.
  void FrameRect(const TRect& r);
  void DrawFocusRect(const TRect& r);
  void Rectangle(const TRect& r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // A raised or lowered edge of width pixels just inside r; r shrinks by the width.
  void Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int width);

  void TextOut(int x, int y, std::string_view text);
  // DrawTextW with format (DT_*); rect is updated when format holds DT_CALCRECT. Returns the
  // height of the text.
  int DrawText(std::string_view text, TRect& rect, UINT format);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);

  // The graphic at (x, y) in its own size, or stretched to rect, with its transparency.
  void Draw(int x, int y, const qx::TGraphic& graphic);
  void StretchDraw(const TRect& rect, const qx::TGraphic& graphic);

 private:
  void UsePen();
  SIZE Extent(std::string_view text);

  HDC dc_;
  int saved_;
  TColor penColor_ = clBlack;
  int penWidth_ = 1, penStyle_ = PS_SOLID;
  bool penDirty_ = true;
  HPEN pen_ = nullptr;
  TColor brush_ = clWhite;
};

// Text measured as DrawText lays it out in font (format: DT_* without DT_CALCRECT; width: where
// DT_WORDBREAK breaks lines). An empty text is no wide but one line high.
TRect MeasureText(const TFont& font, std::string_view text, int width = 0,
                  UINT format = DT_SINGLELINE);
// The width of one line of text in font, every character as it stands ("&" too).
int TextWidth(const TFont& font, std::string_view text);

// The font's average character width, the room a control leaves around its text.
int AverageCharWidth(const TFont& font);

// Layouts are drawn for the default font (9 points): a length of such a layout for a window in
// font, scaled by the two fonts' line heights, so the layout keeps its proportions in a larger
// font. The same length in the default font.
int ScaledForFont(int pixels, const TFont& font);

class TPaintScope {
 public:
  explicit TPaintScope(HWND hwnd);
  ~TPaintScope();
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

  TCanvas& Canvas() { return *canvas_; }
  // The part of the window to paint.
  TRect PaintRect() const { return FromRECT(ps_.rcPaint); }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  std::optional<TCanvas> canvas_;
};

}  // namespace ui
