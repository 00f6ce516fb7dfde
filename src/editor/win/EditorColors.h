// The editor's colours (negative values are the window system's colours, clNone paints
// nothing) as the window layer and GDI take them, and the pen its marks are drawn with.
#pragma once

#include <windows.h>

#include "editor/EditorWindowPort.h"
#include "editor/heFountain.h"
#include "image-codecs/win/GraphicsWin.h"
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

// An object selected into a device context for the scope (not owned).
class TSelectScope {
 public:
  TSelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~TSelectScope() { SelectObject(dc_, old_); }
  TSelectScope(const TSelectScope&) = delete;
  TSelectScope& operator=(const TSelectScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A solid one-pixel pen of the colour selected into a device context for the scope.
class TPenScope {
 public:
  TPenScope(HDC dc, TColor color)
      : pen_(CreatePen(PS_SOLID, 1, ToRGB(color))), selected_(dc, pen_.get()) {}

 private:
  gdi::Owned<HPEN> pen_;
  TSelectScope selected_;  // taken out before the pen goes
};

// Drawing on a device context is kept inside a rectangle (and what was clipped before) for
// the scope.
class TClipScope {
 public:
  TClipScope(HDC dc, const TRect& r) : dc_(dc), saved_(SaveDC(dc)) {
    IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  }
  ~TClipScope() { RestoreDC(dc_, saved_); }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  HDC dc_;
  int saved_;
};

inline void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace qx::editor
