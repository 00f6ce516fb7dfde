// Loads a ".bmp" file, cuts what loaded into tiles as an image strip, and converts and draws it.
#include <cstdint>

#include "rtl/graphics/Graphics.h"
#include "rtl/graphics/ImageTiles.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBitmap bitmap;
  TByteViewStream stream(data, size);
  try {
    bitmap.LoadFromStream(stream);
  } catch (const EGraphicError&) {
    return 0;
  }
  if (uint64_t(bitmap.Width()) * uint64_t(bitmap.Height()) > (1u << 20)) return 0;
  if (uint64_t(bitmap.Width()) * uint64_t(bitmap.Height()) <= (1u << 16)) {
    // The tiles cover the strip, the last of a row or column reaching past its edge.
    const std::vector<TImageTile> tiles = TilesFromStrip(bitmap, 7, 5);
    const size_t columns = size_t(bitmap.Width() + 6) / 7, rows = size_t(bitmap.Height() + 4) / 5;
    if (tiles.size() != columns * rows) __builtin_trap();
  }
  TBitmap canvas(5, 5, pf24bit);
  bitmap.Draw(canvas, {0, 0, 5, 5});
  bitmap.SetPixelFormat(bitmap.PixelFormat() == pf24bit ? pf8bit : pf24bit);
  return 0;
}
