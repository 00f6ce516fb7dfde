// The bridge between the portable bitmap model and the window system: device-independent
// bitmap sections, logical palettes and drawing on a device context. The only image code that
// sees windows.h.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "rtl/graphics/Graphics.h"

namespace qx {

namespace gdi {

struct ObjectDeleter {
  void operator()(void* h) const {
    if (h) DeleteObject(static_cast<HGDIOBJ>(h));
  }
};
// Owns a GDI object (bitmap, palette, brush...) and deletes it.
template <class H>
using Owned = std::unique_ptr<std::remove_pointer_t<H>, ObjectDeleter>;

struct DcDeleter {
  void operator()(HDC dc) const {
    if (dc) DeleteDC(dc);
  }
};
using OwnedDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// A DIB section holding the bitmap's pixels and palette. Raises EOutOfResources on failure.
Owned<HBITMAP> CreateDibSection(const TBitmap& bitmap);
// The pixels of any bitmap handle, in its own depth when the model has it (16 bits per pixel
// become 24). Raises EInvalidGraphic for a handle that is no bitmap.
TBitmap BitmapFromHandle(HBITMAP handle);
// A logical palette of the bitmap's palette entries; nullptr for true-colour bitmaps.
Owned<HPALETTE> CreatePaletteHandle(const TBitmap& bitmap);

// Holds the clipboard open for the time it lives; open is false when another window has it.
struct ClipboardSession {
  explicit ClipboardSession(HWND owner) : open(OpenClipboard(owner) != FALSE) {}
  ~ClipboardSession() {
    if (open) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  bool open;
};

// A memory device context over a DIB section of the given size filled with one colour: a
// surface for the system to draw on whose pixels can be read back.
struct MemoryCanvas {
  MemoryCanvas(int w, int h, TColor background, TPixelFormat format = pf32bit);
  ~MemoryCanvas() { SelectObject(dc.get(), old); }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;
  // One pixel as the device context reads it.
  TColor Pixel(int x, int y) const;
  // Every pixel drawn so far.
  TBitmap Pixels();
  int width, height;
  Owned<HBITMAP> section;
  OwnedDc dc;
  HGDIOBJ old;
};

// Draws the graphic into rect of the device context: the area is read into a true-colour
// bitmap, the graphic draws itself there with its own transparency, and the result goes back.
void DrawGraphic(HDC dc, const TRect& rect, const TGraphic& graphic);

// Puts the graphic on the clipboard as a device-independent bitmap (SaveToClipboardFormat).
// False when the clipboard cannot be opened.
bool CopyGraphicToClipboard(HWND owner, const TGraphic& graphic);
// Loads the clipboard's bitmap into graphic (LoadFromClipboardFormat); false when the
// clipboard holds none.
bool PasteGraphicFromClipboard(HWND owner, TGraphic& graphic);

}  // namespace gdi

}  // namespace qx
