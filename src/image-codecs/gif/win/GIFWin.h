#pragma once
// The GIF image on the window system: its clipboard format "GIF Image", carried beside a
// plain bitmap of the first frame so that any program can paste it.
// The graphics model first: windows.h renames RegisterClipboardFormat, which the picture
// registry declares too.
#include "GIFImage.h"

#include <windows.h>

namespace qx::gif {

// The registered clipboard format "GIF Image" (registered on first use).
UINT GIFClipboardFormat();

// Registers the image class for the file extension "GIF" and for its clipboard format.
void RegisterGIFImage();

// Puts the first frame as a bitmap and the whole file as "GIF Image" on the clipboard.
// A clipboard that refuses is "Failed to store GIF on clipboard".
void CopyGIFToClipboard(HWND owner, const TGIFImage& image);
// Takes "GIF Image" when the clipboard has it, else a bitmap as a one-frame image; false when
// it holds neither.
bool PasteGIFFromClipboard(HWND owner, TGIFImage& image);

}  // namespace qx::gif
