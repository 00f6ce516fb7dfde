/*
 * Converts between point sizes and LOGFONT heights at the screen's resolution, and turns a font
 * value into a system font handle. Each distinct handle is made once and kept for the rest of the
 * run.
 */
#include "ui/Font.h"

#include <map>
#include <tuple>

#include "ui/WinText.h"

namespace ui {

int FontHeightForSize(int points, int pixelsPerInch) {
  // MulDiv rounds: 9 points at 96 pixels per inch give -12, and -12 gives back 9.
  return -MulDiv(points, pixelsPerInch, 72);
}

int FontSizeForHeight(int height, int pixelsPerInch) {
  return -MulDiv(height, 72, pixelsPerInch);
}

int TFont::PixelsPerInch() {
  static const int ppi = [] {
    HDC dc = GetDC(nullptr);
    int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    // Without a screen DC, or with a value that is not positive, 96 is assumed.
    return v > 0 ? v : 96;
  }();
  return ppi;
}

TFont::TFont() : name_("ＭＳ Ｐゴシック"), height_(FontHeightForSize(9, PixelsPerInch())) {}

int TFont::Size() const {
  return FontSizeForHeight(height_, PixelsPerInch());
}

void TFont::SetSize(int points) {
  height_ = FontHeightForSize(points, PixelsPerInch());
}

LOGFONTW TFont::LogFont() const {
  LOGFONTW lf{};
  lf.lfHeight = height_;
  lf.lfWeight = (styles_ & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (styles_ & fsItalic) ? TRUE : FALSE;
  lf.lfUnderline = (styles_ & fsUnderline) ? TRUE : FALSE;
  lf.lfStrikeOut = (styles_ & fsStrikeOut) ? TRUE : FALSE;
  lf.lfCharSet = charset_;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  CopyToWide(name_, lf.lfFaceName, LF_FACESIZE);
  return lf;
}

HFONT TFont::Handle() const {
  using Key = std::tuple<std::string, int, TFontStyles, uint8_t>;
  static std::map<Key, HFONT> cache;
  // The colour is no part of the key. A handle that could not be made stays null in the map and is
  // tried again on the next call.
  HFONT& h = cache[Key{name_, height_, styles_, charset_}];
  if (!h) {
    const LOGFONTW lf = LogFont();
    h = CreateFontIndirectW(&lf);
  }
  return h;
}

}  // namespace ui
