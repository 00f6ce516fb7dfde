#include <gtest/gtest.h>

#include <filesystem>

#include "PngTestFiles.h"

using namespace qx;

namespace {

using namespace pngtest;
namespace fs = std::filesystem;

Bytes CorpusFile(const std::string& name) {
  return ReadWholeFile(
      (fs::path(QX_TEST_SOURCE_DIR) / "tests/image-codecs/png/data" / name).string());
}

// 2-bit grey levels 0..3 in one row, filter byte first.
const Bytes kTwoBitRow = {0, 0x1B};  // 00 01 10 11

TEST(PngDecode, TwoBitGreyKeepsWhiteWhite) {
  for (uint8_t interlace : {0, 1}) {
    SCOPED_TRACE(interlace);
    // Adam7 puts a 4 x 1 image's pixel 0 in pass 1, pixel 2 in pass 4, pixels 1 and 3 in pass 6.
    Bytes raw = interlace ? Bytes{0, 0x00, 0, 0x80, 0, 0x70} : kTwoBitRow;
    TPNGObject png;
    Load(png, Png(Ihdr(4, 1, 2, 0, interlace), {}, raw));
    const TBitmap& storage = png.HeaderChunk().ImageData;
    EXPECT_EQ(storage.BitsPerPixel(), 4);
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(storage.PixelIndex(v, 0), 5 * v);
      EXPECT_EQ(png.PixelColor(v, 0), RGBToColor(85 * v, 85 * v, 85 * v));
    }
  }
}

TEST(PngDecode, OnePixelInterlacedUsesTheFirstPassOnly) {
  TPNGObject png;
  Load(png, Png(Ihdr(1, 1, 8, 2, 1), {}, {0, 10, 20, 30}));
  EXPECT_EQ(png.PixelColor(0, 0), RGBToColor(10, 20, 30));
}

TEST(PngDecode, SixteenBitSamplesKeepTheirHighByteThroughGamma) {
  Bytes raw = {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
  TPNGObject png;
  Load(png, Png(Ihdr(1, 1, 16, 2), {Chunk("gAMA", Be32(100000))}, raw));
  EXPECT_EQ(png.PixelColor(0, 0),
            RGBToColor(png.GammaLut[0x12], png.GammaLut[0x56], png.GammaLut[0x9A]));
}

// The same image data split in three, in 1-byte pieces and with empty chunks decodes alike.
TEST(PngDecode, ImageDataSplitAnywhereDecodesTheSame) {
  Bytes raw;
  for (int y = 0; y < 9; ++y) {
    raw.push_back(static_cast<uint8_t>(y % 5));
    for (int x = 0; x < 11 * 3; ++x) raw.push_back(static_cast<uint8_t>(x * 7 + y * 3));
  }
  Bytes z = Deflate(raw);
  Bytes head = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  head = Join({head, Ihdr(11, 9, 8, 2)});
  Bytes one = Join({head, Chunk("IDAT", z), Chunk("IEND", {})});
  size_t third = z.size() / 3;
  Bytes three = Join({head, Chunk("IDAT", Bytes(z.begin(), z.begin() + third)), Chunk("IDAT", {}),
                      Chunk("IDAT", Bytes(z.begin() + third, z.begin() + 2 * third)),
                      Chunk("IDAT", Bytes(z.begin() + 2 * third, z.end())), Chunk("IDAT", {}),
                      Chunk("IEND", {})});
  Bytes bytes = head;
  for (uint8_t b : z) bytes = Join({bytes, Chunk("IDAT", {b})});
  bytes = Join({bytes, Chunk("IEND", {})});
  TPNGObject a, b, c;
  Load(a, one);
  Load(b, three);
  Load(c, bytes);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 11; ++x) {
      ASSERT_EQ(b.PixelColor(x, y), a.PixelColor(x, y));
      ASSERT_EQ(c.PixelColor(x, y), a.PixelColor(x, y));
    }
}

TEST(PngDecode, OtherChunksBetweenImageDataFailOnlyWhenDataIsStillNeeded) {
  Bytes raw = {0, 1, 2, 0, 3, 4};
  Bytes z = Deflate(raw);
  Bytes head = Join({{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, Ihdr(2, 2, 8, 0)});
  Bytes text = Chunk("tEXt", {'a', 0, 'b'});
  Bytes split = Join({head, Chunk("IDAT", Bytes(z.begin(), z.begin() + 4)), text,
                      Chunk("IDAT", Bytes(z.begin() + 4, z.end())), Chunk("IEND", {})});
  TPNGObject png;
  EXPECT_THROW(Load(png, split), EPNGMissingMultipleIDAT);
  Bytes after = Join({head, Chunk("IDAT", z), text, Chunk("IDAT", {1, 2, 3}), Chunk("IEND", {})});
  Load(png, after);  // the second run of image data is not needed and skipped
  EXPECT_EQ(png.PixelColor(1, 1), RGBToColor(4, 4, 4));
}

TEST(PngDecode, ShortOrOverlongDataNeitherHangsNorFails) {
  // The zlib stream ends after the first row: the rest stays zero.
  TPNGObject png;
  Load(png, Png(Ihdr(2, 3, 8, 0), {}, {0, 200, 201}));
  EXPECT_EQ(png.PixelColor(1, 0), RGBToColor(201, 201, 201));
  EXPECT_EQ(png.PixelColor(1, 2), 0u);
  // A bomb: 64 MiB of zeros behind a 1 x 1 image. Decoding takes what it needs; the rest of the
  // chunk only passes through the CRC.
  Bytes bomb(64u << 20, 0);
  Load(png, Png(Ihdr(1, 1, 8, 0), {}, bomb));
  EXPECT_EQ(png.Width(), 1);
}

// Every prefix of a valid file fails with an error of the codec; no prefix crashes or hangs.
TEST(PngHostile, EveryTruncationFailsCleanly) {
  for (const char* name : {"generated/c3d02_17x13_s_zeros_gama.png",
                           "generated/c6d16_7x40_i_bytes_trns.png", "pngsuite/basn0g04.png"}) {
    Bytes file = CorpusFile(name);
    for (size_t n = 0; n < file.size(); ++n) {
      TPNGObject png;
      Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(Load(png, cut), EPngError) << name << " cut at " << n;
    }
  }
}

// Image data chunks after the image is complete are skipped unread, so a file with one IDAT.
TEST(PngHostile, EveryDamagedCrcIsFound) {
  Bytes file = CorpusFile("generated/c6d16_7x40_s_one_trns.png");
  file = Join({Bytes(file.begin(), file.end() - 12), Chunk("tEXt", {'a', 0, 'b'}),
               Chunk("zTXt", {'a', 0, 0, 0x78}), Chunk("IEND", {})});
  size_t at = 8;
  int chunks = 0;
  while (at + 12 <= file.size()) {
    uint32_t n =
        (uint32_t{file[at]} << 24) | (file[at + 1] << 16) | (file[at + 2] << 8) | file[at + 3];
    Bytes bad = file;
    bad[at + 8 + n] ^= 0x40;
    TPNGObject png;
    EXPECT_THROW(Load(png, bad), EPngInvalidCRC) << "chunk at " << at;
    at += 12 + n;
    ++chunks;
  }
  EXPECT_EQ(chunks, 5);
}

TEST(PngHostile, UnknownFilterBytesLeaveRowsAsRead) {
  TPNGObject png;
  Load(png, Png(Ihdr(2, 1, 8, 0), {}, {9, 50, 60}));
  EXPECT_EQ(png.PixelColor(1, 0), RGBToColor(60, 60, 60));
}

}  // namespace

namespace {

// Every corpus file loads and survives being written and read again, in both layouts: in the
// 32-bit program as well as natively (the comparison with libpng runs natively only).
TEST(PngCorpusRoundTrip, EveryFileLoadsAndRoundTrips) {
  int files = 0;
  for (const char* dir : {"pngsuite", "generated"})
    for (const auto& e : fs::directory_iterator(fs::path(QX_TEST_SOURCE_DIR) /
                                                "tests/image-codecs/png/data" / dir)) {
      if (e.path().extension() != ".png") continue;
      SCOPED_TRACE(e.path().filename().string());
      ++files;
      TPNGObject png;
      png.LoadFromFile(e.path().string());
      for (uint8_t interlace : {0, 1}) {
        png.InterlaceKind = interlace;
        TPNGObject again;
        Load(again, Save(png));
        ASSERT_EQ(again.Width(), png.Width());
        const TBitmap& a = png.HeaderChunk().ImageData;
        const TBitmap& b = again.HeaderChunk().ImageData;
        bool gamma = png.ChunkList.ItemFromClass<TChunkgAMA>() != nullptr;
        for (int y = 0; y < png.Height(); ++y)
          for (int x = 0; x < png.Width(); ++x) {
            if (!gamma) {
              ASSERT_EQ(b.Pixel(x, y), a.Pixel(x, y)) << x << "," << y;
            }
            if (a.HasAlpha()) {
              ASSERT_EQ(b.AlphaLine(y)[x], a.AlphaLine(y)[x]);
            }
          }
      }
    }
  EXPECT_GT(files, 150);
}

}  // namespace
