// The bridge on the real window system (Wine): decoded images drawn 1:1 into a memory device
// context read back as the model's own drawing gives them.
#include <gtest/gtest.h>

#include <filesystem>

#include "image-codecs/png/pngimage.h"
#include "image-codecs/win/GraphicsWin.h"

using namespace qx;

namespace {

namespace fs = std::filesystem;

// Loads a file from the PNG test data folder; a failure in LoadFromFile leaves the test.
std::unique_ptr<TPNGObject> LoadPng(const std::string& name) {
  auto png = std::make_unique<TPNGObject>();
  png->LoadFromFile((fs::path(QX_TEST_SOURCE_DIR) / "tests/image-codecs/png/data" / name).string());
  return png;
}

// Colours vary with x and y. The tests compare against what the bitmap reports back through Pixel,
// never against these inputs, so a reduced format may store something close rather than exact.
TBitmap Patterned(int w, int h, TPixelFormat format) {
  TBitmap b(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGBToColor(x * 37 + y, 255 - x * 11, y * 29));
  return b;
}

TEST(GraphicsWin, DibSectionsCarryPixelsBothWays) {
  // A width of 13 gives rows whose byte length is not a multiple of four in every format but 32
  // bits (39 bytes at 24 bits), so DIB row padding is crossed in both directions.
  for (TPixelFormat f : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(BitsPerPixel(f));
    TBitmap source = Patterned(13, 7, f);
    gdi::Owned<HBITMAP> section = gdi::CreateDibSection(source);
    TBitmap back = gdi::BitmapFromHandle(section.get());
    // The read-back bitmap must keep the pixel format, not only the colours.
    ASSERT_EQ(back.PixelFormat(), f);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) ASSERT_EQ(back.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
  }
  // A null handle is refused with EInvalidGraphic.
  EXPECT_THROW(gdi::BitmapFromHandle(nullptr), EInvalidGraphic);
}

TEST(GraphicsWin, PalettesBecomeLogicalPalettes) {
  TBitmap b = Patterned(2, 2, pf4bit);
  // The 4-bit bitmap yields 16 entries, and entry 9 stands as a sample. The 24-bit bitmap below
  // has no palette and yields no handle.
  gdi::Owned<HPALETTE> palette = gdi::CreatePaletteHandle(b);
  ASSERT_TRUE(palette);
  PALETTEENTRY entries[16];
  ASSERT_EQ(GetPaletteEntries(palette.get(), 0, 16, entries), 16u);
  EXPECT_EQ(RGBToColor(entries[9].peRed, entries[9].peGreen, entries[9].peBlue),
            b.Palette()[9].ToColor());
  EXPECT_FALSE(gdi::CreatePaletteHandle(TBitmap(2, 2, pf24bit)));
}

// Draws the image at (2, 2) into a canvas two pixels larger on each side. It also draws the image
// through the model's own Draw into a 24-bit bitmap filled with the same background. Every pixel
// must agree, and the corners outside the rectangle stay background.
void ExpectDrawnLikeTheModel(const TPNGObject& png, TColor background) {
  int w = png.Width(), h = png.Height();
  gdi::MemoryCanvas canvas(w + 4, h + 4, background);
  gdi::DrawGraphic(canvas.dc.get(), {2, 2, 2 + w, 2 + h}, png);
  TBitmap model(w, h, pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) model.SetPixel(x, y, background);
  png.Draw(model, {0, 0, w, h});
  // At most five mismatches are reported.
  int wrong = 0;
  for (int y = 0; y < h && wrong < 5; ++y)
    for (int x = 0; x < w && wrong < 5; ++x)
      if (canvas.Pixel(x + 2, y + 2) != model.Pixel(x, y)) {
        ADD_FAILURE() << x << "," << y << std::hex << " drawn " << canvas.Pixel(x + 2, y + 2)
                      << " model " << model.Pixel(x, y);
        ++wrong;
      }
  EXPECT_EQ(canvas.Pixel(0, 0), background);  // outside the rectangle
  EXPECT_EQ(canvas.Pixel(w + 3, h + 3), background);
}

TEST(GraphicsWin, DrawsPlainImagesPixelForPixel) {
  auto loaded = LoadPng("pngsuite/basn2c08.png");
  TPNGObject& png = *loaded;
  ASSERT_EQ(png.TransparencyKind(), 0);
  ExpectDrawnLikeTheModel(png, RGBToColor(1, 2, 3));
  // Plain: the drawn pixels are the bitmap's own.
  gdi::MemoryCanvas canvas(png.Width(), png.Height(), clBlack);
  // Drawn at the origin into a canvas of exactly the image's size, so canvas and bitmap
  // coordinates match.
  gdi::DrawGraphic(canvas.dc.get(), {0, 0, png.Width(), png.Height()}, png);
  TBitmap bitmap;
  // Assign copies the PNG into a plain bitmap, which is then sampled every fifth row and every
  // third column.
  bitmap.Assign(&png);
  for (int y = 0; y < png.Height(); y += 5)
    for (int x = 0; x < png.Width(); x += 3) ASSERT_EQ(canvas.Pixel(x, y), bitmap.Pixel(x, y));
}

TEST(GraphicsWin, DrawsTheTransparentColourAsTheBackground) {
  auto loaded = LoadPng("generated/c3d08_7x40_i_zeros_gama_trns.png");
  TPNGObject& png = *loaded;
  // Keyed images: pixels of the key colour must show the background, checked for a generated
  // palette image and two suite images.
  ASSERT_EQ(png.TransparencyKind(), 1);
  ExpectDrawnLikeTheModel(png, RGBToColor(200, 100, 50));
  ExpectDrawnLikeTheModel(*LoadPng("pngsuite/ftbwn0g16.png"), RGBToColor(0, 128, 255));
  ExpectDrawnLikeTheModel(*LoadPng("pngsuite/ftbbn3p08.png"), RGBToColor(0, 128, 255));
}

TEST(GraphicsWin, BlendsAlphaImages) {
  // Each file must report kind 2, the palette image with tRNS included, and its blend over the
  // background must match the model's.
  for (const char* name : {"pngsuite/basn6a08.png", "pngsuite/basn4a16.png",
                           "generated/c3d08_7x40_s_bytes_trns.png"}) {
    SCOPED_TRACE(name);
    auto png = LoadPng(name);
    ASSERT_EQ(png->TransparencyKind(), 2);
    ExpectDrawnLikeTheModel(*png, RGBToColor(250, 240, 10));
  }
}

}  // namespace

namespace {

TEST(GraphicsWin, ClipboardCarriesImagesAsBitmaps) {
  auto png = LoadPng("pngsuite/basn6a08.png");
  // The pasted image must match what SaveToClipboardFormat produces, not the original PNG, since
  // the clipboard carries a bitmap.
  ASSERT_TRUE(gdi::CopyGraphicToClipboard(nullptr, *png));
  TPNGObject pasted;
  ASSERT_TRUE(gdi::PasteGraphicFromClipboard(nullptr, pasted));
  TBitmap expected;
  png->SaveToClipboardFormat(expected);
  ASSERT_EQ(pasted.Width(), png->Width());
  for (int y = 0; y < png->Height(); y += 3)
    for (int x = 0; x < png->Width(); x += 2)
      ASSERT_EQ(pasted.PixelColor(x, y), expected.Pixel(x, y)) << x << "," << y;
}

}  // namespace
