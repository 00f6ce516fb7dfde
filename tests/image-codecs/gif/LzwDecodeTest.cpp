/*
 * Tests the GIF LZW decoder DecodeImageData on hand-built code streams: literal streams at every
 * code size, codes taken from the table, interlaced row placement, and how decoding stops on
 * short, empty, over-long, invalid or cut-off data. Each case goes through Decode, which fills the
 * frame with a known value first so that untouched pixels show. It also collects warnings as exact
 * strings and records where the stream was left.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "GifTestUtil.h"
#include "image-codecs/gif/GIFLzw.h"

namespace qx::gif::test {
namespace {

struct Decoded {
  std::vector<uint8_t> pixels;
  std::vector<std::string> warnings;
  int64_t endPosition = 0;
};

// The frame is filled with fill before decoding, so any pixel the decoder never writes keeps that
// value. endPosition is read after the call, so it shows how far the decoder consumed the input.
Decoded Decode(const std::vector<uint8_t>& data, uint32_t w, uint32_t h, bool interlaced = false,
               uint8_t fill = 0) {
  Decoded d;
  d.pixels.assign(size_t(w) * h, fill);
  TMemoryStream s(data);
  DecodeImageData(s, d.pixels.data(), w, h, interlaced,
                  [&](const std::string& m) { d.warnings.push_back(m); });
  d.endPosition = s.Position();
  return d;
}

std::vector<uint8_t> Ramp(size_t n, int colors) {
  std::vector<uint8_t> p(n);
  // Spreads values over the whole index range, for example with 4 colours i = 1 gives 7 % 4 = 3
  // and i = 2 gives 14 % 4 = 2.
  for (size_t i = 0; i < n; ++i) p[i] = uint8_t((i * 7 + i / 5) % size_t(colors));
  return p;
}

TEST(LzwDecode, LiteralStreamsOfEveryCodeSize) {
  for (int bits = 1; bits <= 8; ++bits) {
    // 997 pixels in one row.
    const auto pixels = Ramp(997, 1 << bits);
    const Decoded d = Decode(PackLiterals(bits, pixels), 997, 1);
    EXPECT_EQ(d.pixels, pixels) << "code size " << bits;
    EXPECT_TRUE(d.warnings.empty());
  }
}

TEST(LzwDecode, TableCodesIncludingTheNotYetDefinedOne) {
  // 2-bit codes: clear, 1, 6 (= "1 1", the slot being defined), 6, 7 ("1 1 1"... built from 6+1),
  // end. Slot 6 = 1+1, slot 7 = (1 1)+1 = "1 1 1", slot 8 = "1 1 1" + first of next.
  const Decoded d = Decode(PackCodes(2, {4, 1, 6, 7, 5}), 6, 1);
  // Codes 1, 6 and 7 give one, two and three pixels, six in all.
  EXPECT_EQ(d.pixels, std::vector<uint8_t>({1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(d.warnings.empty());
}

TEST(LzwDecode, FirstCodeNeedNotBeAClear) {
  // With 2-bit codes, 4 is the clear code, so 3 and 2 are plain literals and slot 6 becomes "3 2"
  // from them. Code 6 repeats that pair, and 5 ends the stream, giving 3 2 3 2.
  const Decoded d = Decode(PackCodes(2, {3, 2, 6, 5}), 4, 1);
  EXPECT_EQ(d.pixels, std::vector<uint8_t>({3, 2, 3, 2}));
}

TEST(LzwDecode, InterlacedRowsComeInPassOrder) {
  // Row r of the stream holds value r; the frame must get the rows back in their places.
  struct Case {
    uint32_t height;
    std::vector<uint8_t> rowOrder;  // stream row -> frame row
  };
  // The GIF interlace passes take every 8th row from 0, every 8th from 4, every 4th from 2 and
  // every 2nd from 1. For height 10 that is 0 8, then 4, then 2 6, then 1 3 5 7 9.
  const Case cases[] = {{1, {0}},
                        {2, {0, 1}},
                        {3, {0, 2, 1}},
                        {4, {0, 2, 1, 3}},
                        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}}};
  for (const Case& c : cases) {
    std::vector<uint8_t> stream;
    // Three pixels per row, all set to the stream row's number; 4-bit literals hold up to 15,
    // which is enough for 10 rows.
    for (uint32_t r = 0; r < c.height; ++r) stream.insert(stream.end(), 3, uint8_t(r));
    const Decoded d = Decode(PackLiterals(4, stream), 3, c.height, true);
    for (uint32_t i = 0; i < c.height; ++i)
      EXPECT_EQ(d.pixels[size_t(c.rowOrder[i]) * 3], i)
          << "height " << c.height << " stream row " << i;
  }
}

TEST(LzwDecode, ShortDataKeepsTheFillValue) {
  const std::vector<uint8_t> half = {1, 2, 3, 1, 2};
  // Only 5 of the 10 pixels are in the data, so the last five keep the fill value 9.
  const Decoded d = Decode(PackLiterals(2, half), 10, 1, false, 9);
  EXPECT_EQ(d.pixels, std::vector<uint8_t>({1, 2, 3, 1, 2, 9, 9, 9, 9, 9}));
}

TEST(LzwDecode, EmptyFirstSubBlockEndsAtOnce) {
  // A code size byte, then a zero-length sub-block that ends the data at once; 0x2C is the start
  // of the next block.
  const std::vector<uint8_t> data = {2, 0, 0x2C};
  const Decoded d = Decode(data, 4, 2, false, 7);
  EXPECT_EQ(d.pixels, std::vector<uint8_t>(8, 7));
  EXPECT_EQ(d.endPosition, 2);  // the terminator is read, the next block is not
}

TEST(LzwDecode, DataBeyondThePixelsIsSkippedUpToItsTerminator) {
  auto data = PackLiterals(8, Ramp(1000, 256), 50);
  data.push_back(0x3B);
  // 1000 pixels are packed for a 100-pixel frame; the decoder must read past the surplus data,
  // through its terminator, and stop right before the trailing 0x3B.
  const Decoded d = Decode(data, 10, 10);
  EXPECT_EQ(d.endPosition, int64_t(data.size()) - 1);
}

TEST(LzwDecode, EndCodeRightAfterClearEndsDecoding) {
  // Clear followed at once by end (5), so the later literals are never decoded and all three
  // pixels keep the fill value 3.
  const Decoded d = Decode(PackCodes(2, {4, 5, 1, 1}), 3, 1, false, 3);
  EXPECT_EQ(d.pixels, std::vector<uint8_t>({3, 3, 3}));
}

TEST(LzwDecode, InvalidCodesEndWithTheUnderRunWarning) {
  struct Case {
    const char* what;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"code beyond the next slot", {4, 1, 7, 1}},
      {"table code right after a clear", {4, 1, 4, 6, 1}},
  };
  for (const Case& c : cases) {
    const Decoded d = Decode(PackCodes(2, c.codes), 4, 1, false, 3);
    // The literal before the bad code is kept, and pixels after it keep the fill value.
    EXPECT_EQ(d.pixels[0], 1) << c.what;
    EXPECT_EQ(d.pixels[3], 3) << c.what;
    ASSERT_EQ(d.warnings.size(), 1u) << c.what;
    EXPECT_EQ(d.warnings[0], "Decoder bit buffer under-run") << c.what;
  }
}

TEST(LzwDecode, IncompleteLastCodeWarnsUnderRun) {
  // 9-bit codes: a clear, then only 7 bits of the next code before the terminator.
  auto data = PackCodes(8, {256, 65});
  ASSERT_EQ(data.size(), 6u);
  // Keeps the code size byte and a single 2-byte sub-block (16 bits = a 9-bit clear plus 7 bits),
  // then a zero terminator.
  data = {8, 2, data[2], data[3], 0};
  const Decoded d = Decode(data, 4, 1, false, 9);
  EXPECT_EQ(d.pixels, std::vector<uint8_t>(4, 9));
  ASSERT_EQ(d.warnings.size(), 1u);
  EXPECT_EQ(d.warnings[0], "Decoder bit buffer under-run");
}

TEST(LzwDecode, CodeSizeAbove11IsInvalidData) {
  // Code size 12 would put the clear code at 4096, past the 4096-entry table.
  const std::vector<uint8_t> data = {12, 1, 0, 0};
  std::vector<uint8_t> px(4);
  TMemoryStream s(data);
  EXPECT_THROW(DecodeImageData(s, px.data(), 4, 1, false, [](const std::string&) {}), GIFException);
  // 11 is the widest that fits the tables.
  const Decoded d = Decode(PackLiterals(11, {5, 200, 255}), 3, 1);
  EXPECT_EQ(d.pixels, std::vector<uint8_t>({5, 200, 255}));
}

TEST(LzwDecode, SubBlockLongerThanTheStreamWarnsPrematureEnd) {
  auto data = PackLiterals(8, Ramp(100, 256));
  // Cutting the packed data in half leaves a sub-block whose length byte promises more bytes than
  // remain.
  data.resize(data.size() / 2);
  const Decoded d = Decode(data, 100, 1);
  ASSERT_FALSE(d.warnings.empty());
  EXPECT_EQ(d.warnings[0], "Premature end of data");
}

}  // namespace
}  // namespace qx::gif::test
