// Pictures of one size cut from a strip, each with the colour that stands for transparent: what
// an image list takes one entry at a time. The cutting is plain pixel work on the bitmap model,
// so the window side only adds the tiles in order.
#pragma once

#include <vector>

#include "rtl/graphics/Graphics.h"

namespace qx {

struct TImageTile {
  TBitmap Bitmap;             // 24 bits, the image list's width and height
  TColor MaskColor = clNone;  // pixels of this colour are transparent; clNone: none are
};

// The tiles of a strip, row by row, left to right: ceil(strip width / width) tiles a row and
// ceil(strip height / height) rows. Each tile is masked by its bottom-left pixel; where a tile
// reaches past the strip it is filled with that colour, so the part beyond is transparent. No
// tiles for an empty strip or a width or height of 0 or below. Throws EOutOfResources when the
// tiles together would be larger than a bitmap may be, and std::bad_alloc.
std::vector<TImageTile> TilesFromStrip(const TBitmap& strip, int width, int height);

}  // namespace qx
