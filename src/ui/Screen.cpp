#include "ui/Screen.h"

#include "ui/Canvas.h"

namespace ui {

TRect WorkAreaNear(const TRect& bounds) {
  const RECT r = ToRECT(bounds);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info))
    return FromRECT(info.rcWork);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return FromRECT(area);
}

POINT WorkspaceOrigin() {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return {0, 0};
  return {area.left, area.top};
}

}  // namespace ui
