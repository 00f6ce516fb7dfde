#pragma once
// Colours of the window layer: 0x00BBGGRR values, system colours (0x80000000 + the window
// system's colour index, as the settings store them), clNone ("paint nothing") and clDefault
// ("the control's own").
#include <windows.h>

#include <cstdint>

#include "rtl/graphics/Color.h"

namespace ui {

using qx::clBlack;
using qx::clDefault;
using qx::clNone;
using qx::clWhite;
using qx::TColor;

constexpr TColor SystemColor(int index) {
  return 0x80000000u | static_cast<uint32_t>(index);
}
constexpr bool IsSystemColor(TColor c) {
  return (c & 0x80000000u) != 0;
}

inline constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
inline constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
inline constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
inline constexpr TColor clMenu = SystemColor(COLOR_MENU);
inline constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
inline constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
inline constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
inline constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
inline constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
inline constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
inline constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
inline constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
inline constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
inline constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
inline constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
inline constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
inline constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
inline constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
inline constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);

// The RGB value a colour has now: system colours are asked from the window system. clNone,
// clDefault and other values outside both ranges have none: CLR_INVALID.
COLORREF ColorToRGB(TColor c);
// The same as a plain RGB colour, for pixel work on the bitmap model; clBlack for a colour
// without RGB.
TColor RGBColor(TColor c);
// A solid brush of the colour, shared and kept for the run (nullptr for a colour without RGB).
HBRUSH SolidBrush(TColor c);

}  // namespace ui
