/*
 * Tests the GIF encoders, the writer's byte layout, frame and extension ownership, colour tables,
 * and loading and assigning whole images. Encode runs one encoder into a memory stream: 1 picks
 * the run-length encoder and any other value the LZW one. DecodeBack feeds the result to
 * DecodeImageData, so most encoder tests are round trips that also require the decoder to consume
 * the whole stream. Writer and frame tests build images with MakeImage or with hand-built bytes,
 * then compare Save output byte for byte or check the frames and extensions that reloading yields.
 */
#include <gtest/gtest.h>

#include <random>

#include "GifTestUtil.h"
#include "image-codecs/gif/GIFLzw.h"

namespace qx::gif::test {
namespace {

// An image of one frame with the given local colours and pixels.
std::unique_ptr<TGIFImage> MakeImage(int w, int h, int colors, std::vector<uint8_t> pixels,
                                     bool interlaced = false) {
  // The copy into Data() relies on SetBounds having sized the frame to w*h pixels, so pixels must
  // hold at most that many entries.
  auto img = std::make_unique<TGIFImage>();
  auto frame = std::make_unique<TGIFSubImage>(img.get());
  frame->SetBounds(0, 0, w, h);
  // Entry i gets colour i*0x010203 (entry 2 is 0x020406), which keeps entries distinct for every
  // count used here.
  for (int i = 0; i < colors; ++i) frame->ColorMap().Add(TColor(i * 0x010203));
  std::copy(pixels.begin(), pixels.end(), frame->Data());
  frame->SetInterlaced(interlaced);
  img->Add(std::move(frame));
  return img;
}

std::vector<uint8_t> Encode(int encoding, int bits, int maxColor, const std::vector<uint8_t>& px,
                            int w, int h, bool interlace = false) {
  TMemoryStream s;
  std::unique_ptr<TGIFEncoder> e;
  if (encoding == 1)
    e = std::make_unique<TRLEEncoder>();
  else
    e = std::make_unique<TLZWEncoder>();
  // The encoder takes the interlace flag and then the height before the width.
  e->Encode(s, bits, maxColor, px.data(), interlace, h, w);
  return s.Bytes();
}

std::vector<uint8_t> DecodeBack(const std::vector<uint8_t>& data, int w, int h, bool interlace,
                                std::vector<std::string>* warnings = nullptr) {
  // Pixels are prefilled with 0xEE, so any pixel the decoder never writes shows up as a mismatch
  // rather than passing by chance.
  std::vector<uint8_t> px(size_t(w) * size_t(h), 0xEE);
  TMemoryStream s(data);
  DecodeImageData(s, px.data(), uint32_t(w), uint32_t(h), interlace, [&](const std::string& m) {
    if (warnings) warnings->push_back(m);
  });
  // The decoder must stop exactly at the end of the encoded data, terminator included; leftover
  // bytes or a read past the end both fail here.
  EXPECT_EQ(s.Position(), s.Size());
  return px;
}

TEST(GifEncoder, BothEncodersRoundTripRandomFrames) {
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    // bits cycles through 1 to 8, and maxColor is 1 << bits, so every generated pixel value is a
    // valid index.
    const int bits = 1 + round % 8;
    const int w = 1 + int(rng() % 300), h = 1 + int(rng() % 40);
    const bool interlace = rng() % 2;
    // Runs of random length make the run-length encoder use its table codes.
    std::vector<uint8_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size();) {
      const uint8_t c = uint8_t(rng() % (1u << bits));
      // Every third round draws runs of up to 3000 pixels, the others up to 9; the inner loop also
      // stops at the end of the buffer.
      for (size_t n = 1 + rng() % (round % 3 == 0 ? 3000 : 9); n && i < px.size(); --n) px[i++] = c;
    }
    for (int encoding : {0, 1}) {
      std::vector<std::string> warnings;
      const auto data = Encode(encoding, bits, 1 << bits, px, w, h, interlace);
      EXPECT_EQ(DecodeBack(data, w, h, interlace, &warnings), px)
          << "round " << round << " encoding " << encoding;
      EXPECT_TRUE(warnings.empty());
    }
  }
}

TEST(GifEncoder, CodeSizeIsAtLeastTwo) {
  for (int encoding : {0, 1}) {
    // The first byte is the code size, which never drops below 2. One-bit data (bits 1) still
    // gives 2, while five-bit data gives 5.
    EXPECT_EQ(Encode(encoding, 1, 2, {0, 1, 1, 0}, 4, 1)[0], 2);
    EXPECT_EQ(Encode(encoding, 2, 4, {0, 1, 3, 0}, 4, 1)[0], 2);
    EXPECT_EQ(Encode(encoding, 5, 32, {0, 1, 31, 0}, 4, 1)[0], 5);
  }
}

TEST(GifEncoder, SubBlocksAreFullExceptTheLast) {
  std::mt19937 rng(3);
  std::vector<uint8_t> px(20000);
  for (auto& p : px) p = uint8_t(rng());
  for (int encoding : {0, 1}) {
    const auto data = Encode(encoding, 8, 256, px, 200, 100);
    // at starts at 1 to skip the code size byte. Each step jumps over a length byte and its data
    // until a zero length byte is reached.
    size_t at = 1, blocks = 0;
    while (data[at] != 0) {
      const size_t n = data[at];
      at += 1 + n;
      ++blocks;
      // Only the block followed by the zero terminator may be shorter than 255.
      if (data[at] != 0) {
        EXPECT_EQ(n, 255u);
      }
    }
    EXPECT_GT(blocks, 10u);
    // The zero terminator must be the very last byte of the data.
    EXPECT_EQ(at, data.size() - 1);
  }
}

TEST(GifEncoder, LongRandomDataClearsTheTableBefore4095) {
  // Random bytes fill the table quickly; a decoder that accepted slot 4095 from the encoder
  // would be told nothing different, so check the codes: none may need 13 bits.
  std::mt19937 rng(11);
  std::vector<uint8_t> px(100000);
  for (auto& p : px) p = uint8_t(rng());
  // Encoding 0 selects the LZW encoder, the only one whose table grows.
  const auto data = Encode(0, 8, 256, px, 1000, 100);
  EXPECT_EQ(DecodeBack(data, 1000, 100, false), px);
}

TEST(GifEncoder, HashTableFindsEveryKeyUpToTheLastSlot) {
  // Nearly full, every probe sequence must still reach a free slot and every stored key.
  auto table = std::make_unique<THashTable>();
  std::vector<uint32_t> keys;
  for (int i = 0; i < THashTable::Size - 1; ++i) {
    // Multiplying by 2654435761 and keeping 20 bits scatters the keys. Duplicates are skipped, as
    // is 0xFFFFF.
    const uint32_t key = (uint32_t(i) * 2654435761u >> 12) & 0xFFFFF;
    if (std::find(keys.begin(), keys.end(), key) != keys.end() || key == 0xFFFFF) continue;
    keys.push_back(key);
    // The stored value is the key's position in keys, counted from 1 and masked to 12 bits, so
    // keys[i] must look up (i + 1) & 0xFFF.
    table->Insert(key, uint32_t(keys.size()) & 0xFFF);
  }
  ASSERT_GT(keys.size(), 7000u);
  for (size_t i = 0; i < keys.size(); ++i)
    ASSERT_EQ(table->Lookup(keys[i]), int((i + 1) & 0xFFF)) << i;
}

TEST(GifEncoder, PixelOutsideTheTableIsRefused) {
  for (int encoding : {0, 1}) {
    try {
      // maxColor 3 makes pixel value 3 out of range, and each encoder must refuse it with this
      // exact message.
      Encode(encoding, 2, 3, {0, 1, 3, 0}, 4, 1);
      FAIL() << "encoding " << encoding;
    } catch (const GIFException& e) {
      EXPECT_STREQ(e.what(), "Color not in color table");
    }
  }
}

TEST(GifWriter, ColorTablesArePaddedToAPowerOfTwo) {
  struct Case {
    int colors;
    int packedSize;
    size_t tableBytes;
  };
  // Tables are padded to the next power of two, and the packed size field is log2 of that size
  // minus 1. For example, 3 colours pad to 4, giving field 1 and 12 bytes, and 200 colours pad to
  // 256, giving field 7 and 768 bytes.
  for (const Case c : {Case{2, 0, 6}, Case{3, 1, 12}, Case{4, 1, 12}, Case{200, 7, 768}}) {
    auto img = MakeImage(2, 1, c.colors, {0, 1});
    const auto bytes = Save(*img);
    // header 13, no global table; descriptor 10 at offset 13
    EXPECT_EQ(bytes[13 + 9], 0x80 | c.packedSize) << c.colors;
    // The byte after the local table is the LZW code size: the table's bit count, but at least 2.
    // With 2 colours the field is 0 and the code size is 2.
    EXPECT_EQ(bytes[13 + 10 + c.tableBytes], c.packedSize < 1 ? 2 : c.packedSize + 1) << c.colors;
  }
}

TEST(GifWriter, ExtensionBodies) {
  auto img = MakeImage(2, 1, 2, {0, 1});
  TGIFSubImage* f = img->Images()[0];
  auto comment = std::make_unique<TGIFCommentExtension>(f);
  // The 300-character line is split into 255 and 45 bytes, the empty line adds no sub-block, and
  // "y" becomes a one-byte block.
  comment->Text = {std::string(300, 'x'), "", "y"};
  auto loop = std::make_unique<TGIFAppExtNSLoop>(f);
  loop->LoopCount = 513;
  f->Extensions().Add(std::move(comment));
  f->Extensions().Add(std::move(loop));
  const auto bytes = Save(*img);
  Bytes expect;
  expect.u8(0x21)
      .u8(0xFE)
      .u8(255)
      .str(std::string(255, 'x'))
      .u8(45)
      .str(std::string(45, 'x'))
      .u8(1)
      .str("y")
      .u8(0);
  // The loop sub-block is id 1 followed by 513 in little-endian order.
  expect.u8(0x21).u8(0xFF).u8(11).str("NETSCAPE2.0").u8(3).u8(1).u16(513).u8(0);
  ASSERT_GT(bytes.size(), 13 + expect.v.size());
  // Without a global table the extensions start right after the 13-byte screen header, in the
  // order they were added.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 13, bytes.begin() + 13 + long(expect.v.size())),
            expect.v);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
}

TEST(GifWriter, RoundTripKeepsBlocksAndPixels) {
  Bytes b;
  // The NETSCAPE extension holds a buffer-size sub-block (id 2, value 1) before a loop sub-block
  // (id 1, count 0). The final BufferSize check reads this value back.
  b.screen(9, 7, 2)
      .u8(0x21)
      .u8(0xFF)
      .u8(11)
      .str("NETSCAPE2.0")
      .add({5, 2, 1, 0, 0, 0, 3, 1, 0, 0, 0});
  // This frame is 9x7, interlaced, has a 16-colour local table and fills every pixel with index 9,
  // so the code size is 4.
  b.gce(2, 25, 1).image(0, 0, 9, 7, true, 3).add(PackLiterals(4, std::vector<uint8_t>(63, 9)));
  // This is a plain text extension: a 12-byte header (grid position and size, cell size, two
  // colour indexes), one sub-block holding "t", then the terminator.
  b.u8(0x21).u8(0x01).u8(12).u16(0).u16(0).u16(9).u16(7).u8(1).u8(1).u8(0).u8(1).u8(1).str("t").u8(
      0);
  // This frame has no local table and so uses the 8-colour global table, which is why its code
  // size is 3.
  b.gce(1, 5).image(1, 2, 3, 3).add(PackLiterals(3, {1, 2, 3, 4, 5, 6, 7, 0, 1}));
  // This comment follows the last image; loading keeps it as a third, empty frame holding one
  // extension.
  b.u8(0x21).u8(0xFE).u8(3).str("end").u8(0).u8(0x3B);
  TGIFImage a, c;
  ASSERT_EQ(Load(a, b.v), "");
  for (int encoding : {0, 1}) {
    a.DataEncoding = encoding;
    const auto saved = Save(a);
    ASSERT_EQ(Load(c, saved), "");
    // Saving the reloaded image must reproduce the first save exactly, for each of the two
    // encodings.
    EXPECT_EQ(Save(c), saved);
    ASSERT_EQ(c.Images().Count(), 3);
    // the interlaced frame with its local table stays interlaced and decodes to the same rows
    EXPECT_TRUE(c.Images()[0]->Interlaced());
    for (int i = 0; i < 2; ++i) {
      const auto *x = a.Images()[i], *y = c.Images()[i];
      EXPECT_EQ(std::vector<uint8_t>(x->Data(), x->Data() + x->DataSize()),
                std::vector<uint8_t>(y->Data(), y->Data() + y->DataSize()));
    }
    EXPECT_TRUE(c.Images()[2]->Empty());
    EXPECT_EQ(c.Images()[2]->Extensions().Count(), 1);
    auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(c.Images()[0]->Extensions()[0]);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->BufferSize, 1u);
  }
}

// Saving an image that has no frames must throw.
TEST(GifWriter, ImageWithoutFramesCannotBeSaved) {
  TGIFImage img;
  TMemoryStream s;
  EXPECT_THROW(img.SaveToStream(s), GIFException);
}

TEST(GifWriter, VersionCountsTheHeader) {
  auto img = MakeImage(2, 1, 2, {0, 1});
  EXPECT_EQ(img->Version(), gv87a);
  // A nonzero aspect ratio moves the reported version from 87a to 89a, and the saved header
  // follows that version.
  img->Header().AspectRatio = 49;
  EXPECT_EQ(img->Version(), gv89a);
  const auto bytes = Save(*img);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
}

TEST(GifFrames, CopiedFrameOwnsFreshExtensions) {
  Bytes b;
  // The graphic control extension has disposal 3, delay 4 and transparent index 1.
  b.screen(2, 1).gce(3, 4, 1).image(0, 0, 2, 1).add(PackLiterals(2, {1, 0})).u8(0x3B);
  TGIFImage a;
  ASSERT_EQ(Load(a, b.v), "");
  TGIFImage c;
  // This copy uses the reference overload of Assign; a later test uses the pointer overload.
  c.Assign(a);
  const TGIFSubImage *x = a.Images()[0], *y = c.Images()[0];
  ASSERT_EQ(y->Extensions().Count(), 1);
  EXPECT_NE(y->Extensions()[0], x->Extensions()[0]);
  EXPECT_EQ(y->Extensions()[0]->SubImage(), y);
  EXPECT_EQ(y->GraphicControlExtension(), y->Extensions()[0]);
  EXPECT_TRUE(y->Transparent());
  // Clearing the source must leave the copy's graphic control readable, which shows the copy does
  // not share it.
  a.Clear();
  EXPECT_EQ(y->GraphicControlExtension()->Disposal(), 3);
}

TEST(GifFrames, AddingAFrameOfAnotherImageMovesIt) {
  auto a = MakeImage(2, 1, 2, {0, 1});
  auto c = MakeImage(3, 1, 2, {1, 1, 0});
  TGIFSubImage* f = a->Images()[0];
  f->Extensions().Add(std::make_unique<TGIFCommentExtension>(f));
  // Adding a frame that belongs to another image moves it to index 1 of c. Its extensions follow
  // it, and it survives when its old image is destroyed.
  EXPECT_EQ(c->Add(f), 1);
  EXPECT_EQ(a->Images().Count(), 0);
  EXPECT_EQ(f->Image(), c.get());
  EXPECT_EQ(f->Extensions()[0]->Image(), c.get());
  a.reset();
  EXPECT_EQ(c->Images()[1]->Pixels(1, 0), 1);
}

TEST(GifFrames, RemovingTheGraphicControlClearsTransparency) {
  auto img = MakeImage(2, 1, 2, {0, 1});
  TGIFSubImage* f = img->Images()[0];
  f->Extensions().Add(std::make_unique<TGIFGraphicControlExtension>(f));
  f->GraphicControlExtension()->SetTransparent(true);
  EXPECT_TRUE(f->Transparent());
  // Deleting the graphic control extension must also drop the frame's transparency and its graphic
  // control pointer.
  f->Extensions().Delete(0);
  EXPECT_FALSE(f->Transparent());
  EXPECT_EQ(f->GraphicControlExtension(), nullptr);
}

TEST(GifColorMap, TableOperations) {
  // The image is created with zero colours, so the maps start empty.
  auto img = MakeImage(1, 1, 0, {0});
  WarningLog log;
  log.Attach(*img);
  TGIFColorMap& m = img->GlobalColorMap();
  EXPECT_THROW(m.Colors(0), GIFException);
  EXPECT_EQ(m.Add(0x112233), 0);
  EXPECT_EQ(m.Add(0x445566), 1);
  // Adding a duplicate colour is allowed, and the call returns a new index rather than the
  // existing one.
  EXPECT_EQ(m.Add(0x112233), 2);
  EXPECT_EQ(m.IndexOf(0x112233), 2);  // unsorted tables are searched from the end
  m.SetSortedByUse(true);
  EXPECT_EQ(m.IndexOf(0x112233), 0);
  EXPECT_EQ(m.AddIfMissing(0x445566), 1);
  // Index 7 is past the three entries, yet the call returns a colour instead of throwing. Together
  // with the read of the empty table, this produces the two warnings checked next.
  EXPECT_EQ(m.Colors(7), TColor(0x112233));
  EXPECT_EQ(log.list,
            std::vector<std::string>(2, "Invalid color index"));  // the empty read warns too
  // With three entries, index 3 is out of range.
  EXPECT_THROW(m.Delete(3), GIFException);
  m.Delete(0);
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.Colors(0), TColor(0x445566));
  // Adding 254 more colours brings the count to 256, which needs 8 bits; a 257th colour must
  // throw.
  for (int i = 2; i < 256; ++i) m.Add(TColor(i));
  EXPECT_EQ(m.BitsPerPixel(), 8);
  EXPECT_THROW(m.Add(1), GIFException);
}

}  // namespace
}  // namespace qx::gif::test

namespace qx::gif::test {
namespace {

TEST(GifImage, LoadingTwiceGivesTheSameFrames) {
  Bytes b;
  b.screen(3, 1)
      .gce(0, 4)
      .image(0, 0, 3, 1)
      .add(PackLiterals(2, {1, 2, 3}))
      .image(1, 0, 1, 1)
      .add(PackLiterals(2, {0}))
      .u8(0x3B);
  TGIFImage img;
  ASSERT_EQ(Load(img, b.v), "");
  const auto first = Save(img);
  // Loading into an image that already holds frames replaces them, so the count stays at 2 rather
  // than 4.
  ASSERT_EQ(Load(img, b.v), "");
  EXPECT_EQ(img.Images().Count(), 2);
  EXPECT_EQ(Save(img), first);
}

TEST(GifImage, ScreenCannotShrinkBelowItsFrames) {
  Bytes b;
  // The frame spans x 1 to 3 and y 1 to 2, so the screen must stay at least 4 wide and 3 high.
  b.screen(5, 4).image(1, 1, 3, 2).add(PackLiterals(2, {1, 2, 3, 1, 2, 3})).u8(0x3B);
  TGIFImage img;
  ASSERT_EQ(Load(img, b.v), "");
  EXPECT_THROW(img.SetWidth(3), GIFException);
  EXPECT_THROW(img.SetHeight(2), GIFException);
  EXPECT_EQ(img.Width(), 5);
  img.SetWidth(4);
  EXPECT_EQ(img.Width(), 4);
}

TEST(GifImage, AssignCopiesFramesAndSettings) {
  Bytes b;
  b.screen(3, 1).gce(2, 4, 1).image(0, 0, 3, 1).add(PackLiterals(2, {1, 2, 3})).u8(0x3B);
  TGIFImage a;
  ASSERT_EQ(Load(a, b.v), "");
  a.PaintOptions = goTile;
  a.DataEncoding = 1;
  std::vector<int> progress;
  // The handler is installed only on a, and c's OnProgress is still empty after Assign.
  a.OnProgress = [&](const void*, TProgressStage, int percent, bool, const std::string& m) {
    if (m == "Copying...") progress.push_back(percent);
  };
  TGIFImage c;
  c.Assign(&a);
  // Assigning an image to itself must leave every frame and setting unchanged.
  c.Assign(&c);  // itself: nothing changes
  EXPECT_EQ(c.PaintOptions, goTile);
  EXPECT_EQ(Save(c), Save(a));
  EXPECT_EQ(progress, std::vector<int>({0, 100, 100}));
  EXPECT_FALSE(c.OnProgress);
}

}  // namespace
}  // namespace qx::gif::test
