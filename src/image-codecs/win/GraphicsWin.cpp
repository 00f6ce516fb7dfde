/*
 * Moves pixels between the portable TBitmap model and GDI. InfoFor builds the BITMAPINFO that
 * every transfer uses, with bottom-up rows and, for palette depths, a colour table.
 * CreateDibSection copies a model bitmap into a new DIB section. BitmapFromHandle reads any bitmap
 * handle back with GetDIBits, which needs the handle to be selected into no device context, so its
 * callers deselect the section first or never select it. DrawGraphic chains the two: the device
 * area goes into a section, the section into a model bitmap, the graphic draws over that, and the
 * result is written back.
 */
#include "image-codecs/win/GraphicsWin.h"

#include <cstring>
#include <vector>

namespace qx {

namespace gdi {
namespace {

// BITMAPINFO with room for a full palette.
struct DibInfo {
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
};

// A DibInfo's address serves as a BITMAPINFO whose colour table holds 256 entries. An empty
// palette sets biClrUsed to 0, which GDI reads as the full table for the bit count.
DibInfo InfoFor(int width, int height, int bits, const std::vector<TRGBQuad>& palette) {
  DibInfo info;
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;  // positive: rows bottom-up, as the model stores them
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = static_cast<DWORD>(palette.size());
  for (size_t i = 0; i < palette.size() && i < 256; ++i)
    info.colors[i] = {palette[i].Blue, palette[i].Green, palette[i].Red, 0};
  return info;
}

}  // namespace

Owned<HBITMAP> CreateDibSection(const TBitmap& bitmap) {
  DibInfo info = InfoFor(bitmap.Width(), bitmap.Height(), bitmap.BitsPerPixel(), bitmap.Palette());
  void* bits = nullptr;
  Owned<HBITMAP> handle(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                         DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!handle || !bits) throw EOutOfResources("ビットマップを作成できません");
  // Pending GDI drawing is flushed before the section's memory is written directly.
  GdiFlush();
  // The section has the model's width, height, depth and bottom-up row order, so one block copy
  // fills it.
  std::memcpy(bits, bitmap.Bits(), bitmap.BitsSize());
  return handle;
}

TBitmap BitmapFromHandle(HBITMAP handle) {
  BITMAP description{};
  if (!handle || GetObjectW(handle, sizeof description, &description) != sizeof description)
    throw EInvalidGraphic("ビットマップではありません");
  int bits = description.bmBitsPixel * description.bmPlanes;
  TPixelFormat format = PixelFormatForBits(bits);
  // A depth that has no model format comes back as pfDevice and is read as 24-bit; a 16-bit
  // bitmap, for example, is read this way.
  if (format == pfDevice) format = pf24bit;
  TBitmap result(description.bmWidth,
                 description.bmHeight < 0 ? -description.bmHeight : description.bmHeight, format);
  DibInfo info = InfoFor(result.Width(), result.Height(), result.BitsPerPixel(), {});
  OwnedDc dc(CreateCompatibleDC(nullptr));
  // The bitmap must not be selected into a DC while GetDIBits reads it; a fresh DC holds none.
  if (!GetDIBits(dc.get(), handle, 0, static_cast<UINT>(result.Height()), result.Bits(),
                 reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS))
    throw EInvalidGraphic("ビットマップを読み取れません");
  if (result.BitsPerPixel() <= 8) {
    // The table GetDIBits filled has 1 << bits entries, for example 16 for 4 bits or 256 for 8.
    std::vector<TRGBQuad> palette(size_t{1} << result.BitsPerPixel());
    for (size_t i = 0; i < palette.size(); ++i)
      palette[i] = {info.colors[i].rgbBlue, info.colors[i].rgbGreen, info.colors[i].rgbRed, 0};
    result.SetPalette(std::move(palette));
  }
  return result;
}

Owned<HPALETTE> CreatePaletteHandle(const TBitmap& bitmap) {
  const auto& palette = bitmap.Palette();
  if (palette.empty()) return nullptr;
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[256];
  } logical{0x300, static_cast<WORD>(palette.size()), {}};
  for (size_t i = 0; i < palette.size(); ++i)
    logical.entries[i] = {palette[i].Red, palette[i].Green, palette[i].Blue, 0};
  return Owned<HPALETTE>(CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical)));
}

void DrawGraphic(HDC dc, const TRect& rect, const TGraphic& graphic) {
  TRect r = rect.Normalized();
  // An empty graphic or a rectangle with no area draws nothing and creates no GDI objects.
  if (graphic.Empty() || r.Width() == 0 || r.Height() == 0) return;
  TBitmap canvas(r.Width(), r.Height(), pf32bit);
  Owned<HBITMAP> section = CreateDibSection(canvas);
  OwnedDc memory(CreateCompatibleDC(dc));
  if (!memory) throw EOutOfResources("デバイスコンテキストを作成できません");
  HGDIOBJ old = SelectObject(memory.get(), section.get());
  // The device's current pixels are copied into the section, so the graphic's transparency blends
  // over what is already shown.
  BitBlt(memory.get(), 0, 0, r.Width(), r.Height(), dc, r.Left, r.Top, SRCCOPY);
  GdiFlush();
  // The section must be deselected before BitmapFromHandle reads it.
  SelectObject(memory.get(), old);
  canvas = BitmapFromHandle(section.get());
  graphic.Draw(canvas, {0, 0, r.Width(), r.Height()});
  DibInfo info = InfoFor(canvas.Width(), canvas.Height(), 32, {});
  SetDIBitsToDevice(dc, r.Left, r.Top, static_cast<DWORD>(r.Width()),
                    static_cast<DWORD>(r.Height()), 0, 0, 0, static_cast<UINT>(r.Height()),
                    canvas.Bits(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

// Each pixel is set in the model before the section is created, and the original object is kept in
// old so the destructor and Pixels can restore it.
MemoryCanvas::MemoryCanvas(int w, int h, TColor background, TPixelFormat format)
    : width(w), height(h) {
  TBitmap fill(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) fill.SetPixel(x, y, background);
  section = CreateDibSection(fill);
  dc.reset(CreateCompatibleDC(nullptr));
  if (!dc) throw EOutOfResources("デバイス コンテキストを作成できません");
  old = SelectObject(dc.get(), section.get());
}

TColor MemoryCanvas::Pixel(int x, int y) const {
  const COLORREF c = GetPixel(dc.get(), x, y);
  return RGBToColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TBitmap MemoryCanvas::Pixels() {
  // Drawing is flushed and the section is deselected while it is read, then selected again so
  // drawing can go on.
  GdiFlush();
  // The section's bits are read while no device context holds it.
  SelectObject(dc.get(), old);
  TBitmap result = BitmapFromHandle(section.get());
  SelectObject(dc.get(), section.get());
  return result;
}

bool CopyGraphicToClipboard(HWND owner, const TGraphic& graphic) {
  TBitmap bitmap;
  graphic.SaveToClipboardFormat(bitmap);
  // A packed DIB is a ".bmp" file without its 14-byte file header.
  TMemoryStream file;
  bitmap.SaveToStream(file);
  size_t size = file.Bytes().size() - 14;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  // The clipboard is opened only after the memory is ready. On any failure the memory is freed
  // here; once SetClipboardData succeeds, the clipboard owns it.
  if (!memory) throw EOutOfResources("クリップボード用のメモリを確保できません");
  std::memcpy(GlobalLock(memory), file.Bytes().data() + 14, size);
  GlobalUnlock(memory);
  ClipboardSession session(owner);
  if (!session.open || !EmptyClipboard() || !SetClipboardData(CF_DIB, memory)) {
    GlobalFree(memory);
    return false;
  }
  return true;  // the clipboard owns the memory now
}

bool PasteGraphicFromClipboard(HWND owner, TGraphic& graphic) {
  ClipboardSession session(owner);
  if (!session.open) return false;
  // The system offers every DIB also as a bitmap handle, whatever layout it was put in as.
  auto handle = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  if (!handle) return false;
  // The pixels are copied while the session keeps the clipboard open, and the handle, which the
  // clipboard owns, is not deleted.
  graphic.LoadFromClipboardFormat(BitmapFromHandle(handle));
  return true;
}

}  // namespace gdi

}  // namespace qx
