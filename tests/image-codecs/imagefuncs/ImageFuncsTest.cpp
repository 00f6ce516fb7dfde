/*
 * Tests the area-averaging resampler ResampleBitmap and the palette reduction ReduceColorsByJpeg,
 * then both chained after a PNG is loaded through TPicture. The expected resample values give the
 * pixels across the far edges a weight of 0.999999 and round with std::nearbyint, which under the
 * default rounding mode sends exact halves to the even neighbour. The reduction is judged by its
 * format, palette size and mean colour error rather than by exact pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

#include "image-codecs/imagefuncs/ImageFuncs.h"
#include "image-codecs/png/pngimage.h"

using namespace qx;

namespace {

TEST(ResampleBitmap, TwoByTwoToOneWeighsTheFarPixelsJustBelowOne) {
  TBitmap b(2, 2, pf24bit);
  b.SetPixel(0, 0, RGBToColor(100, 0, 0));
  b.SetPixel(1, 0, RGBToColor(0, 200, 0));
  b.SetPixel(0, 1, RGBToColor(0, 0, 255));
  b.SetPixel(1, 1, RGBToColor(255, 255, 255));
  auto r = ResampleBitmap(b, 1, 1);
  const long double w = 0.999999L;
  auto expect = [&](int p00, int p10, int p01, int p11) {
    // For red: (100 + 0.999998 x 255) / 4 = 88.7499, which rounds to 89.
    return static_cast<int>(std::nearbyint((p00 + w * p10 + w * p01 + w * w * p11) / 4));
  };
  EXPECT_EQ(ColorRed(r->Pixel(0, 0)), expect(100, 0, 0, 255));
  EXPECT_EQ(ColorGreen(r->Pixel(0, 0)), expect(0, 200, 0, 255));
  EXPECT_EQ(ColorBlue(r->Pixel(0, 0)), expect(0, 0, 255, 255));
  EXPECT_EQ(r->PixelFormat(), pf24bit);
}

TEST(ResampleBitmap, UniformColoursStayUnchangedAtAnyScale) {
  const int sizes[][4] = {{7, 5, 3, 4},   {3, 3, 10, 7},    {1, 1, 5, 9},
                          {100, 1, 3, 1}, {13, 17, 13, 17}, {640, 480, 97, 61}};
  for (const auto& s : sizes) {
    // A new 8-bit bitmap has index 0 everywhere, so the single palette entry colours it uniformly.
    TBitmap b(s[0], s[1], pf8bit);  // index 0 everywhere
    b.SetPalette({TRGBQuad::FromColor(RGBToColor(201, 13, 77))});
    auto r = ResampleBitmap(b, s[2], s[3]);
    ASSERT_EQ(r->Width(), s[2]);
    ASSERT_EQ(r->Height(), s[3]);
    for (int y = 0; y < s[3]; ++y)
      for (int x = 0; x < s[2]; ++x)
        ASSERT_EQ(r->Pixel(x, y), RGBToColor(201, 13, 77)) << s[0] << "x" << s[1];
  }
}

TEST(ResampleBitmap, AveragesCoveredAreasAndRoundsHalvesToEven) {
  TBitmap b(4, 1, pf24bit);
  const uint8_t v[4] = {0, 100, 200, 40};
  for (int x = 0; x < 4; ++x) b.SetPixel(x, 0, RGBToColor(v[x], 0, 0));
  auto halves = ResampleBitmap(b, 2, 1);
  // (0 + 100) / 2 = 50, and (200 + 40) / 2 = 120.
  EXPECT_EQ(ColorRed(halves->Pixel(0, 0)), 50);
  EXPECT_EQ(ColorRed(halves->Pixel(1, 0)), 120);
  // Three target pixels over four: the middle one takes half of pixels 1 and 2 by a third each.
  auto thirds = ResampleBitmap(b, 3, 1);
  EXPECT_EQ(ColorRed(thirds->Pixel(1, 0)), 150);  // (100 x 2/3 + 200 x 2/3) / (4/3)
  // Only the top-left pixel, weighed exactly 1, is set: v / 4 ends in exact halves.
  struct Case {
    uint8_t value, expected;
  };
  // v / 4 gives 0.5, 1.5, 2.5 and 3.5, which round to even: 0, 2, 2, 4.
  for (const Case& c : {Case{2, 0}, Case{6, 2}, Case{10, 2}, Case{14, 4}}) {
    TBitmap square(2, 2, pf24bit);
    square.SetPixel(0, 0, RGBToColor(c.value, 0, 0));
    EXPECT_EQ(ColorRed(ResampleBitmap(square, 1, 1)->Pixel(0, 0)), c.expected) << int(c.value);
  }
}

TEST(ResampleBitmap, EnlargingCopiesTheCoveringPixel) {
  TBitmap b(2, 1, pf24bit);
  b.SetPixel(0, 0, RGBToColor(10, 20, 30));
  b.SetPixel(1, 0, RGBToColor(250, 240, 230));
  // Each source column covers exactly 3 target columns, and the single row becomes 2, so no target
  // pixel mixes two colours.
  auto r = ResampleBitmap(b, 6, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(r->Pixel(x, y), RGBToColor(10, 20, 30));
    for (int x = 3; x < 6; ++x) EXPECT_EQ(r->Pixel(x, y), RGBToColor(250, 240, 230));
  }
}

TEST(ResampleBitmap, EmptyTargetsAndSources) {
  TBitmap b(3, 3, pf24bit);
  // A zero or negative target size gives an empty bitmap rather than an error.
  EXPECT_TRUE(ResampleBitmap(b, 0, 5)->Empty());
  EXPECT_TRUE(ResampleBitmap(b, 5, -1)->Empty());
  EXPECT_THROW(ResampleBitmap(TBitmap(), 5, 5), EAssertionFailed);
  // An empty source is refused even with a 0 x 0 target, which on a non-empty source gives only an
  // empty result.
  EXPECT_THROW(ResampleBitmap(TBitmap(0, 4, pf24bit), 0, 0), EAssertionFailed);
}

TEST(ReduceColorsByJpeg, GivesAnEightBitBitmapCloseToTheSource) {
  TBitmap b(64, 48, pf24bit);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) b.SetPixel(x, y, RGBToColor(x * 4, y * 5, (x + y) * 2));
  auto r = ReduceColorsByJpeg(b);
  ASSERT_EQ(r->PixelFormat(), pf8bit);
  ASSERT_EQ(r->Width(), 64);
  ASSERT_EQ(r->Height(), 48);
  EXPECT_LE(r->Palette().size(), 256u);
  EXPECT_GT(r->Palette().size(), 16u);
  long long error = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      TColor a = b.Pixel(x, y), c = r->Pixel(x, y);
      error += std::abs(ColorRed(a) - ColorRed(c)) + std::abs(ColorGreen(a) - ColorGreen(c)) +
               std::abs(ColorBlue(a) - ColorBlue(c));
    }
  // Integer division turns the summed error into the mean error per channel, which must stay under
  // 12 of 255.
  EXPECT_LT(error / (64 * 48 * 3), 12);  // quantized, dithered, but the same picture
}

TEST(ReduceColorsByJpeg, CodecErrorsReachTheCaller) {
  // The JPEG codec's own exception type reaches the caller, for both an empty bitmap and one that
  // is too wide.
  EXPECT_THROW(ReduceColorsByJpeg(TBitmap()), EJPEG);
  EXPECT_THROW(ReduceColorsByJpeg(TBitmap(70000, 1, pf1bit)), EJPEG);  // beyond JPEG's size limit
}

// The link pop-up's whole road: a file opened by its extension, the image assigned to a bitmap,
// scaled by area averaging and reduced to 256 colours.
TEST(ImageRoad, FromAPngFileToAScaledReducedBitmap) {
  // Without this registration TPicture would not know the .png extension.
  RegisterPNGObject();
  TPicture picture;
  picture.LoadFromFile((std::filesystem::path(QX_TEST_SOURCE_DIR) /
                        "tests/image-codecs/png/data/pngsuite/basn3p08.png")
                           .string());
  TBitmap loaded;
  loaded.Assign(picture.Graphic());
  ASSERT_EQ(loaded.Width(), 32);
  // Halves the 32-pixel width, so each target pixel covers exactly a 2 x 2 block.
  auto half = ResampleBitmap(loaded, 16, 16);
  // Each target pixel averages a 2 x 2 block, the three far pixels weighed just below 1.
  for (int y = 0; y < 16; y += 5)
    for (int x = 0; x < 16; x += 3) {
      long double sum = 0, w = 0.999999L;
      sum += ColorGreen(loaded.Pixel(2 * x, 2 * y)) +
             w * ColorGreen(loaded.Pixel(2 * x + 1, 2 * y)) +
             w * ColorGreen(loaded.Pixel(2 * x, 2 * y + 1)) +
             w * w * ColorGreen(loaded.Pixel(2 * x + 1, 2 * y + 1));
      EXPECT_EQ(ColorGreen(half->Pixel(x, y)), static_cast<int>(std::nearbyint(sum / 4)))
          << x << "," << y;
    }
  // The scaled result still goes through the reduction to 8 bits and keeps its width.
  auto reduced = ReduceColorsByJpeg(*half);
  EXPECT_EQ(reduced->PixelFormat(), pf8bit);
  EXPECT_EQ(reduced->Width(), 16);
}

}  // namespace
