/*
 * Captures what windows show on screen into 24-bit qx::TBitmap images for tests, and measures
 * them. CaptureClient and CaptureWindow first make the window paint, then take a device context
 * and hand it to Copy, which blits into a DIB section and copies its rows into the bitmap; on a
 * failure they return an empty bitmap. TextAlone renders a string in black on white at its exact
 * extent. DarkPixels counts pixels that are dark in all three channels, and TabScrollArrowsShow
 * uses that count to tell whether a tab control's scroll arrows are drawn.
 */
#include "Capture.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "image-codecs/win/GraphicsWin.h"

namespace testsupport {

namespace {

// width x height pixels of dc from (x, y).
qx::TBitmap Copy(HDC dc, int x, int y, int width, int height) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = height;  // bottom-up, as the bitmap model stores its rows
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  qx::TBitmap result;
  HBITMAP dib = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(dc);
  if (dib && memory) {
    HGDIOBJ old = SelectObject(memory, dib);
    bool copied = BitBlt(memory, 0, 0, width, height, dc, x, y, SRCCOPY) != 0;
    // GdiFlush completes batched GDI drawing, so that the DIB's memory holds the blitted pixels
    // before they are read.
    GdiFlush();
    // The DIB is selected out before DeleteObject, because GDI does not delete a bitmap still
    // selected into a DC.
    SelectObject(memory, old);
    if (copied) {
      result = qx::TBitmap(width, height, qx::pf24bit);
      // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to
      // 16.
      size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
      // ScanLine counts rows from the top, while the DIB's memory starts at the bottom row, so
      // image row r is read from DIB row height − 1 − r.
      for (int row = 0; row < height; ++row)
        std::memcpy(result.ScanLine(row),
                    static_cast<const char*>(bits) + (height - 1 - row) * stride,
                    static_cast<size_t>(width) * 3);
    }
  }
  if (memory) DeleteDC(memory);
  if (dib) DeleteObject(dib);
  return result;
}

}  // namespace

qx::TBitmap CaptureClient(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  RECT client{};
  if (!top || !GetClientRect(window, &client)) return {};
  // A client rectangle starts at (0, 0), so right and bottom are its width and height.
  int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return {};
  // Both windows paint any pending invalid area before the pixels are read from the top-level
  // window's DC.
  UpdateWindow(top);
  UpdateWindow(window);
  // The window's client origin in the top-level window's client coordinates.
  POINT origin{0, 0};
  MapWindowPoints(window, top, &origin, 1);
  HDC screen = GetDC(top);
  if (!screen) return {};
  qx::TBitmap result = Copy(screen, origin.x, origin.y, width, height);
  ReleaseDC(top, screen);
  return result;
}

qx::TBitmap CaptureWindow(HWND top) {
  RECT bounds{};
  if (!GetWindowRect(top, &bounds)) return {};
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return {};
  // UpdateWindow paints the client area only; the frame and caption are drawn here afresh.
  RedrawWindow(top, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  // GetWindowDC covers the whole window, frame included, with (0, 0) at its top-left corner, so
  // the copy starts there.
  HDC dc = GetWindowDC(top);
  if (!dc) return {};
  qx::TBitmap result = Copy(dc, 0, 0, width, height);
  ReleaseDC(top, dc);
  return result;
}

qx::TBitmap TextAlone(HFONT font, const std::wstring& text) {
  HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, font);
  SIZE extent{};
  // The extent is measured on a screen DC with the font selected, and the font is deselected again
  // before the DC is released.
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  // Empty text or a failed measurement gives no size, and so an empty bitmap.
  if (extent.cx <= 0 || extent.cy <= 0) return {};
  qx::gdi::MemoryCanvas canvas(extent.cx, extent.cy, qx::clWhite, qx::pf24bit);
  HDC dc = canvas.dc.get();
  const HGDIOBJ before = SelectObject(dc, font);
  // The transparent background mode leaves the white canvas under the glyphs, so only text pixels
  // are dark.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, before);
  return canvas.Pixels();
}

int DarkPixels(const qx::TBitmap& bitmap, const RECT& rect) {
  // The rectangle is clamped to the bitmap; an empty or inverted one counts nothing.
  const int top = std::max<int>(0, rect.top), bottom = std::min<int>(bitmap.Height(), rect.bottom);
  const int left = std::max<int>(0, rect.left), right = std::min<int>(bitmap.Width(), rect.right);
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const qx::TColor c = bitmap.Pixel(x, y);
      bool dark = true;
      // TColor holds red, green and blue in its low three bytes; a pixel is dark only when each is
      // below 0x80, so (0x7F, 0x7F, 0x7F) counts and (0x80, 0, 0) does not.
      for (int shift : {0, 8, 16}) dark = dark && ((c >> shift) & 0xFF) < 0x80;
      count += dark;
    }
  return count;
}

int DarkPixels(const qx::TBitmap& bitmap) {
  return DarkPixels(bitmap, {0, 0, bitmap.Width(), bitmap.Height()});
}

bool TabScrollArrowsShow(HWND tabs) {
  // The system's arrows are an up-down control in the strip.
  HWND arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr);
  if (!arrows || !IsWindowVisible(arrows)) return false;
  RECT place{};
  GetWindowRect(arrows, &place);
  // The two corners of the screen rectangle are converted as two points into the tab control's
  // client coordinates, where the captured pixels lie.
  MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
  // Arrows that are visible but not yet drawn leave no dark pixels in their place.
  return DarkPixels(CaptureClient(tabs), place) > 0;
}

}  // namespace testsupport
