/*
 * Checks TPNGObject as a graphic. It covers how palette, key and alpha transparency are
 * classified, turned into a TBitmap and drawn over a canvas. It covers how PixelColor and
 * SetPixelColor read and write the decoded storage within what the file's depth and palette can
 * hold. It also covers how Assign, file loading through TPicture and the clipboard format move
 * images in and out. Files are built in memory by the pngtest helpers, and several tests save and
 * reload to show that a change survives the encoder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "rtl/Cp932.h"
#include "rtl/Files.h"

#include "PngTestFiles.h"

using namespace qx;

namespace {

using namespace pngtest;

// Four entries, red, green, blue and white, so indexes 0 to 3 are valid and index 4 is not.
const Bytes kPalette = Chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});

TEST(PngObject, PaletteImageWithOneClearEntryBecomesATransparentBitmap) {
  TPNGObject png;
  // tRNS makes entry 1, green, fully clear and leaves entries 0 and 2 opaque; entry 3 has no alpha
  // byte. Pixel 2 holds index 2, blue.
  Load(png, Png(Ihdr(4, 1, 8, 3), {kPalette, Chunk("tRNS", {255, 0, 255})}, {0, 0, 1, 2, 3}));
  EXPECT_EQ(png.TransparencyKind(), 1);
  TBitmap bitmap;
  bitmap.Assign(&png);
  EXPECT_TRUE(bitmap.Transparent());
  EXPECT_EQ(bitmap.TransparentColor(), RGBToColor(0, 255, 0));
  EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
  EXPECT_EQ(bitmap.Pixel(2, 0), RGBToColor(0, 0, 255));
}

TEST(PngObject, TransparencyKinds) {
  struct Case {
    uint8_t type;
    std::vector<Bytes> chunks;
    int kind;
  };
  // Kind 0 means no transparency and 1 a single fully clear colour. Kind 2 covers anything needing
  // per-pixel alpha: partial values, more than one clear entry, or an alpha channel as in colour
  // type 4.
  const Case cases[] = {
      {3, {kPalette}, 0},
      {3, {kPalette, Chunk("tRNS", {0})}, 1},
      {3, {kPalette, Chunk("tRNS", {0, 0})}, 2},      // two clear entries
      {3, {kPalette, Chunk("tRNS", {255, 128})}, 2},  // partial
      {3, {kPalette, Chunk("tRNS", {0, 128})}, 2},    // one clear among partial ones
      {0, {Chunk("tRNS", {0, 1})}, 1},
      {0, {}, 0},
      {4, {}, 2},
  };
  for (const Case& c : cases) {
    TPNGObject png;
    // Colour type 4 needs a grey and an alpha byte per pixel; the others need one byte after the
    // filter byte.
    Load(png, Png(Ihdr(1, 1, 8, c.type), c.chunks, c.type == 4 ? Bytes{0, 1, 2} : Bytes{0, 1}));
    EXPECT_EQ(png.TransparencyKind(), c.kind) << int(c.type) << " " << c.chunks.size();
  }
}

TEST(PngObject, AlphaImagesBecomeOpaqueBitmapsButDrawBlended) {
  TPNGObject png;
  Load(png, Png(Ihdr(2, 1, 8, 6), {}, {0, 200, 100, 0, 128, 10, 20, 30, 0}));
  TBitmap bitmap;
  // Assign keeps the stored colours and drops alpha, so even the alpha-0 pixel comes out as 10,
  // 20, 30.
  bitmap.Assign(&png);
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
  EXPECT_FALSE(bitmap.HasAlpha());
  EXPECT_FALSE(bitmap.Transparent());
  EXPECT_EQ(bitmap.Pixel(1, 0), RGBToColor(10, 20, 30));

  TBitmap canvas(2, 1, pf24bit);
  canvas.SetPixel(0, 0, clWhite);
  canvas.SetPixel(1, 0, clWhite);
  png.Draw(canvas, {0, 0, 2, 1});
  // Alpha 128 over white: about the midpoint; alpha 0 leaves the canvas.
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(227, 177, 127));
  EXPECT_EQ(canvas.Pixel(1, 0), clWhite);
}

TEST(PngObject, DrawsPartialPaletteTransparencyAndKeyColours) {
  TPNGObject png;
  Load(png, Png(Ihdr(3, 1, 8, 3), {kPalette, Chunk("tRNS", {0, 255, 128})}, {0, 0, 1, 2}));
  TBitmap canvas(3, 1, pf32bit);
  for (int x = 0; x < 3; ++x) canvas.SetPixel(x, 0, clBlack);
  png.Draw(canvas, {0, 0, 3, 1});
  // Entry 0 has alpha 0 and leaves black; entry 1 is opaque green; entry 2 is blue at alpha 128.
  EXPECT_EQ(canvas.Pixel(0, 0), clBlack);
  EXPECT_EQ(canvas.Pixel(1, 0), RGBToColor(0, 255, 0));
  EXPECT_EQ(canvas.Pixel(2, 0), RGBToColor(0, 0, 128));  // (255 x 128 + 255) / 256

  TPNGObject grey;
  // tRNS for grey holds a 16-bit key, here 9, so the first pixel is skipped and the second is
  // drawn.
  Load(grey, Png(Ihdr(2, 1, 8, 0), {Chunk("tRNS", {0, 9})}, {0, 9, 10}));
  TBitmap back(2, 1, pf24bit);
  back.SetPixel(0, 0, RGBToColor(1, 2, 3));
  grey.Draw(back, {0, 0, 2, 1});
  EXPECT_EQ(back.Pixel(0, 0), RGBToColor(1, 2, 3));
  EXPECT_EQ(back.Pixel(1, 0), RGBToColor(10, 10, 10));
}

TEST(PngObject, SizeIsFixedAndEmptyImagesHaveNoHeader) {
  TPNGObject png;
  EXPECT_TRUE(png.Empty());
  EXPECT_EQ(png.Width(), 0);
  // With no IHDR, reading a pixel throws and Width answers 0; changing the size is refused
  // outright.
  EXPECT_THROW(png.PixelColor(0, 0), EPNGHeaderNotPresent);
  EXPECT_THROW(png.SetWidth(5), EPngError);
  EXPECT_THROW(png.SetHeight(5), EPngError);
  TBitmap canvas(1, 1, pf24bit);
  png.Draw(canvas, {0, 0, 1, 1});  // nothing to draw
}

TEST(PngObject, PixelColorAddressesTheStorage) {
  TPNGObject png;
  Load(png, Png(Ihdr(3, 1, 8, 3), {kPalette}, {0, 0, 3, 4}));
  EXPECT_EQ(png.PixelColor(1, 0), clWhite);
  // Coordinates outside the image return 0 rather than throwing, unlike an index beyond the
  // palette.
  EXPECT_EQ(png.PixelColor(3, 0), 0u);  // x = width
  EXPECT_EQ(png.PixelColor(0, -1), 0u);
  try {
    png.PixelColor(2, 0);  // index 4 of a 4-entry palette
    FAIL();
  } catch (const EPngError& e) {
    EXPECT_EQ(e.Message(), "There is no such palette entry.");
  }
  TPNGObject greyAlpha;
  Load(greyAlpha, Png(Ihdr(1, 1, 8, 4), {}, {0, 77, 5}));
  // Grey with alpha reports only the grey.
  EXPECT_EQ(greyAlpha.PixelColor(0, 0), RGBToColor(77, 77, 77));
}

TEST(PngObject, SetPixelColorPicksTheNearestIndexableEntry) {
  TPNGObject png;
  // A 1-bit image with a 4-entry palette: only entries 0 and 1 can be stored.
  Load(png, Png(Ihdr(2, 1, 1, 3), {kPalette}, {0, 0x40}));
  // 1-bit storage can hold only indexes 0 and 1. White is equally far from red and green, and the
  // tie goes to the lower index.
  png.SetPixelColor(1, 0, clWhite);
  EXPECT_EQ(png.HeaderChunk().ImageData.PixelIndex(1, 0),
            0);  // red and green tie; entry 3 is out of reach
  png.SetPixelColor(0, 0, RGBToColor(10, 200, 10));
  EXPECT_EQ(png.HeaderChunk().ImageData.PixelIndex(0, 0), 1);
  // An x beyond the width is ignored without an error.
  png.SetPixelColor(5, 0, clWhite);  // ignored
  TPNGObject rgb;
  Load(rgb, Png(Ihdr(1, 1, 8, 2), {}, {0, 1, 2, 3}));
  rgb.SetPixelColor(0, 0, RGBToColor(9, 8, 7));
  EXPECT_EQ(rgb.PixelColor(0, 0), RGBToColor(9, 8, 7));
}

// Storage fields are wider than the file's samples for 2-bit images, and palettes may be shorter
// than the depth can index: a written pixel must still be a value the file can hold.
TEST(PngObject, SetPixelColorStoresOnlyValuesTheFileHolds) {
  struct Case {
    const char* what;
    Bytes file;
    TColor color, expected;
  };
  // Black ties across red, green and blue and resolves to entry 0, red. On the 2-bit grey scale,
  // with steps of 85, 100 goes to 85. On the 4-bit scale it goes to 102, six steps of 17.
  const Case cases[] = {
      {"2-bit palette", Png(Ihdr(2, 1, 2, 3), {kPalette}, {0, 0xE0}), clBlack,
       RGBToColor(255, 0, 0)},
      {"8-bit palette of 4 entries", Png(Ihdr(2, 1, 8, 3), {kPalette}, {0, 3, 3}), clBlack,
       RGBToColor(255, 0, 0)},
      {"2-bit grey", Png(Ihdr(2, 1, 2, 0), {}, {0, 0xF0}), RGBToColor(100, 100, 100),
       RGBToColor(85, 85, 85)},
      {"4-bit grey", Png(Ihdr(2, 1, 4, 0), {}, {0, 0xF0}), RGBToColor(100, 100, 100),
       RGBToColor(102, 102, 102)},
  };
  for (const Case& c : cases) {
    TPNGObject png;
    Load(png, c.file);
    // The neighbour is read before the write to show that the write does not spill into the
    // adjacent pixel sharing its byte.
    TColor neighbour = png.PixelColor(0, 0);
    png.SetPixelColor(1, 0, c.color);
    EXPECT_EQ(png.PixelColor(1, 0), c.expected) << c.what;
    EXPECT_EQ(png.PixelColor(0, 0), neighbour) << c.what;
    TPNGObject again;
    Load(again, Save(png));
    EXPECT_EQ(again.PixelColor(1, 0), c.expected) << c.what;
  }
}

TEST(PngObject, AssignFromBitmapsBuildsSavableImages) {
  TBitmap paletted(5, 3, pf8bit);
  paletted.SetPixel(4, 2, RGBToColor(255, 0, 0));
  TPNGObject png;
  png.Assign(&paletted);
  EXPECT_EQ(png.HeaderChunk().ColorType, 3);
  EXPECT_EQ(png.HeaderChunk().BitDepth, 8);
  // An 8-bit bitmap gives a full 256-entry palette, however few colours are used.
  EXPECT_EQ(png.ChunkList.ItemFromClass<TChunkPLTE>()->Count, 256);
  TPNGObject loaded;
  Load(loaded, Save(png));
  EXPECT_EQ(loaded.PixelColor(4, 2), RGBToColor(255, 0, 0));

  TBitmap wide(2, 2, pf32bit);
  wide.SetPixel(1, 1, RGBToColor(1, 2, 3));
  wide.SetTransparent(true);
  wide.SetTransparentColor(RGBToColor(1, 2, 3));
  // A 32-bit bitmap becomes 8-bit RGB, and its transparent colour is written as a key that comes
  // back as kind 1.
  png.Assign(&wide);
  EXPECT_EQ(png.HeaderChunk().ColorType, 2);
  EXPECT_EQ(png.HeaderChunk().BitDepth, 8);
  Load(loaded, Save(png));
  EXPECT_EQ(loaded.PixelColor(1, 1), RGBToColor(1, 2, 3));
  EXPECT_EQ(loaded.TransparencyKind(), 1);
  EXPECT_EQ(loaded.KeyColor(), RGBToColor(1, 2, 3));
}

TEST(PngObject, AssignPngCopiesChunksSettingsAndGamma) {
  TPNGObject png;
  Load(png, Png(Ihdr(2, 1, 8, 2), {Chunk("gAMA", Be32(100000)), Chunk("tEXt", {'k', 0, 'v'})},
                {0, 1, 2, 3, 4, 5, 6}));
  png.SetDeflateLevel(3);
  png.SetRowFilters(0x1F);
  TPNGObject copy;
  // Assign copies the chunk list, both gamma tables and the encoder settings, so both objects save
  // to identical bytes.
  copy.Assign(&png);
  EXPECT_EQ(copy.ChunkList.Count(), png.ChunkList.Count());
  EXPECT_EQ(copy.GammaLut, png.GammaLut);
  EXPECT_EQ(copy.InverseGammaLut, png.InverseGammaLut);
  EXPECT_EQ(copy.DeflateLevel(), 3);
  EXPECT_EQ(copy.RowFilters(), 0x1F);
  EXPECT_EQ(copy.PixelColor(1, 0), png.PixelColor(1, 0));
  EXPECT_EQ(Save(copy), Save(png));
  // Assigning null clears the object.
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
}

// A file name in code page 932, as the link pop-up passes it, in a folder of the system's.
TEST(PngObject, PicturesOpenPngFilesByExtension) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qx_png_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  std::string name =
      IncludeTrailingPathDelimiter(Utf16ToCp932(folder.u16string())) + "画像のメモ.PnG";
  TPNGObject png;
  Load(png, Png(Ihdr(3, 2, 8, 0), {}, {0, 1, 2, 3, 0, 4, 5, 6}));
  png.SaveToFile(name);
  // RegisterPNGObject is called before LoadFromFile so that TPicture can find TPNGObject by the
  // extension.
  RegisterPNGObject();
  TPicture picture;
  picture.LoadFromFile(name);
  std::filesystem::remove_all(folder);
  auto loaded = dynamic_cast<TPNGObject*>(picture.Graphic());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->PixelColor(2, 1), RGBToColor(6, 6, 6));
  EXPECT_EQ(TPicture::FileFormatDescription("png"), "Portable Network Graphics");
  // The folder was removed above, so a second load raises a file error.
  EXPECT_THROW(picture.LoadFromFile(name), EFileError);  // gone
}

}  // namespace

namespace {

TEST(PngObject, ClipboardBitmapsDrawOnWhiteAndComeBackOpaque) {
  TPNGObject png;
  pngtest::Load(png,
                pngtest::Png(pngtest::Ihdr(2, 1, 8, 6), {}, {0, 10, 20, 30, 255, 10, 20, 30, 0}));
  TBitmap clip;
  // Alpha is composited onto white into a 24-bit bitmap: the opaque pixel keeps its colour and the
  // fully transparent one turns white.
  png.SaveToClipboardFormat(clip);
  EXPECT_EQ(clip.PixelFormat(), pf24bit);
  EXPECT_EQ(clip.Pixel(0, 0), RGBToColor(10, 20, 30));
  EXPECT_EQ(clip.Pixel(1, 0), clWhite);  // fully transparent shows the white background
  TPNGObject back;
  back.LoadFromClipboardFormat(clip);
  // Reloading gives plain RGB without transparency.
  EXPECT_EQ(back.HeaderChunk().ColorType, 2);
  EXPECT_EQ(back.TransparencyKind(), 0);
  EXPECT_EQ(back.PixelColor(1, 0), clWhite);
}

}  // namespace
