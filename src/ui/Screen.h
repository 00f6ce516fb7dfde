#pragma once
// The screen as windows are placed on it: the work area of each monitor (the monitor less the
// taskbar and other application bars), and the workspace coordinates in which the system gives
// and takes a top-level window's normal bounds (GetWindowPlacement, SetWindowPlacement).
#include <windows.h>

#include <vector>

#include "ui/core/Layout.h"

namespace ui {

// The work area of the monitor nearest the rectangle, in screen coordinates.
TRect WorkAreaNear(const TRect& bounds);

// The work area of every monitor, in screen coordinates.
std::vector<TRect> WorkAreas();

// The desktop: the box around every monitor, in screen coordinates.
TRect Desktop();

// Where workspace coordinates start on the screen: the top left of the primary monitor's work
// area. A rectangle in screen coordinates less this is in workspace coordinates.
POINT WorkspaceOrigin();

}  // namespace ui
