#include <gtest/gtest.h>

#include <algorithm>

#include "rtl/graphics/ImageTiles.h"

using namespace qx;

namespace {

// A strip whose every pixel has its own colour: x in red, y in green, 0x40 in blue.
TBitmap NumberedStrip(int w, int h, TPixelFormat format = pf24bit) {
  TBitmap b(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGBToColor(uint8_t(x), uint8_t(y), 0x40));
  b.SetPixelFormat(format);
  return b;
}

TEST(StripTiles, CutsRowByRowWithPartialTilesFilledWithTheMaskColour) {
  const TBitmap strip = NumberedStrip(100, 20);
  std::vector<TImageTile> tiles = TilesFromStrip(strip, 16, 16);
  // 100 / 16 gives 7 tiles a row, the last 4 pixels wide; 20 / 16 gives 2 rows.
  ASSERT_EQ(tiles.size(), 14u);
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int left = int(i % 7) * 16, top = int(i / 7) * 16;
    const TImageTile& t = tiles[i];
    ASSERT_EQ(t.Bitmap.Width(), 16);
    ASSERT_EQ(t.Bitmap.Height(), 16);
    EXPECT_EQ(t.Bitmap.PixelFormat(), pf24bit);
    // The bottom-left pixel of the tile's part of the strip.
    const TColor mask = strip.Pixel(left, std::min(top + 16, 20) - 1);
    EXPECT_EQ(t.MaskColor, mask) << i;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool inside = left + x < 100 && top + y < 20;
        ASSERT_EQ(t.Bitmap.Pixel(x, y), inside ? strip.Pixel(left + x, top + y) : mask)
            << "tile " << i << " at " << x << "," << y;
      }
    // The mask colour is the tile's own bottom-left pixel, as the image list will take it.
    EXPECT_EQ(t.Bitmap.Pixel(0, 15), t.MaskColor);
  }
}

TEST(StripTiles, PalettedStripsGiveTrueColourTiles) {
  TBitmap strip(32, 16, pf8bit);  // colour-cube entries 0 and 215: black and white
  for (int x = 16; x < 32; ++x) strip.ScanLine(3)[x] = 215;
  std::vector<TImageTile> tiles = TilesFromStrip(strip, 16, 16);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[1].Bitmap.PixelFormat(), pf24bit);
  EXPECT_EQ(tiles[1].Bitmap.Pixel(5, 3), clWhite);
  EXPECT_EQ(tiles[1].Bitmap.Pixel(5, 4), clBlack);
  EXPECT_EQ(tiles[1].MaskColor, clBlack);
}

TEST(StripTiles, NoTilesForNoSizeAndARefusalForTilesLargerThanABitmapMayBe) {
  const TBitmap strip = NumberedStrip(64, 16);
  struct Case {
    const char* name;
    int width, height;
  } none[] = {{"width 0", 0, 16}, {"height 0", 16, 0}, {"negative", -16, 16}};
  for (const Case& c : none)
    EXPECT_TRUE(TilesFromStrip(strip, c.width, c.height).empty()) << c.name;
  EXPECT_TRUE(TilesFromStrip(TBitmap(), 16, 16).empty());
  // One tile alone too large, and tiles of one pixel that together are: refused before any is
  // made.
  EXPECT_THROW(TilesFromStrip(strip, 100000, 100000), EOutOfResources);
  EXPECT_THROW(TilesFromStrip(TBitmap(16384, 4097, pf1bit), 1, 1), EOutOfResources);
}

}  // namespace
