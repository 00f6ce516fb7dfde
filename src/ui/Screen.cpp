/*
 * Queries the system for monitor work areas, the virtual screen box and the primary work area's
 * origin, and converts the results to TRect.
 */
#include "ui/Screen.h"

#include "ui/Canvas.h"

namespace ui {

TRect WorkAreaNear(const TRect& bounds) {
  const RECT r = ToRECT(bounds);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // Without monitor information, falls back to the primary work area, seeded with the full primary
  // screen in case that query also fails.
  if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info))
    return FromRECT(info.rcWork);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return FromRECT(area);
}

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<TRect>*>(data)->push_back(FromRECT(info.rcWork));
  return TRUE;
}

}  // namespace

std::vector<TRect> WorkAreas() {
  std::vector<TRect> areas;
  // The callback appends the work area of each monitor it can read to the vector passed through
  // the data argument.
  EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

TRect Desktop() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

POINT WorkspaceOrigin() {
  RECT area{};
  // The origin is 0,0 when the work area cannot be read.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return {0, 0};
  return {area.left, area.top};
}

}  // namespace ui
