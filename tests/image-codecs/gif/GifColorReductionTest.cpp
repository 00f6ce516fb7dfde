/*
 * Tests the colour reduction used when a true-colour bitmap becomes a GIF. It covers the lookups
 * that map an RGB value to a table index, ReduceBitmapColors with its method and dither arguments,
 * and the octree palette builder. It also covers the ditherers and their walk along rows, and
 * TGIFImage::Assign picking its reduction from ReductionMethod and DitherKind. Each test builds a
 * small bitmap in memory and checks indices, colours or averages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GifTestUtil.h"
#include "image-codecs/gif/GIFColorReduction.h"

namespace qx::gif::test {
namespace {

TEST(GifColorReduction, LookUps) {
  uint8_t r, g, b;
  TNetscapeColorLookup cube;
  // 128 maps to level 2 of the six-level cube on every channel, value 102, so the index is 2 × 36
  // + 2 × 6 + 2 = 86.
  EXPECT_EQ(cube.Lookup(128, 128, 128, r, g, b), 86);
  EXPECT_EQ(r, 102);
  TMonochromeLookup mono;
  // The monochrome lookup splits between 127 and 128: grey 127 is entry 0 and grey 128 is entry 1,
  // white.
  EXPECT_EQ(mono.Lookup(127, 127, 127, r, g, b), 0);
  EXPECT_EQ(mono.Lookup(128, 128, 128, r, g, b), 1);
  EXPECT_EQ(r, 255);
  TGrayScaleLookup grey;
  EXPECT_EQ(grey.Lookup(255, 0, 0, r, g, b), 76);
  // Equal entries: the lower index wins, both from the cache and from the search.
  TFastColorLookup fast({TRGBQuad{0, 0, 0, 0}, TRGBQuad{10, 20, 30, 0}, TRGBQuad{10, 20, 30, 0},
                         TRGBQuad{255, 255, 255, 0}});
  EXPECT_EQ(fast.Lookup(30, 20, 10, r, g, b), 1);
  EXPECT_EQ(fast.Lookup(33, 22, 9, r, g, b), 1);
  EXPECT_EQ(fast.Lookup(250, 250, 240, r, g, b), 3);
}

// Method 10 and dither mode 7 are outside what ReduceBitmapColors takes, and each yields an empty
// bitmap. Method 0 returns the picture still 24-bit even with dither 7, so the dither does not
// matter when nothing is reduced.
TEST(GifColorReduction, UnknownMethodOrDitherGivesNothing) {
  TBitmap bmp(3, 2, pf24bit);
  EXPECT_TRUE(ReduceBitmapColors(bmp, 10, 0, 8, nullptr)->Empty());
  EXPECT_TRUE(ReduceBitmapColors(bmp, 6, 7, 8, nullptr)->Empty());
  EXPECT_EQ(ReduceBitmapColors(bmp, 0, 7, 8, nullptr)->PixelFormat(), pf24bit);
}

TEST(GifColorReduction, OneColourQuantizedGivesOneEntry) {
  TBitmap bmp(5, 5, pf24bit);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) bmp.SetPixel(x, y, RGBToColor(200, 100, 50));
  // With 256 entries asked for, the one colour fills entry 0 and every other entry stays black.
  const auto palette = CreateOctreePalette(bmp, 256, 8, false);
  ASSERT_EQ(palette.size(), 256u);
  EXPECT_EQ(palette[0].ToColor(), RGBToColor(200, 100, 50));
  for (size_t i = 1; i < palette.size(); ++i) ASSERT_EQ(palette[i].ToColor(), clBlack) << i;
  // With the reserved flag the same colour starts at entry 10, and the last entry is white.
  const auto reserved = CreateOctreePalette(bmp, 256, 8, true);
  EXPECT_EQ(reserved[10].ToColor(), RGBToColor(200, 100, 50));
  EXPECT_EQ(reserved[255].ToColor(), clWhite);
}

TEST(GifColorReduction, OctreeKeepsTheStrongestColours) {
  // Four clusters of colours, reduced to four entries: each cluster's mean survives.
  TBitmap bmp(40, 40, pf24bit);
  const TColor centres[4] = {RGBToColor(250, 10, 10), RGBToColor(10, 250, 10),
                             RGBToColor(10, 10, 250), RGBToColor(250, 250, 250)};
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // Each 20 × 20 quadrant takes one centre. Red then drops by up to 2 with x, and blue by up
      // to 1 with y, so each cluster is a few close colours.
      const TColor c = centres[(y / 20) * 2 + x / 20];
      bmp.SetPixel(x, y,
                   RGBToColor(uint8_t(ColorRed(c) - (x % 3)), ColorGreen(c),
                              uint8_t(ColorBlue(c) - (y % 2))));
    }
  // The result is an 8-bit bitmap. Sampling every seventh pixel (0, 7, … 35) reaches all four
  // quadrants. A summed error of 6 leaves room for the jitter around each cluster's mean.
  auto reduced = ReduceBitmapColors(bmp, 7, 0, 2, nullptr);
  ASSERT_EQ(reduced->PixelFormat(), pf8bit);
  for (int y = 0; y < 40; y += 7)
    for (int x = 0; x < 40; x += 7) {
      const TColor got = reduced->Pixel(x, y), want = bmp.Pixel(x, y);
      EXPECT_LE(std::abs(ColorRed(got) - ColorRed(want)) +
                    std::abs(ColorGreen(got) - ColorGreen(want)) +
                    std::abs(ColorBlue(got) - ColorBlue(want)),
                6)
          << x << "," << y;
    }
}

TEST(GifColorReduction, DitherersKeepTheAverageColour) {
  // A flat colour between palette entries: every error-diffusion kernel spreads the error so
  // that the mean of the output stays close to it; the plain engine cannot.
  TBitmap bmp(64, 64, pf24bit);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) bmp.SetPixel(x, y, RGBToColor(100, 100, 100));
  for (int mode = 0; mode <= 6; ++mode) {
    // Mode 0 must give every pixel red 0, so its mean is exactly 0. Modes 1 to 6 mix lighter
    // pixels in until the mean red is within 4 of 100.
    auto reduced = ReduceBitmapColors(bmp, 4, mode, 8, nullptr);
    double sum = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) sum += ColorRed(reduced->Pixel(x, y));
    // The mean is taken over 64 × 64 = 4096 pixels.
    const double mean = sum / (64 * 64);
    if (mode == 0)
      EXPECT_EQ(mean, 0) << "nearest colour";
    else
      EXPECT_NEAR(mean, 100, 4) << "mode " << mode;
  }
}

TEST(GifColorReduction, RowsAreWalkedInSerpentineOrder) {
  TNetscapeColorLookup cube;
  // The ditherer runs in mode 1 over a row five pixels wide. After five Dither calls, NextLine
  // turns the walk, so the next row starts at column 4 and goes left.
  auto engine = CreateDitherer(1, 5, cube);
  EXPECT_EQ(engine->Column(), 0);
  uint8_t r, g, b;
  for (int i = 0; i < 5; ++i) engine->Dither(1, 2, 3, r, g, b);
  engine->NextLine();
  EXPECT_EQ(engine->Direction(), -1);
  EXPECT_EQ(engine->Column(), 4);
  // A gradient row reduced right to left still lands every pixel in its own column.
  TBitmap bmp(6, 2, pf24bit);
  for (int x = 0; x < 6; ++x) {
    bmp.SetPixel(x, 0, RGBToColor(uint8_t(x * 51), 0, 0));
    bmp.SetPixel(x, 1, RGBToColor(uint8_t(x * 51), 0, 0));
  }
  // Each red value x × 51 is exactly a cube level, and red steps the cube index by 36. So x = 3
  // (red 153) must read 108 on the second row.
  auto reduced = ReduceBitmapColors(bmp, 6, 0, 8, nullptr);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(reduced->PixelIndex(x, 1), x * 36) << x;
}

// ReductionMethod 5 gives a 256-entry table, and method 4 with DitherKind 1 a two-entry one. An
// unknown DitherKind 9 leaves the frame empty rather than throwing.
TEST(GifColorReduction, ImportUsesTheImagesReduction) {
  TBitmap bmp(8, 8, pf24bit);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      bmp.SetPixel(x, y, RGBToColor(uint8_t(x * 30), uint8_t(y * 30), 77));
  TGIFImage img;
  img.ReductionMethod = 5;
  img.Assign(&bmp);
  EXPECT_EQ(img.Images()[0]->ColorMap().Count(), 256);
  img.ReductionMethod = 4;
  img.DitherKind = 1;
  img.Assign(&bmp);
  EXPECT_EQ(img.Images()[0]->ColorMap().Count(), 2);
  img.DitherKind = 9;
  img.Assign(&bmp);
  EXPECT_TRUE(img.Images()[0]->Empty());
}

}  // namespace
}  // namespace qx::gif::test
