#pragma once
// The GIF image on the window system: its clipboard format "GIF Image", carried beside a
// plain bitmap of the first frame so that any program can paste it; and the painters' clock,
// message handling and synchronisation with the GUI thread.
//
// The graphics model first: windows.h renames RegisterClipboardFormat, which the picture
// registry declares too.
#include "image-codecs/gif/GIFImage.h"
#include "image-codecs/gif/GIFPainter.h"

#include <windows.h>

namespace qx::gif {

// The registered clipboard format "GIF Image" (registered on first use).
UINT GIFClipboardFormat();

// Registers the image class for the file extension "GIF" and for its clipboard format,
// measures whether the display uses a palette, and gives every painter the window system's
// services. Call it on the GUI thread.
void RegisterGIFImage();

// Puts the first frame as a bitmap and the whole file as "GIF Image" on the clipboard.
// A clipboard that refuses is "Failed to store GIF on clipboard".
void CopyGIFToClipboard(HWND owner, const TGIFImage& image);
// Takes "GIF Image" when the clipboard has it, else a bitmap as a one-frame image; false when
// it holds neither.
bool PasteGIFFromClipboard(HWND owner, TGIFImage& image);

// Draws the image into rect of the device context (see gdi::DrawGraphic). Painters it starts
// with goValidateCanvas end when that device context is released.
void DrawGIF(HDC dc, const TRect& rect, const TGIFImage& image);

// The multimedia timer as the painter's clock; while a synchronous painter waits it handles
// the thread's messages (a quit message is posted again and ends the painter); an
// asynchronous painter paints and fires its events on the thread that called this, whose
// message loop must run, and its thread gets the painter's priority.
void AttachToWindowSystem(TGIFPainter& painter);

}  // namespace qx::gif
