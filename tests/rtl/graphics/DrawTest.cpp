/*
 * Tests the draw functions that copy, key out or blend a source bitmap into a rectangle of a
 * true-colour canvas, with nearest-pixel stretching, clipping to the canvas and inverted
 * rectangles put right. Filled makes single-colour bitmaps, so that each check reads one pixel
 * against a known background.
 */
#include <gtest/gtest.h>

#include "rtl/graphics/Graphics.h"

using namespace qx;

namespace {

TBitmap Filled(int w, int h, TColor c, TPixelFormat f = pf24bit) {
  TBitmap b(w, h, f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, c);
  return b;
}

TEST(Draw, StretchesByPickingTheCoveringSourcePixel) {
  TBitmap src(2, 1, pf24bit);
  src.SetPixel(0, 0, RGBToColor(10, 0, 0));
  src.SetPixel(1, 0, RGBToColor(20, 0, 0));
  TBitmap canvas = Filled(6, 2, clWhite, pf32bit);
  // The rectangle is left, top, right, bottom, with right and bottom exclusive; its 4 columns map
  // to source x = (x − 1) × 2 / 4, giving 0, 0, 1, 1.
  draw::Copy(canvas, {1, 0, 5, 1}, src);
  EXPECT_EQ(canvas.Pixel(0, 0), clWhite);
  EXPECT_EQ(canvas.Pixel(1, 0), RGBToColor(10, 0, 0));
  EXPECT_EQ(canvas.Pixel(2, 0), RGBToColor(10, 0, 0));
  EXPECT_EQ(canvas.Pixel(3, 0), RGBToColor(20, 0, 0));
  EXPECT_EQ(canvas.Pixel(4, 0), RGBToColor(20, 0, 0));
  EXPECT_EQ(canvas.Pixel(5, 0), clWhite);
  EXPECT_EQ(canvas.Pixel(1, 1), clWhite);
}

TEST(Draw, ClipsToTheCanvasAndAcceptsInvertedRectangles) {
  TBitmap src = Filled(4, 4, RGBToColor(1, 2, 3));
  TBitmap canvas = Filled(3, 3, clWhite);
  // The rectangle becomes (−2, −2) to (5, 5), 7 pixels square, and clipping keeps the 3 × 3 that
  // fall on the canvas.
  draw::Copy(canvas, {5, 5, -2, -2}, src);  // inverted and larger than the canvas
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(1, 2, 3));
  EXPECT_EQ(canvas.Pixel(2, 2), RGBToColor(1, 2, 3));
  draw::Copy(canvas, {0, 0, 0, 3}, Filled(1, 1, clBlack));  // zero width: nothing
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(1, 2, 3));
}

TEST(Draw, TransparentColourLeavesTheCanvas) {
  TBitmap src(2, 1, pf8bit);
  src.SetPixel(0, 0, clWhite);
  src.SetPixel(1, 0, RGBToColor(255, 0, 0));
  TBitmap canvas = Filled(2, 1, RGBToColor(0, 0, 255));
  // Source pixels equal to clWhite are skipped, and every other pixel is copied.
  draw::CopyTransparent(canvas, {0, 0, 2, 1}, src, clWhite);
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(1, 0), RGBToColor(255, 0, 0));
}

TEST(Draw, AlphaBlendFollowsTheRoundedFormula) {
  struct Case {
    uint8_t alpha, source, canvas, expected;
  };
  // Each result is (source × alpha + canvas × (255 − alpha) + 255) / 256 in integer division; for
  // alpha 0, (17 × 255 + 255) / 256 = 4590 / 256 gives 17.
  const Case cases[] = {
      {0, 200, 17, 17},      // fully transparent leaves the canvas
      {255, 200, 17, 200},   // opaque copies
      {128, 0, 255, 127},    // (0 + 255 + 127*255) / 256
      {128, 255, 255, 255},  // (255*128 + 255 + 127*255) / 256
      {1, 100, 0, 1},        // (100 + 255) / 256
  };
  for (const Case& c : cases) {
    TBitmap src = Filled(1, 1, RGBToColor(c.source, c.source, c.source));
    // Red and blue start at the canvas value and both are checked; green is not.
    TBitmap canvas = Filled(1, 1, RGBToColor(c.canvas, 0, c.canvas));
    draw::Blend(canvas, {0, 0, 1, 1}, src, [&](int, int) { return c.alpha; });
    EXPECT_EQ(ColorRed(canvas.Pixel(0, 0)), c.expected) << int(c.alpha);
    EXPECT_EQ(ColorBlue(canvas.Pixel(0, 0)), c.expected);
  }
}

TEST(Draw, BitmapDrawUsesItsAlphaPlaneOrTransparentColour) {
  TBitmap src = Filled(2, 1, RGBToColor(0, 0, 0));
  src.SetPixel(1, 0, clWhite);
  src.SetTransparent(true);
  src.SetTransparentColor(clWhite);
  TBitmap canvas = Filled(2, 1, RGBToColor(9, 9, 9));
  // Without an alpha plane, pixels equal to the transparent colour are skipped.
  src.Draw(canvas, {0, 0, 2, 1});
  EXPECT_EQ(canvas.Pixel(0, 0), clBlack);
  EXPECT_EQ(canvas.Pixel(1, 0), RGBToColor(9, 9, 9));
  src.SetHasAlpha(true);
  // Only pixel 0 is made fully transparent; white pixel 1 is now drawn, so the key no longer
  // applies.
  src.AlphaLine(0)[0] = 0;
  canvas = Filled(2, 1, RGBToColor(9, 9, 9));
  src.Draw(canvas, {0, 0, 2, 1});
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(9, 9, 9));  // the alpha plane rules over the key
  EXPECT_EQ(canvas.Pixel(1, 0), clWhite);
}

// A wide source stretched over a rectangle far larger than the canvas: the source position
// of a canvas pixel is a product beyond 32 bits before its division.
TEST(Draw, LargeScaledDrawsPickTheRightSourcePixel) {
  const int n = 70000;
  const TColor mark = RGBToColor(200, 0, 0);
  TBitmap wide = Filled(n, 1, clWhite), tall = Filled(1, n, clWhite);
  wide.SetPixel(35000, 0, mark);
  tall.SetPixel(0, 35000, mark);
  TBitmap row = Filled(4, 1, clBlack), column = Filled(1, 4, clBlack);
  // 200000 canvas columns cover 70000 source ones, so canvas pixel i picks (i + 100000) × 70000 /
  // 200000; for i = 3 the product is 7000210000, above 2^32, and 35001.05 truncates to 35001.
  draw::Copy(row, {-100000, 0, 100000, 1}, wide);
  draw::Copy(column, {0, -100000, 1, 100000}, tall);
  // Canvas pixels 0..2 map to source 35000, pixel 3 to 35001.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(row.Pixel(i, 0), mark) << i;
    EXPECT_EQ(column.Pixel(0, i), mark) << i;
  }
  EXPECT_EQ(row.Pixel(3, 0), clWhite);
  EXPECT_EQ(column.Pixel(0, 3), clWhite);
}

TEST(Draw, CanvasMustBeTrueColour) {
  TBitmap canvas(2, 2, pf8bit);
  // An 8-bit canvas throws EInvalidGraphicOperation instead of being drawn to.
  EXPECT_THROW(draw::Copy(canvas, {0, 0, 2, 2}, Filled(1, 1, clWhite)), EInvalidGraphicOperation);
}

}  // namespace
