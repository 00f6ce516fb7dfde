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
