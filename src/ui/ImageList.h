#pragma once
// An image list: small pictures of one size that toolbars, list views, tab controls and
// combo boxes draw by index. One HIMAGELIST for the object's life: resizing empties it but
// keeps the handle, so the controls that show it never hold a dead one.
//
// What callers rely on:
// - A list of width or height 0 holds nothing: adding to it adds no image (the system would
//   divide by its width) and answers -1.
// - Adding a picture of the list's height and a multiple of its width adds one image per
//   tile, left to right.
// - Overlays are numbered from 0 (the system counts them from 1); an image made an overlay
//   stays an ordinary image too.
// - Glyph copies an image out with its transparency, for controls that draw a picture of
//   their own (speed buttons).
// - Adding tiles stops at the first the system refuses and keeps those added before it.
// - Who draws from a list without owning it can be told when the list goes, before its handle
//   is destroyed, and then lets go of it.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <utility>
#include <vector>

#include "rtl/graphics/Graphics.h"
#include "rtl/graphics/ImageTiles.h"

namespace ui {

class TImageList {
 public:
  TImageList() : TImageList(16, 16) {}
  TImageList(int width, int height);
  ~TImageList();
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;

  HIMAGELIST Handle() const { return handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Empties the list and gives it the new size.
  void SetSize(int width, int height);
  int Count() const;
  void Clear();

  // Adds the picture unmasked, or masked by a colour (its pixels become transparent;
  // qx::clNone: none). Answers the index of the first image added, -1 when none was.
  int Add(const qx::TBitmap& picture, qx::TColor maskColor = qx::clNone);
  // Adds the tiles in order until one is refused; answers how many were added.
  int AddTiles(const std::vector<qx::TImageTile>& tiles) noexcept;

  // Makes image the overlay with the number overlay (0..14) for Draw and for the controls that
  // show this list with overlay masks.
  bool SetOverlay(int image, int overlay);
  // Draws image at (x, y) of dc, with the overlay drawn over it (-1: none). style: ILD_*.
  void Draw(HDC dc, int x, int y, int image, int overlay = -1, UINT style = ILD_NORMAL) const;

  // A copy of the image as a 24-bit transparent bitmap: the transparent pixels hold a colour
  // that no opaque pixel has, which is the bitmap's transparent colour. Empty for an index out
  // of range.
  qx::TBitmap Glyph(int image) const;

  // gone runs when the list goes; key (who asked) takes it out again. One per key.
  void AddFreeNotification(const void* key, std::function<void()> gone);
  void RemoveFreeNotification(const void* key);

 private:
  std::vector<std::pair<const void*, std::function<void()>>> freeNotifications_;
  HIMAGELIST handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ui
