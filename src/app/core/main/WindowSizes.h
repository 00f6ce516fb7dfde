#pragma once
// The main window's sizes read from the settings, brought into the range a user could have set
// by sizing the window, so that what goes back to the file is in range too. A size in range is
// used as it is.
#include <cstdint>

namespace qx {

// The window's width or height: at least the system's minimum tracking size, the smallest the
// user can size the window to.
int32_t WindowSizeInRange(int32_t size, int32_t minTrackSize);

}  // namespace qx
