#include "Capture.h"

#include <cstring>

namespace testsupport {

qx::TBitmap CaptureClient(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  RECT client{};
  if (!top || !GetClientRect(window, &client)) return {};
  int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return {};
  UpdateWindow(top);
  UpdateWindow(window);
  // The window's client origin in the top-level window's client coordinates.
  POINT origin{0, 0};
  MapWindowPoints(window, top, &origin, 1);

  qx::TBitmap result;
  HDC screen = GetDC(top);
  if (!screen) return {};
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = height;  // bottom-up, as the bitmap model stores its rows
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  if (dib && memory) {
    HGDIOBJ old = SelectObject(memory, dib);
    bool copied = BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memory, old);
    if (copied) {
      result = qx::TBitmap(width, height, qx::pf24bit);
      size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
      for (int y = 0; y < height; ++y)
        std::memcpy(result.ScanLine(y), static_cast<const char*>(bits) + (height - 1 - y) * stride,
                    static_cast<size_t>(width) * 3);
    }
  }
  if (memory) DeleteDC(memory);
  if (dib) DeleteObject(dib);
  ReleaseDC(top, screen);
  return result;
}

}  // namespace testsupport
