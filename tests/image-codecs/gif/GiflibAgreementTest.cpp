#include <gtest/gtest.h>

#include "GiflibReference.h"
#include "GifTestUtil.h"

namespace qx::gif::test {
namespace {

TEST(GiflibAgreement, OurReaderSeesWhatTheReferenceSees) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 400; ++round) {
    const int bits = 1 + round % 8;
    const RefGif source = RandomGif(rng, bits);
    const std::vector<uint8_t> file = ReferenceEncode(source);
    RefGif reference;
    ASSERT_TRUE(ReferenceDecode(file, reference)) << "round " << round;
    ASSERT_EQ(reference, source) << "round " << round << " (the reference disagrees with itself)\n" << Summary(reference, source);
    TGIFImage image;
    WarningLog log;
    log.Attach(image);
    ASSERT_EQ(Load(image, file), "") << "round " << round;
    EXPECT_TRUE(log.list.empty()) << "round " << round << ": " << log.list[0];
    const RefGif ours = Describe(image);
    EXPECT_EQ(ours, reference) << "round " << round << "\n" << Summary(ours, reference);
    // The first frame at the screen's size: the frame's colours at its offset, black elsewhere.
    TBitmap first;
    image.AssignTo(first);
    const RefFrame& f = reference.frames[0];
    const std::vector<uint8_t>& map = f.localMap.empty() ? reference.globalMap : f.localMap;
    int wrong = 0;
    for (int y = 0; y < reference.height; ++y)
      for (int x = 0; x < reference.width; ++x) {
        TColor expected = clBlack;
        if (x >= f.left && x < f.left + f.width && y >= f.top && y < f.top + f.height) {
          const size_t i = f.pixels[size_t(y - f.top) * size_t(f.width) + size_t(x - f.left)];
          expected = RGBToColor(map[3 * i], map[3 * i + 1], map[3 * i + 2]);
        }
        wrong += first.Pixel(x, y) != expected;
      }
    EXPECT_EQ(wrong, 0) << "round " << round;
  }
}

TEST(GiflibAgreement, EveryFileWeWriteDecodesAlikeInTheReference) {
  std::mt19937 rng(77);
  for (int round = 0; round < 400; ++round) {
    const int bits = 1 + round % 8;
    TGIFImage image;
    ASSERT_EQ(Load(image, ReferenceEncode(RandomGif(rng, bits))), "");
    const RefGif expected = Describe(image);
    for (int encoding : {0, 1}) {
      image.DataEncoding = encoding;
      const std::vector<uint8_t> written = Save(image);
      RefGif reference;
      int error = 0;
      ASSERT_TRUE(ReferenceDecode(written, reference, &error)) << "round " << round << " error " << error;
      EXPECT_EQ(reference, expected) << "round " << round << " encoding " << encoding << "\n"
                                     << Summary(reference, expected);
    }
  }
}

}  // namespace
}  // namespace qx::gif::test
