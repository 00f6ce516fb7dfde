// The editor's colours (negative values are the window system's colours, clNone paints
// nothing) as the window layer and GDI take them.
#pragma once

#include <windows.h>

#include "editor/heFountain.h"
#include "ui/Colors.h"

namespace qx::editor {

inline ui::TColor ToUiColor(TColor c) {
  return static_cast<ui::TColor>(c);
}

// The RGB value now; black for a colour without one.
inline COLORREF ToRGB(TColor c) {
  const COLORREF rgb = ui::ColorToRGB(ToUiColor(c));
  return rgb == CLR_INVALID ? RGB(0, 0, 0) : rgb;
}

}  // namespace qx::editor
