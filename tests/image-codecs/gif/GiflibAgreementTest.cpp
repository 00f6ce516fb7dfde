/*
 * Checks the reader and writer against giflib, and the writer also against gifsicle. Random
 * descriptions from RandomGif are written by giflib, loaded here and described, and the
 * description must equal giflib's own decode. Frames this code saves, in each encoding, must
 * decode in giflib to the same description. Gifsicle re-encodes the saved files, and each of its
 * frames must show the same colours as the original.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "GifTestUtil.h"
#include "GiflibReference.h"

namespace qx::gif::test {
namespace {

TEST(GiflibAgreement, OurReaderSeesWhatTheReferenceSees) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 400; ++round) {
    const int bits = 1 + round % 8;
    const RefGif source = RandomGif(rng, bits);
    const std::vector<uint8_t> file = ReferenceEncode(source);
    RefGif reference;
    // giflib must first read back its own output unchanged, so a later mismatch points at this
    // reader rather than at the generator or giflib.
    ASSERT_TRUE(ReferenceDecode(file, reference)) << "round " << round;
    ASSERT_EQ(reference, source) << "round " << round << " (the reference disagrees with itself)\n"
                                 << Summary(reference, source);
    TGIFImage image;
    WarningLog log;
    log.Attach(image);
    ASSERT_EQ(Load(image, file), "") << "round " << round;
    // The failure message, which includes the first warning, is built only when the expectation
    // fails, that is, when the list is not empty.
    EXPECT_TRUE(log.list.empty()) << "round " << round << ": " << log.list[0];
    const RefGif ours = Describe(image);
    EXPECT_EQ(ours, reference) << "round " << round << "\n" << Summary(ours, reference);
    // The first frame at the screen's size: the frame's colours at its offset, black elsewhere.
    TBitmap first;
    // AssignTo draws the first frame on a bitmap the size of the screen.
    image.AssignTo(first);
    const RefFrame& f = reference.frames[0];
    // The frame's local table is used when it has one; otherwise the global table is used.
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
    // The image is loaded from a random giflib-written file; its description is the expected value
    // for both encodings.
    ASSERT_EQ(Load(image, ReferenceEncode(RandomGif(rng, bits))), "");
    const RefGif expected = Describe(image);
    for (int encoding : {0, 1}) {
      image.DataEncoding = encoding;
      const std::vector<uint8_t> written = Save(image);
      RefGif reference;
      int error = 0;
      // When the decode fails, error receives giflib's code from opening or reading.
      ASSERT_TRUE(ReferenceDecode(written, reference, &error))
          << "round " << round << " error " << error;
      EXPECT_EQ(reference, expected) << "round " << round << " encoding " << encoding << "\n"
                                     << Summary(reference, expected);
    }
  }
}

// The colours a frame shows, row by row; see-through pixels whatever their table entry.
std::vector<uint32_t> FrameColours(const RefGif& g, const RefFrame& f) {
  // Returns 0xRRGGBB for each pixel, 0xFE000000 for the transparent index, and 0xFF000000 for an
  // index past the table. The transparent index comes from a four-byte graphic control block whose
  // flag bit 0 is set. With a 2-colour table (6 bytes), index 2 needs byte 8 and so gives
  // 0xFF000000. The nonzero top byte of both markers keeps them apart from every RGB value.
  const std::vector<uint8_t>& map = f.localMap.empty() ? g.globalMap : f.localMap;
  int transparent = -1;
  for (const RefExtension& e : f.extensions)
    if (e.function == 0xF9 && e.bytes.size() == 4 && (e.bytes[0] & 1)) transparent = e.bytes[3];
  std::vector<uint32_t> out;
  for (uint8_t p : f.pixels)
    out.push_back(p == transparent ? 0xFE000000u
                  : size_t(p) * 3 + 2 < map.size()
                      ? uint32_t(map[3 * p] << 16 | map[3 * p + 1] << 8 | map[3 * p + 2])
                      : 0xFF000000u);
  return out;
}

TEST(GifsicleAgreement, EveryFileWeWriteDecodesAlikeInGifsicle) {
  if (std::system("gifsicle --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "gifsicle is not installed";
  namespace fs = std::filesystem;
  // The process id keeps concurrent runs from sharing one directory.
  const fs::path dir = fs::temp_directory_path() / ("qx-gifsicle-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::mt19937 rng(4242);
  for (int round = 0; round < 40; ++round) {
    TGIFImage image;
    ASSERT_EQ(Load(image, ReferenceEncode(RandomGif(rng, 1 + round % 8))), "");
    const RefGif expected = Describe(image);
    for (int encoding : {0, 1}) {
      image.DataEncoding = encoding;
      const std::vector<uint8_t> written = Save(image);
      std::ofstream(dir / "in.gif", std::ios::binary)
          .write(reinterpret_cast<const char*>(written.data()), long(written.size()));
      // Changing the interlacing makes gifsicle decode every frame and encode it anew.
      for (const char* option : {"--interlace", "--no-interlace"}) {
        const std::string command = std::string("gifsicle --no-warnings ") + option + " " +
                                    (dir / "in.gif").string() + " -o " + (dir / "out.gif").string();
        ASSERT_EQ(std::system(command.c_str()), 0) << "round " << round << " " << option;
        std::ifstream in(dir / "out.gif", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        RefGif back;
        ASSERT_TRUE(ReferenceDecode(bytes, back)) << "round " << round;
        // Only the frame count and each frame's shown colours are compared, not positions, tables
        // or extensions.
        ASSERT_EQ(back.frames.size(), expected.frames.size()) << "round " << round;
        for (size_t i = 0; i < back.frames.size(); ++i)
          EXPECT_EQ(FrameColours(back, back.frames[i]), FrameColours(expected, expected.frames[i]))
              << "round " << round << " encoding " << encoding << " frame " << i << " " << option;
      }
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qx::gif::test
