#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "GifTestUtil.h"
#include "GiflibReference.h"

namespace qx::gif::test {
namespace {

namespace fs = std::filesystem;

const char* const kPictures[] = {"fire.gif",     "gifgrid.gif",  "porsche.gif",
                                 "solid2.gif",   "treescap.gif", "treescap-interlaced.gif",
                                 "welcome2.gif", "x-trans.gif"};

fs::path PicturePath(const char* name) {
  return fs::path(QX_TEST_SOURCE_DIR) / "tests/image-codecs/gif/data/giflib" / name;
}

std::vector<uint8_t> ReadPicture(const char* name) {
  std::ifstream in(PicturePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Ppm {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// giftopnm's output: a binary PPM header (magic, width, height, maxval, each followed by
// white space) and then the samples. Anything else is reported as a failure by the caller.
bool RunGiftopnm(const fs::path& file, Ppm& out, std::string& why) {
  const std::string command = "giftopnm '" + file.string() + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) {
    why = "popen failed";
    return false;
  }
  std::string bytes;
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) bytes.append(chunk, n);
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  in >> magic >> out.width >> out.height >> maxval;
  if (magic != "P6" || maxval != 255 || out.width <= 0 || out.height <= 0) {
    why = "not an 8-bit P6 image: " + magic + " maxval " + std::to_string(maxval);
    return false;
  }
  in.get();  // the single white space before the samples
  const size_t size = size_t(out.width) * size_t(out.height) * 3;
  const size_t at = size_t(in.tellg());
  if (bytes.size() - at != size) {
    why =
        "sample count " + std::to_string(bytes.size() - at) + ", expected " + std::to_string(size);
    return false;
  }
  out.rgb.assign(bytes.begin() + long(at), bytes.end());
  return true;
}

TEST(GiflibPictures, OurReaderSeesWhatTheReferenceSees) {
  for (const char* name : kPictures) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> file = ReadPicture(name);
    ASSERT_FALSE(file.empty());
    RefGif reference;
    int error = 0;
    ASSERT_TRUE(ReferenceDecode(file, reference, &error)) << "reference error " << error;
    TGIFImage image;
    WarningLog log;
    log.Attach(image);
    ASSERT_EQ(Load(image, file), "");
    EXPECT_TRUE(log.list.empty()) << log.list[0];
    const RefGif ours = Describe(image);
    EXPECT_EQ(ours, reference) << Summary(ours, reference);
  }
}

// giftopnm writes the first image alone at its own size, not on the logical screen, and
// ignores transparency, showing every pixel's table colour. Our first-frame bitmap is the
// screen with the frame drawn at its offset, so the two are compared over the frame's
// rectangle (clipped to the screen, which is all our bitmap has); this checks decoding,
// interlacing, the choice of local or global table and the placement at the offset.
void ExpectGiftopnmsColours(const fs::path& file, const std::vector<uint8_t>& bytes) {
  Ppm ppm;
  std::string why;
  ASSERT_TRUE(RunGiftopnm(file, ppm, why)) << why;
  TGIFImage image;
  ASSERT_EQ(Load(image, bytes), "");
  ASSERT_GT(image.Images().Count(), 0);
  const TGIFSubImage& frame = *image.Images()[0];
  ASSERT_EQ(ppm.width, frame.Width());
  ASSERT_EQ(ppm.height, frame.Height());
  TBitmap first;
  image.AssignTo(first);
  int wrong = 0, compared = 0;
  std::string firstWrong;
  for (int y = 0; y < ppm.height && frame.Top() + y < image.Height(); ++y)
    for (int x = 0; x < ppm.width && frame.Left() + x < image.Width(); ++x) {
      const uint8_t* p = &ppm.rgb[(size_t(y) * size_t(ppm.width) + size_t(x)) * 3];
      const TColor expected = RGBToColor(p[0], p[1], p[2]);
      const TColor got = first.Pixel(frame.Left() + x, frame.Top() + y);
      ++compared;
      if (got != expected && wrong++ == 0)
        firstWrong = "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                     std::to_string(got) + " instead of " + std::to_string(expected);
    }
  EXPECT_GT(compared, 0);
  EXPECT_EQ(wrong, 0) << firstWrong;
}

bool HaveGiftopnm() {
  return std::system("command -v giftopnm > /dev/null 2>&1") == 0;
}

TEST(GiflibPictures, FirstFrameShowsGiftopnmsColours) {
  if (!HaveGiftopnm())
    GTEST_SKIP() << "giftopnm (netpbm) is not installed; scripts/setup installs it";
  for (const char* name : kPictures) {
    SCOPED_TRACE(name);
    ExpectGiftopnmsColours(PicturePath(name), ReadPicture(name));
  }
}

// The same over generated files: every code size, local and global tables, interlacing and
// frames placed at an offset, which giflib's few pictures do not all reach.
TEST(GiflibPictures, GeneratedFirstFramesShowGiftopnmsColours) {
  if (!HaveGiftopnm())
    GTEST_SKIP() << "giftopnm (netpbm) is not installed; scripts/setup installs it";
  const fs::path dir = fs::temp_directory_path() / ("qx-giftopnm-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "in.gif";
  std::mt19937 rng(515);
  for (int round = 0; round < 64; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<uint8_t> bytes = ReferenceEncode(RandomGif(rng, 1 + round % 8));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    ExpectGiftopnmsColours(path, bytes);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qx::gif::test
