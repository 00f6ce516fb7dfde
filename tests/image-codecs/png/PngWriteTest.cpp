/*
 * Checks what TPNGObject::SaveToStream writes. The inputs are built with the pngtest helpers and
 * saved, then the result's inflated IDAT bytes, chunk sizes and header bytes are inspected, or the
 * result is loaded again and compared. The tests cover IDAT splitting, the filter chosen per row,
 * deflate level clamping, how 16-bit samples and keys are written, 2-bit grey written at depth 4,
 * and the gamma round trip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PngTestFiles.h"

using namespace qx;

namespace {

using namespace pngtest;

// Each row gets filter byte 0 (none) and then sample(x, y, c) for every pixel and channel, so a
// 10-pixel grey row is 11 bytes.
Bytes Rows(uint32_t width, uint32_t height, int channels,
           uint8_t (*sample)(uint32_t x, uint32_t y, int c)) {
  Bytes raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) raw.push_back(sample(x, y, c));
  }
  return raw;
}

TEST(PngWrite, ImageDataIsSplitIntoChunksOfTheLimit) {
  // Noise does not compress: well over two chunks of deflate output.
  Bytes raw = Rows(300, 300, 3, [](uint32_t x, uint32_t y, int c) {
    uint32_t h = (x * 3 + static_cast<uint32_t>(c)) * 2654435761u + y * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    return static_cast<uint8_t>(h >> 24);
  });
  TPNGObject png;
  Load(png, Png(Ihdr(300, 300, 8, 2), {}, raw));
  // A limit below 65535 is raised to it: 1000 reads back as 65535.
  png.SetIdatLimit(1000);
  EXPECT_EQ(png.IdatLimit(), 65535);
  std::vector<uint32_t> sizes;
  Bytes saved = Save(png);
  IdatData(saved, &sizes);
  ASSERT_GE(sizes.size(), 3u);
  // Every chunk except the last is full, and the last holds the remainder.
  for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 65535u);
  EXPECT_GT(sizes.back(), 0u);
  // A larger limit is kept, so the first chunk holds exactly 100000 bytes.
  png.SetIdatLimit(100000);
  sizes.clear();
  IdatData(Save(png), &sizes);
  EXPECT_EQ(sizes[0], 100000u);
}

// Filter bytes the writer chose, row by row, for a grey 8-bit image.
std::vector<int> ChosenFilters(const Bytes& raw, uint32_t width, uint32_t height,
                               TFilters filters) {
  TPNGObject png;
  Load(png, Png(Ihdr(width, height, 8, 0), {}, raw));
  png.SetRowFilters(filters);
  Bytes data = IdatData(Save(png));
  std::vector<int> chosen;
  // Row y's filter byte sits at y * (width + 1) in the inflated data, because an 8-bit grey row is
  // width bytes plus its filter byte.
  for (uint32_t y = 0; y < height; ++y) chosen.push_back(data[y * (width + 1)]);
  return chosen;
}

TEST(PngWrite, FilterChoice) {
  Bytes constant = Rows(10, 2, 1, [](uint32_t, uint32_t, int) -> uint8_t { return 77; });
  Bytes ramp = Rows(10, 1, 1, [](uint32_t x, uint32_t, int) { return static_cast<uint8_t>(x); });
  // A constant row scores the same under every filter: the first, none, wins.
  EXPECT_EQ(ChosenFilters(constant, 10, 2, 0x1F), (std::vector<int>{0, 0}));
  // A ramp: Sub and Paeth tie on the first row, Sub comes first.
  EXPECT_EQ(ChosenFilters(ramp, 10, 1, 0x1F), (std::vector<int>{1}));
  // With only bits 2 and 3 allowed, the ramp gets filter 3.
  EXPECT_EQ(ChosenFilters(ramp, 10, 1, (1 << 2) | (1 << 3)), (std::vector<int>{3}));
  // A single filter is used without scoring; none at all means no filter.
  EXPECT_EQ(ChosenFilters(constant, 10, 2, 1 << 4), (std::vector<int>{4, 4}));
  EXPECT_EQ(ChosenFilters(constant, 10, 2, 0), (std::vector<int>{0, 0}));
  // Mask 1 allows only filter 0, so even the ramp is written unfiltered.
  EXPECT_EQ(ChosenFilters(ramp, 10, 1, 1), (std::vector<int>{0}));
}

TEST(PngWrite, DeflateLevelIsClamped) {
  TPNGObject png;
  // Levels are clamped to 0..9: 42 becomes 9 and -3 becomes 0.
  png.SetDeflateLevel(42);
  EXPECT_EQ(png.DeflateLevel(), 9);
  png.SetDeflateLevel(-3);
  EXPECT_EQ(png.DeflateLevel(), 0);
  // Three rows of ten bytes each: filter byte 1 (Sub) and nine sample bytes of 1.
  Load(png, Png(Ihdr(3, 3, 8, 2), {}, Bytes(30, 1)));
  TPNGObject again;
  Load(again, Save(png));  // level 0 still writes a complete stream
  EXPECT_EQ(again.PixelColor(2, 2), png.PixelColor(2, 2));
}

TEST(PngWrite, SixteenBitSamplesRepeatTheByte) {
  // Filter byte 0, then the samples 0x1299 and 0xAB01; the expected output keeps only each
  // sample's high byte, written twice.
  Bytes raw = {0, 0x12, 0x99, 0xAB, 0x01};  // grey 16, two pixels
  TPNGObject png;
  Load(png, Png(Ihdr(2, 1, 16, 0), {}, raw));
  // Mask 1 forces filter 0, so the samples appear in IDAT as they are.
  png.SetRowFilters(1);
  Bytes data = IdatData(Save(png));
  EXPECT_EQ(data, (Bytes{0, 0x12, 0x12, 0xAB, 0xAB}));
}

TEST(PngWrite, SixteenBitKeysMatchTheWrittenSamples) {
  TPNGObject png;
  // The key is 0x1234, 0x5678, 0x9ABC and the pixel 0x1230, 0x5670, 0x9AB0. They differ only in
  // their low bytes, and both are written with the high byte repeated, so the saved key still
  // matches the saved pixel.
  Load(png, Png(Ihdr(1, 1, 16, 2), {Chunk("tRNS", {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})},
                {0, 0x12, 0x30, 0x56, 0x70, 0x9A, 0xB0}));
  Bytes saved = Save(png);
  EXPECT_EQ(IdatData(saved),
            (Bytes{1, 0x12, 0x12, 0x56, 0x56, 0x9A, 0x9A}));  // Sub: no pixel to the left
  // std::end of a string literal points past its terminating NUL, hence the -1; the chunk data
  // follows the 4-byte type.
  auto at = std::search(saved.begin(), saved.end(), std::begin("tRNS"), std::end("tRNS") - 1);
  ASSERT_NE(at, saved.end());
  EXPECT_EQ(Bytes(at + 4, at + 10), (Bytes{0x12, 0x12, 0x56, 0x56, 0x9A, 0x9A}));
}

TEST(PngWrite, TwoBitGreyIsWrittenAsFourBitWithItsKey) {
  TPNGObject png;
  // The byte 0x1B holds four 2-bit grey pixels 0, 1, 2, 3, and the key 3 is the top value, hence
  // white.
  Load(png, Png(Ihdr(4, 1, 2, 0), {Chunk("tRNS", {0, 3})}, {0, 0x1B}));
  EXPECT_EQ(png.KeyColor(), clWhite);
  Bytes saved = Save(png);
  // Signature (8 bytes), IHDR length and type (8), then width and height (8); the next byte is the
  // bit depth.
  EXPECT_EQ(saved[8 + 8 + 8], 4);  // bit depth in IHDR
  TPNGObject again;
  Load(again, saved);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(again.PixelColor(x, 0), png.PixelColor(x, 0));
  EXPECT_EQ(again.KeyColor(), clWhite);
  EXPECT_EQ(again.TransparencyKind(), 1);
}

TEST(PngWrite, GammaRoundTripStaysWithinOneStep) {
  Bytes raw = Rows(16, 16, 3, [](uint32_t x, uint32_t y, int c) {
    return static_cast<uint8_t>(x * 16 + y + c * 5);
  });
  TPNGObject png;
  Load(png, Png(Ihdr(16, 16, 8, 2), {Chunk("gAMA", Be32(45455))}, raw));
  TPNGObject again;
  // Saving maps through the inverse gamma and loading applies the gamma again, so rounding may
  // shift red or blue by one step.
  Load(again, Save(png));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      TColor a = png.PixelColor(x, y), b = again.PixelColor(x, y);
      EXPECT_LE(std::abs(ColorRed(a) - ColorRed(b)), 1);
      EXPECT_LE(std::abs(ColorBlue(a) - ColorBlue(b)), 1);
    }
}

}  // namespace
