/*
 * Turns Windows icons and enhanced metafiles into frames. Each source is drawn onto a 24-bit
 * memory canvas, and a transparency vector with one byte per pixel (nonzero meaning transparent)
 * is worked out beside it. Both then go to the frame through Import. The Add functions make a
 * frame tied to the image, fill it and add it, returning what Add returns. A source that cannot be
 * read leaves the frame cleared, and that cleared frame is still added.
 */
#include "image-codecs/gif/win/GIFImportWin.h"

#include <algorithm>

#include "image-codecs/win/GraphicsWin.h"

namespace qx::gif {
namespace {

void Import(TGIFSubImage& frame, const TBitmap& picture, const std::vector<uint8_t>& transparent) {
  frame.Assign(picture);
  frame.ApplyTransparency(transparent);
}

}  // namespace

TMetafile::TMetafile(HENHMETAFILE handle) : handle_(handle) {
  ENHMETAHEADER header{};
  if (!handle_ || !GetEnhMetaFileHeader(handle_, sizeof header, &header)) return;
  // The frame is kept in hundredths of a millimetre of the reference device.
  if (header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0) {
    // The frame's size in hundredths of a millimetre is converted to device pixels. For example,
    // 2540 across on a device of 1024 pixels over 320 mm gives 2540*1024/32000 = 81.28, which
    // rounds to 81.
    width_ = MulDiv(header.rclFrame.right - header.rclFrame.left, header.szlDevice.cx,
                    header.szlMillimeters.cx * 100);
    height_ = MulDiv(header.rclFrame.bottom - header.rclFrame.top, header.szlDevice.cy,
                     header.szlMillimeters.cy * 100);
  }
  // A reversed frame rectangle would give a negative size; it is clamped to 0, so the metafile is
  // later skipped.
  width_ = std::max(width_, 0);
  height_ = std::max(height_, 0);
}

void AssignIcon(TGIFSubImage& frame, const TIcon& icon) {
  frame.Clear();
  ICONINFO info{};
  if (!icon.Handle() || !GetIconInfo(icon.Handle(), &info)) return;
  const gdi::Owned<HBITMAP> color(info.hbmColor), maskHandle(info.hbmMask);
  BITMAP maskInfo{};
  if (!maskHandle || !GetObjectW(maskHandle.get(), sizeof maskInfo, &maskInfo)) return;
  // A monochrome icon keeps its AND mask above its XOR image in one bitmap.
  const int w = maskInfo.bmWidth, h = color ? maskInfo.bmHeight : maskInfo.bmHeight / 2;
  if (w <= 0 || h <= 0) return;
  TBitmap picture;
  {
    gdi::MemoryCanvas surface(w, h, clBlack, pf24bit);
    // If DrawIconEx fails, the colour bitmap is used; a monochrome icon has none, so the frame
    // stays cleared.
    if (DrawIconEx(surface.dc.get(), 0, 0, icon.Handle(), w, h, 0, nullptr, DI_NORMAL))
      picture = surface.Pixels();
    else if (color)
      picture = gdi::BitmapFromHandle(color.get());
    else
      return;
  }
  const TBitmap mask = gdi::BitmapFromHandle(maskHandle.get());
  std::vector<uint8_t> transparent(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h && y < mask.Height(); ++y)
    for (int x = 0; x < w && x < mask.Width(); ++x)
      transparent[size_t(y) * size_t(w) + size_t(x)] = mask.Pixel(x, y) != clBlack;
  Import(frame, picture, transparent);
}

void AssignMetafile(TGIFSubImage& frame, const TMetafile& metafile) {
  frame.Clear();
  const int w = metafile.Width(), h = metafile.Height();
  if (!metafile.Handle() || w <= 0 || h <= 0) return;
  // Played once on white and once on black: what the metafile paints is the same on both.
  auto play = [&](TColor background) {
    gdi::MemoryCanvas surface(w, h, background, pf24bit);
    const RECT area{0, 0, w, h};
    PlayEnhMetaFile(surface.dc.get(), metafile.Handle(), &area);
    return surface.Pixels();
  };
  const TBitmap onWhite = play(clWhite), onBlack = play(clBlack);
  std::vector<uint8_t> transparent(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      transparent[size_t(y) * size_t(w) + size_t(x)] = onWhite.Pixel(x, y) != onBlack.Pixel(x, y);
  Import(frame, onWhite, transparent);
}

int AddIcon(TGIFImage& image, const TIcon& icon) {
  auto frame = std::make_unique<TGIFSubImage>(&image);
  AssignIcon(*frame, icon);
  return image.Add(std::move(frame));
}

int AddMetafile(TGIFImage& image, const TMetafile& metafile) {
  auto frame = std::make_unique<TGIFSubImage>(&image);
  AssignMetafile(*frame, metafile);
  return image.Add(std::move(frame));
}

}  // namespace qx::gif
