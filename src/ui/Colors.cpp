#include "ui/Colors.h"

#include <map>

namespace ui {

COLORREF ColorToRGB(TColor c) {
  if (IsSystemColor(c)) {
    const int index = static_cast<int>(c & 0xFF);
    return (c & 0x7FFFFF00u) == 0 ? GetSysColor(index) : CLR_INVALID;
  }
  if (c > 0xFFFFFF) return CLR_INVALID;
  return static_cast<COLORREF>(c);
}

TColor RGBColor(TColor c) {
  const COLORREF rgb = ColorToRGB(c);
  if (rgb == CLR_INVALID) return clBlack;
  return qx::RGBToColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

HBRUSH SolidBrush(TColor c) {
  const COLORREF rgb = ColorToRGB(c);
  if (rgb == CLR_INVALID) return nullptr;
  // Few colours are ever used; the system colours' brushes follow a change of the scheme.
  if (IsSystemColor(c)) return GetSysColorBrush(static_cast<int>(c & 0xFF));
  static std::map<COLORREF, HBRUSH> brushes;
  HBRUSH& b = brushes[rgb];
  if (!b) b = CreateSolidBrush(rgb);
  return b;
}

}  // namespace ui
