// The decoder against libpng over the PNG test-image suite and the generated corpus, and the
// writer's files read back by libpng and checked by pngcheck.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ReferencePng.h"
#include "image-codecs/png/pngimage.h"

using namespace qx;

namespace {

namespace fs = std::filesystem;

// Collects every .png directly under the pngsuite and generated data folders and sorts the paths,
// so the parameterized tests get the same order and names whatever order the directory iteration
// returns.
std::vector<fs::path> Corpus() {
  std::vector<fs::path> files;
  for (const char* dir : {"pngsuite", "generated"})
    for (const auto& e :
         fs::directory_iterator(fs::path(QX_TEST_SOURCE_DIR) / "tests/image-codecs/png/data" / dir))
      if (e.path().extension() == ".png") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Builds the colour the decoder should report as the transparent key: the tRNS samples scaled to 8
// bits and gamma-mapped the same way as pixels in ExpectedColor. A palette image uses the first
// palette entry whose tRNS alpha is 0, and 0 is returned when there is none.
TColor ExpectedKey(const ReferenceImage& r) {
  auto to8 = [&](uint16_t v) {
    // Example: depth 2 with key 3 gives 3 * 255 / 3 = 255, and depth 16 with key 0x1234 keeps the
    // high byte 0x12.
    return static_cast<uint8_t>(r.depth == 16 ? v >> 8 : v * 255 / ((1 << r.depth) - 1));
  };
  switch (r.colorType) {
    case 0: {
      uint8_t v = r.Gamma(to8(r.trnsGrey));
      return RGBToColor(v, v, v);
    }
    case 2:
      return RGBToColor(r.Gamma(to8(r.trnsRed)), r.Gamma(to8(r.trnsGreen)),
                        r.Gamma(to8(r.trnsBlue)));
    // Colour type 3 (palette) ends up here; ExpectSameAsReference asks for a key only when the
    // decoder reports kind 1.
    default:
      for (size_t i = 0; i < r.trnsAlpha.size(); ++i)
        if (r.trnsAlpha[i] == 0)
          return RGBToColor(r.Gamma(r.palette[i * 3]), r.Gamma(r.palette[i * 3 + 1]),
                            r.Gamma(r.palette[i * 3 + 2]));
      return 0;
  }
}

// Pixel for pixel: colour, alpha plane and transparency as the storage shows them.
void ExpectSameAsReference(const TPNGObject& png, const ReferenceImage& r) {
  ASSERT_EQ(png.Width(), static_cast<int>(r.width));
  ASSERT_EQ(png.Height(), static_cast<int>(r.height));
  const TChunkIHDR& h = png.HeaderChunk();
  // Stops after five mismatches so that a broken decoder reports a few pixels rather than flooding
  // the log; both loops test the count.
  int wrong = 0;
  for (uint32_t y = 0; y < r.height && wrong < 5; ++y)
    for (uint32_t x = 0; x < r.width && wrong < 5; ++x) {
      TColor got = png.PixelColor(static_cast<int>(x), static_cast<int>(y));
      TColor want = r.ExpectedColor(x, y);
      // The drawn colour goes through the storage bitmap, which must agree with PixelColor.
      TColor drawn = h.ImageData.Pixel(static_cast<int>(x), static_cast<int>(y));
      if (got != want || drawn != want) {
        ADD_FAILURE() << "pixel " << x << "," << y << " got " << std::hex << got << " drawn "
                      << drawn << " want " << want;
        ++wrong;
      }
      // The alpha plane is compared only when the storage has one; ExpectedAlpha is 255 for types
      // without an alpha channel.
      if (h.ImageData.HasAlpha() &&
          h.ImageData.AlphaLine(static_cast<int>(y))[x] != r.ExpectedAlpha(x, y)) {
        ADD_FAILURE() << "alpha " << x << "," << y;
        ++wrong;
      }
    }
  // Expected transparency kind: 2 for colour types 4 and 6, 0 without tRNS, and 1 for a grey or
  // RGB key; a palette image with tRNS gets -1, so its kind is left unchecked.
  int kind = r.colorType >= 4 ? 2 : !r.hasTrns ? 0 : r.colorType != 3 ? 1 : -1;
  if (kind >= 0) {
    EXPECT_EQ(png.TransparencyKind(), kind);
  }
  // For a keyed image, the key colour must equal the tRNS colour after the same scaling and gamma
  // as the pixels.
  if (png.TransparencyKind() == 1) {
    EXPECT_EQ(png.KeyColor(), ExpectedKey(r));
  }
}

class PngCorpus : public ::testing::TestWithParam<fs::path> {};

// Both libpng and the program's decoder read the same bytes; ReadReference throws when libpng
// refuses the file, which fails the test.
TEST_P(PngCorpus, DecodesLikeTheReference) {
  std::vector<uint8_t> bytes = ReadWholeFile(GetParam().string());
  ReferenceImage r = ReadReference(bytes);
  TPNGObject png;
  TByteViewStream s(bytes.data(), bytes.size());
  png.LoadFromStream(s);
  ExpectSameAsReference(png, r);
}

// What the writer writes passes pngcheck and reads back, through libpng, as the same pixels.
TEST_P(PngCorpus, WritesWhatTheReferenceReadsBack) {
  std::vector<uint8_t> bytes = ReadWholeFile(GetParam().string());
  TPNGObject png;
  TByteViewStream s(bytes.data(), bytes.size());
  png.LoadFromStream(s);
  // Each file is saved twice, once non-interlaced and once interlaced, each with its own filter
  // mask: Sub alone, or all five filters (0x1F) chosen row by row.
  for (int interlace : {0, 1}) {
    png.InterlaceKind = static_cast<uint8_t>(interlace);
    png.SetRowFilters(interlace ? 0x1F : 1u << pfSub);
    TMemoryStream out;
    png.SaveToStream(out);
    // libpng reads the saved bytes as the reference, the program reloads them, and the two must
    // agree pixel for pixel.
    ReferenceImage r = ReadReference(out.Bytes());
    EXPECT_EQ(r.interlace, interlace);
    // Saved tables are inverse-gamma mapped; reading applies the gamma again.
    TPNGObject again;
    // Rewinds the stream that SaveToStream left at its end before it is read again.
    out.SetPosition(0);
    again.LoadFromStream(out);
    ExpectSameAsReference(again, r);
    // Exact equality with the loaded image is required only without gAMA, because the
    // inverse-gamma mapping and the gamma reapplied on reading can round.
    if (!r.hasGamma)
      for (int y = 0; y < png.Height(); ++y)
        for (int x = 0; x < png.Width(); ++x) {
          ASSERT_EQ(again.PixelColor(x, y), png.PixelColor(x, y));
        }
    // The process id keeps the temporary name distinct across test processes running at once, and
    // the file is removed before the status is checked.
    fs::path file = fs::temp_directory_path() / ("qx_png_" + std::to_string(::getpid()) + ".png");
    WriteWholeFile(file.string(), out.Bytes());
    // std::system returns pngcheck's exit status, and its output is discarded; any non-zero status
    // fails the expectation below.
    int status = std::system(("pngcheck -q " + file.string() + " >/dev/null").c_str());
    fs::remove(file);
    EXPECT_EQ(status, 0) << "pngcheck refused the written file";
  }
}

// The test name is the file stem with each non-alphanumeric character replaced by '_', because
// gtest accepts only letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Files, PngCorpus, ::testing::ValuesIn(Corpus()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           std::string n = info.param.stem().string();
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
