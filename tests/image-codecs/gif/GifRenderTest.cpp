/*
 * Checks how decoded frames become pixels: AssignTo builds a screen-sized bitmap, while Draw
 * paints onto a canvas with scaling, tiling and transparency, and dithering maps colours onto a
 * fixed cube. Most tests load a stream built with the shared Bytes helpers, so indices 0 to 3 show
 * as the greys 0, 85, 170 and 255.
 */
#include <gtest/gtest.h>

#include "GifTestUtil.h"

namespace qx::gif::test {
namespace {

// Screen w x h with a 4-colour grey global table; one frame at (left, top).
std::unique_ptr<TGIFImage> OneFrameImage(int sw, int sh, int left, int top, int w, int h,
                                         const std::vector<uint8_t>& pixels, int transparent = -1) {
  Bytes b;
  b.screen(sw, sh);
  if (transparent >= 0) b.gce(0, 0, transparent);
  b.image(left, top, w, h).add(PackLiterals(2, pixels)).u8(0x3B);
  auto img = std::make_unique<TGIFImage>();
  EXPECT_EQ(Load(*img, b.v), "");
  return img;
}

// Levels 0 to 3 times 85 give the screen helper's four-entry grey ramp: 0, 85, 170, 255.
constexpr TColor Grey(int level) {
  return RGBToColor(uint8_t(level * 85), uint8_t(level * 85), uint8_t(level * 85));
}

TEST(GifRender, FrameSmallerThanTheScreenSitsAtItsOffset) {
  // A 2 x 2 frame at (1, 1) on a 4 x 3 screen, so bitmap cell (x, y) shows pixels[(y-1)*2 +
  // (x-1)]: (1, 2) is pixels[2] = 3. Cells outside the frame stay black.
  auto img = OneFrameImage(4, 3, 1, 1, 2, 2, {1, 2, 3, 1});
  TBitmap bmp;
  img->AssignTo(bmp);
  ASSERT_EQ(bmp.Width(), 4);
  ASSERT_EQ(bmp.Height(), 3);
  EXPECT_EQ(bmp.Pixel(0, 0), clBlack);
  EXPECT_EQ(bmp.Pixel(1, 1), Grey(1));
  EXPECT_EQ(bmp.Pixel(2, 1), Grey(2));
  EXPECT_EQ(bmp.Pixel(1, 2), Grey(3));
  EXPECT_EQ(bmp.Pixel(3, 2), clBlack);
}

TEST(GifRender, FrameOfScreenSizeGivesItsOwnBitmap) {
  // When the frame covers the whole screen the bitmap keeps 8-bit indices: (1, 1) holds pixels[3]
  // = 3, and Pixel maps index 1 through the table to Grey(1).
  auto img = OneFrameImage(2, 2, 0, 0, 2, 2, {0, 1, 2, 3});
  TBitmap bmp;
  img->AssignTo(bmp);
  EXPECT_EQ(bmp.PixelFormat(), pf8bit);
  EXPECT_EQ(bmp.PixelIndex(1, 1), 3);
  EXPECT_EQ(bmp.Pixel(1, 0), Grey(1));
}

TEST(GifRender, ImageWithoutFramesAssignsNothing) {
  TGIFImage img;
  TBitmap bmp;
  img.AssignTo(bmp);
  EXPECT_TRUE(bmp.Empty());
}

TEST(GifRender, MaskOnlyWhenTheTransparentIndexOccurs) {
  // Index 3 is marked transparent but never occurs, so no mask is built and the frame paints over
  // the white pixel.
  auto without = OneFrameImage(2, 1, 0, 0, 2, 1, {1, 2}, 3);
  EXPECT_FALSE(without->Images()[0]->MaskReady());
  TBitmap canvas(2, 1);
  canvas.SetPixel(0, 0, clWhite);
  without->Draw(canvas, TRect{0, 0, 2, 1});
  EXPECT_EQ(canvas.Pixel(0, 0), Grey(1));

  auto with = OneFrameImage(17, 1, 0, 0, 17, 1, std::vector<uint8_t>(17, 3), 3);
  ASSERT_TRUE(with->Images()[0]->MaskReady());
  // Seventeen pixels on one row fit in a mask row 4 bytes wide.
  EXPECT_EQ(with->Images()[0]->Mask()->Stride(), 4u);
}

TEST(GifRender, TransparentPixelsLeaveTheCanvas) {
  // Transparent index 0 is the middle pixel's value, so that canvas pixel keeps its colour while
  // its neighbours take greys 1 and 2.
  auto img = OneFrameImage(3, 1, 0, 0, 3, 1, {1, 0, 2}, 0);
  TBitmap canvas(3, 1);
  for (int x = 0; x < 3; ++x) canvas.SetPixel(x, 0, RGBToColor(10, 20, 30));
  img->Draw(canvas, TRect{0, 0, 3, 1});
  EXPECT_EQ(canvas.Pixel(0, 0), Grey(1));
  EXPECT_EQ(canvas.Pixel(1, 0), RGBToColor(10, 20, 30));
  EXPECT_EQ(canvas.Pixel(2, 0), Grey(2));
  // Without the transparent option the frame covers everything.
  img->PaintOptions &= uint16_t(~goTransparent);
  img->Draw(canvas, TRect{0, 0, 3, 1});
  EXPECT_EQ(canvas.Pixel(1, 0), Grey(0));
}

TEST(GifRender, DrawingScalesOffsetsAndSizes) {
  // Drawing the 4 x 4 screen into 8 x 8 doubles everything: the 2 x 1 frame at (1, 2) covers
  // canvas x 2 to 5 and y 4 to 5, with pixel 3 on the left half and pixel 2 on the right.
  auto img = OneFrameImage(4, 4, 1, 2, 2, 1, {3, 2});
  TBitmap canvas(8, 8);
  img->Draw(canvas, TRect{0, 0, 8, 8});
  EXPECT_EQ(canvas.Pixel(1, 4), clBlack);
  EXPECT_EQ(canvas.Pixel(2, 4), Grey(3));
  EXPECT_EQ(canvas.Pixel(3, 5), Grey(3));
  EXPECT_EQ(canvas.Pixel(4, 4), Grey(2));
  EXPECT_EQ(canvas.Pixel(5, 5), Grey(2));
  EXPECT_EQ(canvas.Pixel(6, 4), clBlack);
  EXPECT_EQ(canvas.Pixel(2, 6), clBlack);
}

TEST(GifRender, TilingRepeatsTheFrameAtScreenSteps) {
  // With goTile, the 1 x 1 frame at (1, 0) of the 2 x 2 screen recurs every 2 pixels across the 5
  // x 3 canvas, lighting odd x on even y only.
  auto img = OneFrameImage(2, 2, 1, 0, 1, 1, {3});
  img->PaintOptions |= goTile;
  TBitmap canvas(5, 3);
  img->Draw(canvas, TRect{0, 0, 5, 3});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(canvas.Pixel(x, y), (x % 2 == 1 && y % 2 == 0) ? Grey(3) : clBlack)
          << x << "," << y;
}

TEST(GifRender, DitheredFramesUseTheColourCube) {
  // A flat grey between two cube steps, with a see-through hole in the middle.
  std::vector<uint8_t> px(16 * 16, 1);
  px[8 * 16 + 8] = 3;
  Bytes b;
  b.screen(16, 16);
  const uint8_t table[12] = {0, 0, 0, 100, 100, 100, 9, 9, 9, 200, 0, 0};
  // The 12 bytes after the 6-byte signature and 7-byte screen descriptor replace the first four
  // table entries: black, grey 100, grey 9 and red 200.
  std::copy(table, table + 12, b.v.begin() + 13);
  b.gce(0, 0, 3).image(0, 0, 16, 16).add(PackLiterals(2, px)).u8(0x3B);
  auto img = std::make_unique<TGIFImage>();
  ASSERT_EQ(Load(*img, b.v), "");
  img->PaintOptions = goDither | goTransparent;
  const TBitmap* frame = img->Images()[0]->RenderBitmap();
  ASSERT_NE(frame, nullptr);
  double sum = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const TColor c = frame->Pixel(x, y);
      // Red values in steps of 51 give six levels per channel. Grey 100 lies between 51 and 102,
      // so the mix of those levels must average back to about 100 over the 255 opaque pixels.
      EXPECT_EQ(ColorRed(c) % 51, 0);  // every pixel a cube colour
      if (x != 8 || y != 8) sum += ColorRed(c);
    }
  EXPECT_NEAR(sum / 255, 100, 3);
  ASSERT_TRUE(img->Images()[0]->MaskReady());
  TBitmap canvas(16, 16);
  canvas.SetPixel(8, 8, RGBToColor(1, 2, 3));
  // The hole at (8, 8) is still masked after dithering, so the canvas keeps its colour there.
  img->Draw(canvas, TRect{0, 0, 16, 16});
  EXPECT_EQ(canvas.Pixel(8, 8), RGBToColor(1, 2, 3));
  // Dithering only on palette displays: this one is not.
  img->PaintOptions = goDither | goAutoDither;
  EXPECT_FALSE(img->DoDither());
}

}  // namespace
}  // namespace qx::gif::test
