/*
 * Cuts a strip bitmap into equal 24-bit tiles, row by row and left to right, each tile masked by
 * the strip pixel at its own bottom-left corner, and refuses strips whose tiles together would
 * pass the bitmap size limit.
 */
#include "rtl/graphics/ImageTiles.h"

#include <algorithm>

namespace qx {

std::vector<TImageTile> TilesFromStrip(const TBitmap& strip, int width, int height) {
  std::vector<TImageTile> tiles;
  if (width <= 0 || height <= 0 || strip.Empty()) return tiles;
  // Rounds up so a partial last column still gets a tile: a strip 40 wide cut at 16 gives (40 +
  // 15) / 16 = 3 columns; the 64-bit sum keeps a width near INT_MAX from overflowing.
  const int columns = static_cast<int>((int64_t{strip.Width()} + width - 1) / width);
  const int rows = static_cast<int>((int64_t{strip.Height()} + height - 1) / height);
  const uint64_t tileBytes = DibStride(static_cast<uint64_t>(width), 24) * uint64_t(height);
  // The tile count is checked by dividing the limit rather than multiplying the sizes, so neither
  // test can overflow before the limit applies.
  if (tileBytes > kMaxBitmapBytes ||
      uint64_t(columns) * uint64_t(rows) > kMaxBitmapBytes / tileBytes)
    throw EOutOfResources("ビットマップが大きすぎます");
  tiles.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const int top = row * height;
    // The tile's bottom-left pixel inside the strip: its transparent colour, and the filling
    // of whatever part of the tile lies beyond the strip.
    const int bottom = std::min(top + height, strip.Height()) - 1;
    for (int column = 0; column < columns; ++column) {
      const int left = column * width;
      TImageTile tile{TBitmap(width, height, pf24bit), strip.Pixel(left, bottom)};
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const bool inside = left + x < strip.Width() && top + y < strip.Height();
          tile.Bitmap.SetPixel(x, y, inside ? strip.Pixel(left + x, top + y) : tile.MaskColor);
        }
      tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

}  // namespace qx
