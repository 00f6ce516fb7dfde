/*
 * Checks the bitmap model against worked numbers: how colours pack into one signed value, how rows
 * and sub-byte fields lie in the pixel buffer, how conversions, resizing and moves keep or hand
 * over pixels, and how the BMP stream and the TPicture extension registry behave. Each test builds
 * its own bitmaps; the only shared state is the file-format registry, and its test unregisters the
 * format it adds.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "rtl/graphics/Graphics.h"

using namespace qx;

namespace {

// One colour value for settings, editor, bitmaps and GIF colour maps: the settings file stores
// system colours as negative numbers, which only a signed type carries through unchanged.
TEST(Color, RgbAndSystemColoursShareOneSignedType) {
  static_assert(std::is_same_v<TColor, int32_t>);
  // Red is the low byte and blue the third, so 0x12, 0x34, 0x56 pack to 0x563412.
  EXPECT_EQ(RGBToColor(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(ColorRed(0x563412), 0x12);
  EXPECT_EQ(ColorBlue(0x563412), 0x56);
  // A system colour sets the sign bit over its index: -2147483643 is 0x80000005 as a 32-bit value.
  EXPECT_EQ(SystemColor(5), -2147483643);
  EXPECT_TRUE(IsSystemColor(SystemColor(5)));
  // Both markers are positive and above clWhite, so no sign bit makes them system colours.
  for (TColor marker : {clNone, clDefault}) {
    EXPECT_FALSE(IsSystemColor(marker));
    EXPECT_GT(marker, clWhite);
  }
}

TEST(Bitmap, RowsAreStoredBottomUpWithPaddedStride) {
  TBitmap b(3, 2, pf24bit);
  EXPECT_EQ(b.Stride(), 12u);  // 9 bytes padded to 12
  // BitsSize is stride times height: 12 × 2 = 24.
  EXPECT_EQ(b.BitsSize(), 24u);
  b.SetPixel(0, 0, RGBToColor(1, 2, 3));
  // Top row is the last row of the buffer, blue first.
  EXPECT_EQ(b.Bits()[12], 3);
  EXPECT_EQ(b.Bits()[13], 2);
  EXPECT_EQ(b.Bits()[14], 1);
  // ScanLine counts rows from the top, so row 0 of a two-row bitmap starts one stride, 12 bytes,
  // into the buffer.
  EXPECT_EQ(b.ScanLine(0), b.Bits() + 12);
}

TEST(Bitmap, PixelAccessInEveryFormat) {
  for (TPixelFormat f : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(BitsPerPixel(f));
    TBitmap b(9, 3, f);
    // Column 8 is the last of 9: in 1-bit it is the top bit of the second byte, and in 4-bit the
    // high half of the fifth, so masks and padded rows are both reached.
    b.SetPixel(8, 2, clWhite);
    b.SetPixel(7, 2, clBlack);
    EXPECT_EQ(b.Pixel(8, 2), clWhite);
    EXPECT_EQ(b.Pixel(7, 2), clBlack);
    // A read outside the bitmap gives clBlack instead of failing.
    EXPECT_EQ(b.Pixel(9, 2), clBlack);  // outside
    b.SetPixel(-1, 0, clWhite);         // ignored, no crash
  }
}

TEST(Bitmap, SubByteFieldsAreMostSignificantFirst) {
  TBitmap b(3, 1, pf4bit);
  b.SetPixel(0, 0, RGBToColor(255, 0, 0));  // index 9 of the 16 standard colours
  b.SetPixel(1, 0, clWhite);                // index 15
  // Pixel 0 takes the high nibble and pixel 1 the low, so 9 and 15 make 0x9F.
  EXPECT_EQ(b.ScanLine(0)[0], 0x9F);
  TBitmap m(10, 1, pf1bit);
  m.SetPixel(1, 0, clWhite);
  m.SetPixel(9, 0, clWhite);
  // Pixel 1 is bit 6 of byte 0 and pixel 9 bit 6 of byte 1, each 0x40.
  EXPECT_EQ(m.ScanLine(0)[0], 0x40);
  EXPECT_EQ(m.ScanLine(0)[1], 0x40);
}

TEST(Bitmap, OversizedOrNegativeSizesAreRefusedBeforeAllocating) {
  TBitmap b;
  // 65535 × 65535 pixels at 3 bytes each come to nearly 12.9 billion bytes; both calls throw and
  // leave b empty rather than sized without pixels.
  EXPECT_THROW(b.Allocate(65535, 65535, pf24bit), EOutOfResources);
  EXPECT_THROW(b.Allocate(-1, 5, pf8bit), EOutOfResources);
  EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, NearestPaletteIndexTakesTheLowestIndexOnATie) {
  std::vector<TRGBQuad> p = {TRGBQuad::FromColor(RGBToColor(0, 0, 0)),
                             TRGBQuad::FromColor(RGBToColor(10, 0, 0)),
                             TRGBQuad::FromColor(RGBToColor(20, 0, 0))};
  // 5 lies 5 away from both 0 and 10, so the tie goes to index 0, while 6 is nearer to 10.
  EXPECT_EQ(NearestPaletteIndex(p, RGBToColor(5, 0, 0)), 0);
  EXPECT_EQ(NearestPaletteIndex(p, RGBToColor(6, 0, 0)), 1);
  EXPECT_EQ(NearestPaletteIndex(p, RGBToColor(200, 0, 0)), 2);
  // An empty palette has no entry to give, so the result is -1.
  EXPECT_EQ(NearestPaletteIndex({}, clWhite), -1);
}

TEST(Bitmap, PixelFormatConversionsKeepColours) {
  TBitmap b(5, 4, pf24bit);
  const TColor colours[] = {clBlack, clWhite, RGBToColor(255, 0, 0), RGBToColor(0, 0, 255),
                            RGBToColor(51, 102, 153)};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) b.SetPixel(x, y, colours[(x + y) % 5]);
  // c is a copy, so b keeps the 24-bit originals to compare the round trip through pf8bit against.
  TBitmap c = b;
  c.SetPixelFormat(pf8bit);  // all five are in the colour cube
  c.SetPixelFormat(pf32bit);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(c.Pixel(x, y), b.Pixel(x, y));
  // Paletted to a wider paletted depth keeps the indices.
  TBitmap d(3, 1, pf1bit);
  d.SetPalette(
      {TRGBQuad::FromColor(RGBToColor(1, 2, 3)), TRGBQuad::FromColor(RGBToColor(4, 5, 6))});
  // On a paletted bitmap SetPixel stores the index of the matching entry, here 1.
  d.SetPixel(2, 0, RGBToColor(4, 5, 6));
  d.SetPixelFormat(pf8bit);
  EXPECT_EQ(d.ScanLine(0)[2], 1);
  // Pixel 0 was never set, so it holds index 0 and reads back as the first entry.
  EXPECT_EQ(d.Pixel(0, 0), RGBToColor(1, 2, 3));
}

TEST(Bitmap, ResizingKeepsTheTopLeft) {
  TBitmap b(2, 2, pf24bit);
  b.SetPixel(0, 0, clWhite);
  b.SetPixel(1, 1, RGBToColor(9, 9, 9));
  // Row 0 with columns 0 and 1 is kept, row 1 with the (9, 9, 9) pixel is dropped, and the new
  // column 2 reads black.
  b.SetSize(3, 1);
  EXPECT_EQ(b.Pixel(0, 0), clWhite);
  EXPECT_EQ(b.Pixel(2, 0), clBlack);
}

TEST(Bitmap, MovingHandsThePixelsOverAndEmptiesTheSource) {
  TBitmap a(3, 2, pf8bit);
  a.SetPixel(2, 1, clWhite);
  a.SetTransparent(true);
  const uint8_t* pixels = a.Bits();
  TBitmap b(std::move(a));
  EXPECT_EQ(b.Bits(), pixels);  // not a copy
  EXPECT_EQ(b.Pixel(2, 1), clWhite);
  EXPECT_TRUE(b.Transparent());
  // A moved-from bitmap is a consistent empty one, not a size without pixels.
  EXPECT_TRUE(a.Empty());
  EXPECT_EQ(a.Width(), 0);
  EXPECT_EQ(a.BitsSize(), 0u);
  a = std::move(b);
  EXPECT_EQ(a.Bits(), pixels);
  // The 256-entry palette of the 8-bit bitmap travels with the pixels, leaving b with none.
  EXPECT_EQ(a.Palette().size(), 256u);
  EXPECT_EQ(b.Height(), 0);
  EXPECT_TRUE(b.Palette().empty());
}

TEST(Bitmap, TransparentColorDefaultsToTheBottomLeftPixel) {
  TBitmap b(2, 2, pf24bit);
  b.SetPixel(0, 1, RGBToColor(7, 8, 9));
  // Bottom-left is x 0, y height − 1, here (0, 1); an explicit colour then takes over.
  EXPECT_EQ(b.TransparentColor(), RGBToColor(7, 8, 9));
  b.SetTransparentColor(clWhite);
  EXPECT_EQ(b.TransparentColor(), clWhite);
}

TEST(BitmapFile, SavesAndLoadsEveryFormat) {
  for (TPixelFormat f : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(BitsPerPixel(f));
    TBitmap b(7, 3, f);
    // Pixels in opposite corners check that rows keep their order through the file and that the
    // last pixel of a padded row survives.
    b.SetPixel(6, 0, clWhite);
    b.SetPixel(0, 2, clWhite);
    TMemoryStream s;
    b.SaveToStream(s);
    s.SetPosition(0);
    TBitmap c;
    c.LoadFromStream(s);
    // The loaded bitmap keeps the saved depth rather than being widened.
    ASSERT_EQ(c.PixelFormat(), f);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x) EXPECT_EQ(c.Pixel(x, y), b.Pixel(x, y));
  }
}

TEST(BitmapFile, TruncatedOrForeignDataFailsCleanly) {
  TBitmap b(4, 4, pf8bit);
  TMemoryStream s;
  b.SaveToStream(s);
  std::vector<uint8_t> bytes = s.Bytes();
  // Lengths from empty to one byte short cut the data inside the headers, the palette and the
  // pixels; every one must throw EInvalidGraphic.
  for (size_t n : {size_t{0}, size_t{2}, size_t{20}, size_t{60}, bytes.size() - 1}) {
    TByteViewStream cut(bytes.data(), n);
    TBitmap c;
    EXPECT_THROW(c.LoadFromStream(cut), EInvalidGraphic) << n;
  }
  // Offset 28 is the bits-per-pixel field of the BMP layout: 14 bytes of file header, then 14 into
  // the info header.
  bytes[28] = 16;  // 16 bits per pixel is not a format of the model
  TByteViewStream odd(bytes.data(), bytes.size());
  TBitmap c;
  EXPECT_THROW(c.LoadFromStream(odd), EInvalidGraphic);
}

TEST(Picture, PicksTheClassByExtension) {
  TPicture::RegisterFileFormat("tst", "Test", [] { return std::make_unique<TBitmap>(); });
  // Lookups ignore case and a leading dot: "tst" was registered and ".TST" finds it.
  EXPECT_EQ(TPicture::FileFormatDescription(".TST"), "Test");
  TPicture::UnregisterFileFormat("TST");
  // An unregistered extension gives an empty description.
  EXPECT_EQ(TPicture::FileFormatDescription("tst"), "");
  TPicture p;
  // The only dot is in the folder name, so the file has no extension to pick a class by, and
  // loading throws.
  EXPECT_THROW(p.LoadFromFile("a.dir\\file"), EInvalidGraphic);
  // The model's own format is listed like the others.
  EXPECT_EQ(TPicture::FileFormatDescription("Bmp"), "Bitmaps");
}

}  // namespace
