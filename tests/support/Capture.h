#pragma once
// The pixels a window shows, for checks on fills, bars, text and arrows. Copied by BitBlt from the
// top-level window's device context at the window's place after UpdateWindow: PrintWindow does
// not capture under Wine, and a child control's own DC failed there.
#include <windows.h>

#include <string>

#include "rtl/graphics/Graphics.h"

namespace testsupport {

// The client area of window as a 24-bit bitmap (empty when it cannot be read).
qx::TBitmap CaptureClient(HWND window);

// The whole of a top-level window, its frame and caption included, from its window DC
// (empty when it cannot be read).
qx::TBitmap CaptureWindow(HWND top);

// text drawn alone in font, black on white, in a bitmap of the text's extent: the ink a window
// shows for the same text in the same font in the window text colour, to hold a capture against.
qx::TBitmap TextAlone(HFONT font, const std::wstring& text);

// The dark pixels of a bitmap (red, green and blue each below half) inside rect, or in the
// whole of it: the ink of text in the window text colour, of the arrows on a button.
int DarkPixels(const qx::TBitmap& bitmap, const RECT& rect);
int DarkPixels(const qx::TBitmap& bitmap);

// Whether a tab control shows its scroll arrows: their window is shown and its place shows
// their ink (a shown window can still be unpainted).
bool TabScrollArrowsShow(HWND tabs);

}  // namespace testsupport
