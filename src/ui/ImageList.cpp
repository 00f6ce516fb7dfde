/*
 * Wraps a system image list of 24-bit pictures with masks, all of one size, and hands images back
 * as bitmaps with a transparent colour. Add turns each picture into a 24-bit section and masks it
 * by a colour key, or makes it fully opaque when the key is clNone. AddTiles feeds whole tile sets
 * through Add. Free notifications keyed by their owner run when the list is destroyed.
 */
#include "ui/ImageList.h"

#include <algorithm>
#include <set>

#include "image-codecs/win/GraphicsWin.h"

namespace ui {

namespace {

// 24-bit colour with a mask: the tiles of the image files are 24-bit pictures.
constexpr UINT kListFlags = ILC_COLOR24 | ILC_MASK;

bool Drawable(int width, int height) {
  return width > 0 && height > 0;
}

COLORREF ToColorRef(qx::TColor c) {
  return RGB(qx::ColorRed(c), qx::ColorGreen(c), qx::ColorBlue(c));
}

}  // namespace

TImageList::TImageList(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // Negative sizes are clamped to 0; the list then exists but Add refuses every picture. The list
  // starts with room for 4 images and grows by 4.
  handle_ = ImageList_Create(width_, height_, kListFlags, 4, 4);
}

TImageList::~TImageList() {
  // A handler may take itself out: each is called from a copy.
  const auto gone = freeNotifications_;
  // The notifications run while the handle still exists.
  for (const auto& [key, notify] : gone) notify();
  if (handle_) ImageList_Destroy(handle_);
}

void TImageList::AddFreeNotification(const void* key, std::function<void()> gone) {
  // There is one entry per key, so registering a key again replaces its handler.
  RemoveFreeNotification(key);
  freeNotifications_.emplace_back(key, std::move(gone));
}

void TImageList::RemoveFreeNotification(const void* key) {
  std::erase_if(freeNotifications_, [key](const auto& n) { return n.first == key; });
}

void TImageList::SetSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // The system empties the list when its image size changes.
  if (handle_) ImageList_SetIconSize(handle_, width_, height_);
}

int TImageList::Count() const {
  return handle_ ? ImageList_GetImageCount(handle_) : 0;
}

void TImageList::Clear() {
  if (handle_) ImageList_Remove(handle_, -1);
}

int TImageList::Add(const qx::TBitmap& picture, qx::TColor maskColor) {
  // Returns the new image's index, or -1 when the list has no handle or no area, or the picture is
  // empty.
  if (!handle_ || !Drawable(width_, height_) || picture.Empty()) return -1;
  qx::TBitmap colour = picture;
  // The conversion works on the copy, so the caller's picture keeps its format.
  if (colour.PixelFormat() != qx::pf24bit) colour.SetPixelFormat(qx::pf24bit);
  qx::gdi::Owned<HBITMAP> bits = qx::gdi::CreateDibSection(colour);
  if (maskColor == qx::clNone) {
    // The mask is all opaque: a monochrome bitmap of zeros.
    std::vector<uint8_t> zeros(static_cast<size_t>(qx::DibStride(colour.Width(), 1)) *
                               static_cast<size_t>(colour.Height()));
    qx::gdi::Owned<HBITMAP> mask(CreateBitmap(colour.Width(), colour.Height(), 1, 1, zeros.data()));
    return ImageList_Add(handle_, bits.get(), mask.get());
  }
  // Only the low 24 bits, the RGB part of the colour, are used as the key.
  return ImageList_AddMasked(handle_, bits.get(), ToColorRef(maskColor & 0xFFFFFF));
}

int TImageList::AddTiles(const std::vector<qx::TImageTile>& tiles) noexcept {
  int added = 0;
  try {
    for (const qx::TImageTile& t : tiles) {
      // Adding stops at the first refused tile. With 5 tiles and the third refused, the result is
      // 2.
      if (Add(t.Bitmap, t.MaskColor) < 0) break;
      ++added;
    }
  } catch (...) {
    // The system refused a bitmap: what was added stays.
  }
  return added;
}

bool TImageList::SetOverlay(int image, int overlay) {
  // Overlays 0 to 14 are passed to the system as its 1-based indexes 1 to 15.
  if (!handle_ || overlay < 0 || overlay > 14 || image < 0 || image >= Count()) return false;
  return ImageList_SetOverlayImage(handle_, image, overlay + 1) != FALSE;
}

void TImageList::Draw(HDC dc, int x, int y, int image, int overlay, UINT style) const {
  if (!handle_ || image < 0 || image >= Count()) return;
  // An overlay outside 0 to 14 means the image is drawn with no overlay.
  if (overlay >= 0 && overlay <= 14) style |= INDEXTOOVERLAYMASK(overlay + 1);
  ImageList_Draw(handle_, image, dc, x, y, style);
}

qx::TBitmap TImageList::Glyph(int image) const {
  if (!handle_ || image < 0 || image >= Count() || !Drawable(width_, height_)) return {};
  // Drawn on black and on white: the transparent pixels are those that show the background.
  qx::gdi::MemoryCanvas onBlack(width_, height_, qx::clBlack, qx::pf24bit);
  qx::gdi::MemoryCanvas onWhite(width_, height_, qx::clWhite, qx::pf24bit);
  ImageList_Draw(handle_, image, onBlack.dc.get(), 0, 0, ILD_NORMAL);
  ImageList_Draw(handle_, image, onWhite.dc.get(), 0, 0, ILD_NORMAL);
  qx::TBitmap result = onBlack.Pixels();
  const qx::TBitmap other = onWhite.Pixels();
  std::vector<bool> transparent(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  std::set<qx::TColor> opaque;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // A pixel that differs between the two backgrounds lets the background through.
      const bool t = result.Pixel(x, y) != other.Pixel(x, y);
      transparent[static_cast<size_t>(y * width_ + x)] = t;
      if (!t) opaque.insert(result.Pixel(x, y));
    }
  // A key no opaque pixel has: the usual magenta first, then the first free value.
  qx::TColor key = qx::RGBToColor(255, 0, 255);
  // If magenta is taken, the loop tries 0, then 1, and so on. It stops at the first value that no
  // opaque pixel has.
  for (qx::TColor c = 0; opaque.count(key); ++c) key = c;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (transparent[static_cast<size_t>(y * width_ + x)]) result.SetPixel(x, y, key);
  result.SetTransparentColor(key);
  result.SetTransparent(true);
  return result;
}

}  // namespace ui
