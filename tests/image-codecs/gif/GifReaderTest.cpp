/*
 * Feeds hand-built GIF byte streams through Load and checks what the reader makes of them: screen
 * and frame geometry, colour tables, graphic control, application, comment and text extensions,
 * and LZW pixel data. Faults are told apart by outcome. A thrown GIFException's message comes back
 * from Load, while a recoverable problem leaves Load returning an empty string and shows only in
 * the WarningLog attached to the image. Streams are built with Bytes and PackLiterals or
 * PackCodes, so every expected pixel index is exactly the literal handed to the packer.
 */
#include <gtest/gtest.h>

#include "GifTestUtil.h"

namespace qx::gif::test {
namespace {

// A 4 x 2 frame of a 4-colour screen, optionally with extensions in front.
Bytes OneFrame(const std::vector<uint8_t>& extensions = {}) {
  Bytes b;
  // Eight literal pixels fill the 4 x 2 frame exactly; no trailer is written, so callers append
  // 0x3B or further blocks themselves.
  b.screen(4, 2).add(extensions).image(0, 0, 4, 2).add(PackLiterals(2, {0, 1, 2, 3, 3, 2, 1, 0}));
  return b;
}

TEST(GifReader, ReadsScreenFrameAndTables) {
  Bytes b;
  // Size code 2 gives an 8-entry global table. The frame's local size code 0 gives 2 entries,
  // whose colour 1 comes out as (0, 1, 7) from the image helper's formula. The graphic control
  // sets disposal 2, delay 7 and transparent index 3.
  b.screen(5, 3, 2)
      .gce(2, 7, 3)
      .image(1, 1, 4, 2, false, 0)
      .add(PackLiterals(2, {0, 1, 1, 0, 1, 1, 0, 0}))
      .u8(0x3B);
  TGIFImage img;
  WarningLog log;
  log.Attach(img);
  ASSERT_EQ(Load(img, b.v), "");
  EXPECT_TRUE(log.list.empty());
  EXPECT_EQ(img.Width(), 5);
  EXPECT_EQ(img.Height(), 3);
  EXPECT_EQ(img.GlobalColorMap().Count(), 8);
  ASSERT_EQ(img.Images().Count(), 1);
  const TGIFSubImage& f = *img.Images()[0];
  EXPECT_EQ(f.Left(), 1);
  EXPECT_EQ(f.Top(), 1);
  EXPECT_EQ(f.ColorMap().Count(), 2);
  EXPECT_EQ(f.ColorMap().Colors(1), ColorOf({0, 1, 7}));
  EXPECT_EQ(std::vector<uint8_t>(f.Data(), f.Data() + f.DataSize()),
            std::vector<uint8_t>({0, 1, 1, 0, 1, 1, 0, 0}));
  ASSERT_NE(f.GraphicControlExtension(), nullptr);
  EXPECT_EQ(f.GraphicControlExtension()->Disposal(), 2);
  EXPECT_EQ(f.GraphicControlExtension()->Delay(), 7);
  EXPECT_TRUE(f.Transparent());
  EXPECT_EQ(f.GraphicControlExtension()->TransparentColorIndex(), 3);
}

TEST(GifReader, SignatureMayFollowFourBytesOfAnything) {
  struct Case {
    int junk;
    const char* signature;
    const char* error;
  };
  // Only offsets 0 and 4 are tried, so 3 or 5 leading bytes fail. Letter case and the three
  // version characters are not checked, but the three signature letters are.
  const Case cases[] = {{0, "GIF89a", ""},
                        {0, "gif87a", ""},
                        {0, "GIF12x", ""},
                        {4, "GIF89a", ""},
                        {3, "GIF89a", "Invalid GIF signature"},
                        {5, "GIF89a", "Invalid GIF signature"},
                        {0, "GIX89a", "Invalid GIF signature"}};
  for (const Case& c : cases) {
    Bytes b;
    for (int i = 0; i < c.junk; ++i) b.u8(0x47);
    b.add(OneFrame().v);
    // The filler and frame are written first, then the six signature bytes are overwritten at
    // offset junk, so cases differ only in what precedes and spells the signature.
    std::copy(c.signature, c.signature + 6, b.v.begin() + c.junk);
    TGIFImage img;
    EXPECT_EQ(Load(img, b.v), c.error) << c.junk << " " << c.signature;
  }
}

TEST(GifReader, FillBytesAndAMissingTrailerAreAccepted) {
  Bytes b = OneFrame();
  // Two zero bytes between frames are skipped without a warning, and reaching the end of data with
  // no 0x3B trailer still keeps both frames.
  b.u8(0).u8(0).image(0, 0, 4, 2).add(PackLiterals(2, {3, 3, 3, 3, 3, 3, 3, 3}));
  TGIFImage img;
  WarningLog log;
  log.Attach(img);
  ASSERT_EQ(Load(img, b.v), "");
  EXPECT_TRUE(log.list.empty());
  EXPECT_EQ(img.Images().Count(), 2);
}

TEST(GifReader, StrayByteStopsTheFramesWithWarnings) {
  Bytes b = OneFrame();
  // After the zero, the unknown 0x99 ends frame reading: the valid image that follows is dropped,
  // and the two warnings arrive in this order.
  b.u8(0).u8(0x99).image(0, 0, 4, 2).add(PackLiterals(2, {3, 3, 3, 3, 3, 3, 3, 3})).u8(0x3B);
  TGIFImage img;
  WarningLog log;
  log.Attach(img);
  ASSERT_EQ(Load(img, b.v), "");
  EXPECT_EQ(img.Images().Count(), 1);
  EXPECT_EQ(log.list,
            std::vector<std::string>({"Unknown GIF block type", "Invalid Image trailer"}));
}

TEST(GifReader, ZeroSizedFrameTakesTheScreenSize) {
  Bytes b;
  // Width 0 makes the frame fall back to the full 3 x 2 screen, so the height of 5 is dropped as
  // well and six pixels fill it.
  b.screen(3, 2).image(0, 0, 0, 5).add(PackLiterals(2, {1, 2, 3, 1, 2, 3})).u8(0x3B);
  TGIFImage img;
  WarningLog log;
  log.Attach(img);
  ASSERT_EQ(Load(img, b.v), "");
  EXPECT_EQ(img.Images()[0]->Width(), 3);
  EXPECT_EQ(img.Images()[0]->Height(), 2);
  EXPECT_EQ(log.list, std::vector<std::string>({"Image exceeds Logical Screen size"}));
}

TEST(GifReader, FrameBeyondTheScreenWidensIt) {
  Bytes b;
  // Left 65000 plus width 1000 is 66000, past the 16-bit range, so the screen width stops at
  // 65535; top 1 plus height 2 raises the height from 2 to 3. The log has exactly these three
  // entries, so one pixel of data for a 1000 x 2 frame adds no warning.
  b.screen(4, 2).image(65000, 1, 1000, 2).add(PackLiterals(2, {1})).u8(0x3B);
  TGIFImage img;
  WarningLog log;
  log.Attach(img);
  ASSERT_EQ(Load(img, b.v), "");
  EXPECT_EQ(img.Width(), 65535);
  EXPECT_EQ(img.Height(), 3);
  EXPECT_EQ(log.list, std::vector<std::string>({"Image width too small for contained frames",
                                                "Image height too small for contained frames",
                                                "Image exceeds Logical Screen size"}));
}

TEST(GifReader, ApplicationExtensions) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    const char* error;
    const char* cls;
    int loops;
  };
  // Writes introducer, 0xFF label, the declared identifier size, the identifier text, then the raw
  // sub-blocks passed as body.
  auto app = [](int size, const std::string& ident, std::vector<uint8_t> body) {
    Bytes b;
    b.u8(0x21).u8(0xFF).u8(size).str(ident).add(body);
    return b.v;
  };
  // A loop sub-block is {3, id, count low, count high} followed by the 0 terminator; id 2 carries
  // a 4-byte buffer size that is passed over before the loop sub-block. A 2-byte loop sub-block is
  // a hard error, an unknown identifier of 11 or 10 bytes is kept as raw data, and size 9 is
  // refused.
  const Case cases[] = {
      {"netscape loop", app(11, "NETSCAPE2.0", {3, 1, 5, 0, 0}), "", "TGIFAppExtNSLoop", 5},
      {"animexts loop", app(11, "ANIMEXTS1.0", {3, 1, 2, 0, 0}), "", "TGIFAppExtNSLoop", 2},
      {"id 9 counts as 1", app(11, "NETSCAPE2.0", {3, 9, 4, 0, 0}), "", "TGIFAppExtNSLoop", 4},
      {"buffer size and loops", app(11, "NETSCAPE2.0", {5, 2, 1, 2, 3, 4, 3, 1, 7, 0, 0}), "",
       "TGIFAppExtNSLoop", 7},
      {"loop block too short", app(11, "NETSCAPE2.0", {2, 1, 5, 0}), "Invalid GIF data", "", 0},
      {"unregistered", app(11, "XMP DataXMP", {2, 'a', 'b', 1, 'c', 0}), "",
       "TGIFUnknownAppExtension", 0},
      {"size 10", app(10, "ABCDEFGHIJ", {1, 'x', 0}), "", "TGIFUnknownAppExtension", 0},
      {"size 9", app(9, "ABCDEFGHI", {0}), "Unsupported Application Extension block size", "", 0},
  };
  for (const Case& c : cases) {
    TGIFImage img;
    ASSERT_EQ(Load(img, OneFrame(c.block).u8(0x3B).v), c.error) << c.what;
    // Error cases end at the message; only an empty expected error goes on to check the single
    // frame and its one extension.
    if (*c.error) continue;
    ASSERT_EQ(img.Images().Count(), 1) << c.what;
    const auto& exts = img.Images()[0]->Extensions();
    ASSERT_EQ(exts.Count(), 1) << c.what;
    EXPECT_STREQ(exts[0]->Class().Name, c.cls) << c.what;
    if (auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(exts[0])) {
      EXPECT_EQ(loop->LoopCount, c.loops) << c.what;
    }
  }
  TGIFImage img;
  // Each data sub-block of an unregistered extension is kept on its own, so {2, x, y} and {1, z}
  // give two blocks.
  ASSERT_EQ(Load(img, OneFrame(app(10, "ABCDEFGHIJ", {2, 'x', 'y', 1, 'z', 0})).u8(0x3B).v), "");
  auto* unknown = dynamic_cast<TGIFUnknownAppExtension*>(img.Images()[0]->Extensions()[0]);
  ASSERT_NE(unknown, nullptr);
  ASSERT_EQ(unknown->Blocks.size(), 2u);
  EXPECT_EQ(unknown->Blocks[1].Data, std::vector<uint8_t>({'z'}));
}

TEST(GifReader, ExtensionFaults) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    const char* error;
    const char* warning;
  };
  // Only the screen precedes each block and no frame follows, so the result rests wholly on the
  // extension: a graphic control cut short still loads with a warning, while a comment cut inside
  // a sub-block throws.
  const Case cases[] = {
      {"unknown label", {0x21, 0x22, 1, 0, 0}, "Unknown extension type", ""},
      {"graphic control cut short", {0x21, 0xF9, 4, 0}, "", "Premature end of data"},
      {"comment cut inside a sub-block", {0x21, 0xFE, 5, 'a'}, "Premature end of data", ""},
  };
  for (const Case& c : cases) {
    Bytes b;
    b.screen(4, 2).add(c.block);
    TGIFImage img;
    WarningLog log;
    log.Attach(img);
    EXPECT_EQ(Load(img, b.v), c.error) << c.what;
    if (*c.warning) {
      EXPECT_TRUE(log.Has(c.warning)) << c.what;
    }
  }
}

TEST(GifReader, TextAndCommentBlocksBecomeLines) {
  Bytes ext;
  // Each comment sub-block becomes its own line: 3 bytes then 2 bytes give the two strings abc and
  // de.
  ext.u8(0x21).u8(0xFE).u8(3).str("abc").u8(2).str("de").u8(0);
  // Plain text header of 12 bytes: grid at left 1, top 2, size 30 x 40, cells 8 x 9, foreground 1,
  // background 0; then one text sub-block and the terminator.
  ext.u8(0x21)
      .u8(0x01)
      .u8(12)
      .u16(1)
      .u16(2)
      .u16(30)
      .u16(40)
      .u8(8)
      .u8(9)
      .u8(1)
      .u8(0)
      .u8(2)
      .str("hi")
      .u8(0);
  TGIFImage img;
  ASSERT_EQ(Load(img, OneFrame(ext.v).u8(0x3B).v), "");
  const auto& exts = img.Images()[0]->Extensions();
  ASSERT_EQ(exts.Count(), 2);
  EXPECT_EQ(dynamic_cast<TGIFCommentExtension*>(exts[0])->Text,
            std::vector<std::string>({"abc", "de"}));
  auto* text = dynamic_cast<TGIFTextExtension*>(exts[1]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, std::vector<std::string>({"hi"}));
  EXPECT_EQ(text->Block[5], 30);
}

TEST(GifReader, TooMuchOrTooLittleDataKeepsLaterFrames) {
  // First frame: data for 100 pixels into 8; second: data for 2 pixels into 8, no end code.
  Bytes b;
  b.screen(4, 2).image(0, 0, 4, 2).add(PackLiterals(2, std::vector<uint8_t>(100, 1)));
  // Codes clear, 2, 2 decode to just two pixels, and the data stops without an end code.
  b.image(0, 0, 4, 2).add(PackCodes(2, {4, 2, 2}));
  b.image(0, 0, 4, 2).add(PackLiterals(2, std::vector<uint8_t>(8, 3))).u8(0x3B);
  TGIFImage img;
  ASSERT_EQ(Load(img, b.v), "");
  ASSERT_EQ(img.Images().Count(), 3);
  EXPECT_EQ(img.Images()[2]->Pixels(3, 1), 3);
  // The short frame's undecoded pixels read as index 0; it has no transparent index to fill them
  // with.
  EXPECT_EQ(img.Images()[1]->Pixels(3, 1), 0);
}

TEST(GifReader, HugeSizesAreRefused) {
  struct Case {
    int w, h, frames;
  };
  // The second case is one column wider than 16384 x 16384; the third keeps that size but has five
  // frames. Each frame carries only the code size 2 and an empty sub-block.
  for (const Case c : {Case{65535, 65535, 1}, Case{16385, 16384, 1}, Case{16384, 16384, 5}}) {
    Bytes b;
    b.screen(c.w, c.h);
    for (int i = 0; i < c.frames; ++i) b.image(0, 0, c.w, c.h).add({2, 0});
    TGIFImage img;
    EXPECT_EQ(Load(img, b.v), "Invalid image dimensions") << c.w << "x" << c.h << " x" << c.frames;
  }
}

TEST(GifReader, DescriptorIsReadOnlyAfterItsSeparator) {
  // An extension list ended by a byte that is no separator leaves the frame without image.
  Bytes b;
  // 0x77 stands where the image separator belongs. The bytes after it look like a 60000 x 60000
  // descriptor but are never read as one, so no size error arises and the frame stays empty.
  b.screen(4, 2).gce(0, 5).u8(0x77).u16(0).u16(0).u16(60000).u16(60000).u8(0).u8(0x3B);
  TGIFImage img;
  WarningLog log;
  log.Attach(img);
  ASSERT_EQ(Load(img, b.v), "");
  ASSERT_EQ(img.Images().Count(), 1);
  EXPECT_TRUE(img.Images()[0]->Empty());
  EXPECT_TRUE(log.Has("Invalid extension introducer"));
}

TEST(GifReader, TransparentFrameFillsMissingPixelsWithItsIndex) {
  Bytes b;
  // Transparent index 2 with a single decoded pixel: the other three pixels take index 2 instead
  // of 0.
  b.screen(4, 1).gce(0, 0, 2).image(0, 0, 4, 1).add(PackLiterals(2, {1})).u8(0x3B);
  TGIFImage img;
  ASSERT_EQ(Load(img, b.v), "");
  const auto* f = img.Images()[0];
  EXPECT_EQ(std::vector<uint8_t>(f->Data(), f->Data() + 4), std::vector<uint8_t>({1, 2, 2, 2}));
}

TEST(GifReader, EveryTruncationLoadsOrFailsCleanly) {
  Bytes b;
  // An interlaced first frame with 16-colour global and 8-entry local tables, a loop extension, a
  // comment and an offset second frame, so the cuts fall inside every kind of block.
  b.screen(7, 5, 3).u8(0x21).u8(0xFF).u8(11).str("NETSCAPE2.0").add({3, 1, 0, 0, 0});
  b.gce(1, 10, 4).image(0, 0, 7, 5, true, 2).add(PackLiterals(3, std::vector<uint8_t>(35, 5)));
  b.u8(0x21)
      .u8(0xFE)
      .u8(2)
      .str("ok")
      .u8(0)
      .image(2, 1, 3, 3)
      .add(PackLiterals(3, std::vector<uint8_t>(9, 6)))
      .u8(0x3B);
  // Cuts the stream at every length from 0 to full and ignores Load's result. Each frame that is
  // kept must be empty or hold exactly width x height indices.
  for (size_t n = 0; n <= b.v.size(); ++n) {
    TGIFImage img;
    Load(img, std::vector<uint8_t>(b.v.begin(), b.v.begin() + long(n)));
    for (int i = 0; i < img.Images().Count(); ++i) {
      const auto* f = img.Images()[i];
      EXPECT_TRUE(f->Empty() || f->DataSize() == size_t(f->Width()) * size_t(f->Height()));
    }
  }
}

}  // namespace
}  // namespace qx::gif::test
