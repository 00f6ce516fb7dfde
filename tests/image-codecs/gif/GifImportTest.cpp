/*
 * Tests how TGIFImage::Assign turns a bitmap into a single GIF frame. Paletted bitmaps keep their
 * table and indices, and true colour without reduction builds an exact table or throws when it
 * overflows. Masks add a transparent index, and the clipboard round trip goes through the first
 * frame. Several cases also save and reload through the test helpers, whose Load returns an empty
 * string on success.
 */
#include <gtest/gtest.h>

#include "GifTestUtil.h"

namespace qx::gif::test {
namespace {

// Returns the first frame's raw index bytes, so that a save and reload can be compared whole.
std::vector<uint8_t> FrameData(const TGIFImage& img) {
  const TGIFSubImage& f = *img.Images()[0];
  return std::vector<uint8_t>(f.Data(), f.Data() + f.DataSize());
}

TEST(GifImport, PalettedBitmapsKeepPaletteAndIndices) {
  struct Case {
    TPixelFormat format;
    int colors;
    int width;
  };
  // Widths 5 and 9 leave a part byte at each row's end for 4 and 1 bits per pixel; for example, 9
  // one-bit pixels take two bytes.
  for (const Case c : {Case{pf8bit, 256, 5}, Case{pf4bit, 16, 5}, Case{pf1bit, 2, 9}}) {
    TBitmap bmp(c.width, 3, c.format);
    std::vector<TRGBQuad> palette;
    for (int i = 0; i < c.colors; ++i)
      palette.push_back(TRGBQuad::FromColor(RGBToColor(uint8_t(i), uint8_t(255 - i), 7)));
    bmp.SetPalette(palette);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < c.width; ++x)
        bmp.SetPixel(x, y, palette[size_t((x * 3 + y) % c.colors)].ToColor());
    TGIFImage img;
    img.Assign(&bmp);
    ASSERT_EQ(img.Images().Count(), 1);
    const TGIFSubImage& f = *img.Images()[0];
    EXPECT_EQ(img.Width(), c.width);
    EXPECT_EQ(f.ColorMap().Count(), c.colors);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(f.Pixels(x, y), bmp.PixelIndex(x, y)) << BitsPerPixel(c.format) << " " << x;
    // and it survives the file
    TGIFImage back;
    ASSERT_EQ(Load(back, Save(img)), "");
    EXPECT_EQ(FrameData(back), FrameData(img));
  }
}

TEST(GifImport, TrueColourWithoutReductionKeepsExactColours) {
  TBitmap bmp(12, 2, pf24bit);
  // Ten colours in turn (more than the recent-colour ring holds), black among them late.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x)
      bmp.SetPixel(x, y, x == 11 ? clBlack : RGBToColor(uint8_t(20 * (x % 10) + 1), 3, uint8_t(y)));
  TGIFImage img;
  img.ReductionMethod = 0;
  img.Assign(&bmp);
  const TGIFSubImage& f = *img.Images()[0];
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_EQ(f.ColorMap().Colors(f.Pixels(x, y)), bmp.Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(f.ColorMap().Count(), 21);
}

// Masks of icons and metafiles: marked pixels take a black entry added as the transparent
// index; nothing marked adds nothing; a full table cannot take the entry.
TEST(GifImport, TransparencyMaskAddsATransparentIndexWhenThereIsRoom) {
  struct Case {
    int colors;
    std::vector<uint8_t> mask;
    bool transparent;
  };
  // The marks fall on bytes 1 and 7, which in the 4-wide bitmap are pixels (1, 0) and (3, 1). Any
  // nonzero byte counts as marked.
  const std::vector<uint8_t> none, two = {0, 9, 0, 0, 0, 0, 0, 1};
  for (const Case& c : {Case{3, two, true}, Case{3, none, false}, Case{256, two, false}}) {
    // 256 colours need a 256-wide bitmap so that every red value appears and the table is full.
    TBitmap bmp(c.colors == 256 ? 256 : 4, 2, pf24bit);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        bmp.SetPixel(x, y, RGBToColor(uint8_t((x + y) % c.colors), 9, 9));
    TGIFImage img;
    img.ReductionMethod = 0;
    img.Assign(&bmp);
    TGIFSubImage& f = *img.Images()[0];
    // The mask has one byte per frame pixel. The case's marks are copied to its start and the rest
    // stay unmarked.
    std::vector<uint8_t> mask(f.DataSize(), 0);
    std::copy(c.mask.begin(), c.mask.end(), mask.begin());
    f.ApplyTransparency(mask);
    SCOPED_TRACE(c.colors);
    EXPECT_EQ(f.Transparent(), c.transparent);
    // Three colours plus the added entry make 4. The full table stays at 256 and gets no
    // transparency.
    EXPECT_EQ(f.ColorMap().Count(), std::min(256, c.colors + (c.transparent ? 1 : 0)));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        if (c.transparent && mask[size_t(y * bmp.Width() + x)])
          EXPECT_EQ(f.Pixels(x, y), f.GraphicControlExtension()->TransparentColorIndex());
        else
          EXPECT_EQ(f.ColorMap().Colors(f.Pixels(x, y)), bmp.Pixel(x, y)) << x << "," << y;
      }
  }
}

TEST(GifImport, TooManyColoursWithoutReductionOverflow) {
  TBitmap bmp(300, 1, pf24bit);
  // Red carries x's low byte and green its high byte, so all 300 pixels differ, more than a table
  // can hold.
  for (int x = 0; x < 300; ++x) bmp.SetPixel(x, 0, RGBToColor(uint8_t(x), uint8_t(x >> 8), 0));
  TGIFImage img;
  img.ReductionMethod = 0;
  try {
    img.Assign(&bmp);
    FAIL();
  } catch (const GIFException& e) {
    EXPECT_STREQ(e.what(), "Color table overflow");
  }
  // Method 6 maps onto the 216-colour cube. The grey 128 then lands on index 86, the same as the
  // cube lookup gives.
  img.ReductionMethod = 6;
  img.Assign(&bmp);
  EXPECT_EQ(img.Images()[0]->ColorMap().Count(), 216);
  TBitmap grey(1, 1, pf24bit);
  grey.SetPixel(0, 0, RGBToColor(128, 128, 128));
  img.Assign(&grey);
  EXPECT_EQ(img.Images()[0]->Pixels(0, 0), 86);
}

TEST(GifImport, ClipboardBitmapIsTheFirstFrame) {
  Bytes b;
  // Builds a 3 × 2 screen with one 2 × 2 frame at x = 1 holding indices 1, 2, 3 and 0.
  b.screen(3, 2).image(1, 0, 2, 2).add(PackLiterals(2, {1, 2, 3, 0})).u8(0x3B);
  TGIFImage img;
  ASSERT_EQ(Load(img, b.v), "");
  TBitmap clip;
  img.SaveToClipboardFormat(clip);
  // The clipboard bitmap has the screen's width, not the frame's. Its pixel (1, 0) is the frame's
  // first pixel, index 1.
  ASSERT_EQ(clip.Width(), 3);
  EXPECT_EQ(clip.Pixel(1, 0), RGBToColor(85, 85, 85));
  TGIFImage pasted;
  pasted.LoadFromClipboardFormat(clip);
  ASSERT_EQ(pasted.Images().Count(), 1);
  // Screen pixel (2, 1) is the frame's last pixel, index 0, which reads back black through the
  // pasted table.
  EXPECT_EQ(pasted.Images()[0]->ColorMapInUse().Colors(pasted.Images()[0]->Pixels(2, 1)), clBlack);
}

}  // namespace
}  // namespace qx::gif::test
