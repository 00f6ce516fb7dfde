#pragma once
// The pixels a window shows, for checks on fills and bars. Copied by BitBlt from the top-level
// window's device context at the window's place after UpdateWindow: PrintWindow does not capture
// under Wine, and a child control's own DC failed there.
#include <windows.h>

#include "rtl/graphics/Graphics.h"

namespace testsupport {

// The client area of window as a 24-bit bitmap (empty when it cannot be read).
qx::TBitmap CaptureClient(HWND window);

// The whole of a top-level window, its frame and caption included, from its window DC
// (empty when it cannot be read).
qx::TBitmap CaptureWindow(HWND top);

}  // namespace testsupport
