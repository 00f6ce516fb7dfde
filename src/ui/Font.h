#pragma once
// A font as a value: face name (CP932), height, styles, character set and colour. The window
// handle of a font is made once per distinct font and shared for the run, so controls and
// canvases ask for it freely.
//
// Size and height: Height is the LOGFONT height in pixels (negative: the character height
// without the internal leading, the usual form); Size is in points. Setting one sets the
// other through the screen's pixels per inch: Height = -MulDiv(Size, ppi, 72) and
// Size = -MulDiv(Height, 72, ppi), so a positive height gives a negative size.
#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/Colors.h"

namespace ui {

using TFontStyles = uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

int FontHeightForSize(int points, int pixelsPerInch);
int FontSizeForHeight(int height, int pixelsPerInch);

class TFont {
 public:
  // "ＭＳ Ｐゴシック", 9 points, the Japanese character set, the window text colour.
  TFont();

  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  int Height() const { return height_; }
  void SetHeight(int value) { height_ = value; }
  int Size() const;
  void SetSize(int points);
  TFontStyles Styles() const { return styles_; }
  void SetStyles(TFontStyles value) { styles_ = value; }
  uint8_t Charset() const { return charset_; }
  void SetCharset(uint8_t value) { charset_ = value; }
  TColor Color() const { return color_; }
  void SetColor(TColor value) { color_ = value; }

  // The shared handle of this font (the colour is no part of it).
  HFONT Handle() const;
  LOGFONTW LogFont() const;

  // The screen's logical pixels per inch, read once.
  static int PixelsPerInch();

  friend bool operator==(const TFont&, const TFont&) = default;

 private:
  std::string name_;
  int height_;
  TFontStyles styles_ = 0;
  uint8_t charset_ = SHIFTJIS_CHARSET;
  TColor color_ = clWindowText;
};

}  // namespace ui
