// The JPEG image against libjpeg-turbo itself on the committed files of data/ (written by
// tools/jpeg-fixtures), and on every way those files can be cut short.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "../../rtl/TestSupport.h"
#include "image-codecs/jpeg/JPEGImage.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

using namespace qx;

namespace {

std::vector<uint8_t> Fixture(const std::string& name) {
  std::string bytes =
      ReadFileBytes(std::string(QX_TEST_SOURCE_DIR) + "/tests/image-codecs/jpeg/data/" + name);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

const char* const kFixtures[] = {
    "colour_444_32x24.jpg",
    "colour_420_37x29.jpg",
    "colour_422_17x9.jpg",
    "colour_440_13x21.jpg",
    "grey_25x19.jpg",
    "progressive_420_41x23.jpg",
    "progressive_grey_13x7.jpg",
    "restart_mcu_420_48x40.jpg",
    "restart_rows_progressive_33x17.jpg",
    "arithmetic_23x17.jpg",
    "one_pixel_1x1.jpg",
    "thin_301x2.jpg",
    "rgb_19x11.jpg",
    "cmyk_20x12.jpg",
    "ycck_16x8.jpg",
    "quadrants_64x64.jpg",
};

// libjpeg-turbo's own decode, as djpeg writes it: RGB (or grey, or the stored CMYK) rows.
struct Reference {
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  std::jmp_buf jump;
  const std::vector<uint8_t>* file;
  uint8_t* pixels;  // malloc'ed
  int width, height, components;
};

void ReferenceFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<Reference*>(info->client_data)->jump, 1);
}

void ReferenceDecode(Reference& r) {
  jpeg_create_decompress(&r.info);
  r.info.client_data = &r;
  jpeg_mem_src(&r.info, r.file->data(), static_cast<unsigned long>(r.file->size()));
  jpeg_read_header(&r.info, TRUE);
  if (r.info.jpeg_color_space == JCS_CMYK || r.info.jpeg_color_space == JCS_YCCK)
    r.info.out_color_space = JCS_CMYK;
  else if (r.info.jpeg_color_space != JCS_GRAYSCALE)
    r.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&r.info);
  r.width = static_cast<int>(r.info.output_width);
  r.height = static_cast<int>(r.info.output_height);
  r.components = r.info.output_components;
  r.pixels = static_cast<uint8_t*>(std::malloc(size_t(r.width) * r.height * r.components));
  while (r.info.output_scanline < r.info.output_height) {
    JSAMPROW row = r.pixels + size_t(r.info.output_scanline) * r.width * r.components;
    jpeg_read_scanlines(&r.info, &row, 1);
  }
  jpeg_finish_decompress(&r.info);
}

bool RunReference(Reference& r) {
  if (setjmp(r.jump)) return false;
  ReferenceDecode(r);
  return true;
}

struct Decoded {
  int width = 0, height = 0, components = 0;
  std::vector<uint8_t> pixels;
};

Decoded LibjpegDecode(const std::vector<uint8_t>& file) {
  Reference r{};
  r.info.err = jpeg_std_error(&r.err);
  r.err.error_exit = ReferenceFail;
  r.file = &file;
  const bool ok = RunReference(r);
  jpeg_destroy_decompress(&r.info);
  Decoded d;
  if (ok) {
    d = {r.width, r.height, r.components,
         std::vector<uint8_t>(r.pixels, r.pixels + size_t(r.width) * r.height * r.components)};
  }
  std::free(r.pixels);
  EXPECT_TRUE(ok);
  return d;
}

TJPEGImage Load(const std::vector<uint8_t>& bytes) {
  TJPEGImage image;
  TByteViewStream stream(bytes.data(), bytes.size());
  image.LoadFromStream(stream);
  return image;
}

std::string ErrorText(int code) {
  return Format("JPEG エラー #%d", code);
}

TEST(JpegImage, DecodesEveryKindOfFileAsLibjpegDoes) {
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> file = Fixture(name);
    const Decoded reference = LibjpegDecode(file);
    TJPEGImage image = Load(file);
    ASSERT_EQ(image.Width(), reference.width);
    ASSERT_EQ(image.Height(), reference.height);
    const TBitmap& b = image.Bitmap();
    if (reference.components == 1) {
      // Greyscale stays 8 bits a pixel, indexes into a grey ramp.
      ASSERT_EQ(b.PixelFormat(), pf8bit);
      EXPECT_TRUE(image.Grayscale());
      ASSERT_EQ(b.Palette().size(), 256u);
      for (int i = 0; i < 256; ++i) ASSERT_EQ(b.Palette()[i].ToColor(), RGBToColor(i, i, i));
      for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
          ASSERT_EQ(b.PixelIndex(x, y), reference.pixels[size_t(y) * b.Width() + x])
              << x << "," << y;
    } else if (reference.components == 3) {
      ASSERT_EQ(b.PixelFormat(), pf24bit);
      EXPECT_FALSE(image.Grayscale());
      for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
          const uint8_t* p = &reference.pixels[(size_t(y) * b.Width() + x) * 3];
          ASSERT_EQ(b.Pixel(x, y), RGBToColor(p[0], p[1], p[2])) << x << "," << y;
        }
    } else {
      // CMYK is shown as colour; the colours themselves are checked by their quarters below.
      EXPECT_EQ(b.PixelFormat(), pf24bit);
    }
  }
}

// Within what the encoder's rounding can move a flat colour.
void ExpectNear(TColor actual, TColor expected, int tolerance, const std::string& where) {
  EXPECT_NEAR(ColorRed(actual), ColorRed(expected), tolerance) << where;
  EXPECT_NEAR(ColorGreen(actual), ColorGreen(expected), tolerance) << where;
  EXPECT_NEAR(ColorBlue(actual), ColorBlue(expected), tolerance) << where;
}

TEST(JpegImage, ColoursLandInTheirPlaceAndOrder) {
  // Red, green, blue and white quarters: a swapped channel or a flipped row order shows.
  const TColor quarters[] = {RGBToColor(255, 0, 0), RGBToColor(0, 255, 0), RGBToColor(0, 0, 255),
                             clWhite};
  for (const char* name : {"quadrants_64x64.jpg", "cmyk_20x12.jpg", "ycck_16x8.jpg"}) {
    TJPEGImage image = Load(Fixture(name));
    const int w = image.Width(), h = image.Height();
    for (int q = 0; q < 4; ++q) {
      const int x = (q % 2) * w / 2 + w / 4, y = (q / 2) * h / 2 + h / 4;
      ExpectNear(image.Bitmap().Pixel(x, y), quarters[q], 12,
                 std::string(name) + " quarter " + std::to_string(q));
    }
  }
  // The gradient runs from black at the left to white at the right in the grey file.
  TJPEGImage grey = Load(Fixture("grey_25x19.jpg"));
  EXPECT_LT(ColorRed(grey.Bitmap().Pixel(0, 0)), ColorRed(grey.Bitmap().Pixel(24, 18)));
}

TEST(JpegImage, EveryTruncationFailsCleanlyAndKeepsTheImage) {
  const std::vector<uint8_t> kept = Fixture("one_pixel_1x1.jpg");
  const std::string prefix = ErrorText(0).substr(0, ErrorText(0).size() - 1);
  for (const char* name : kFixtures) {
    const std::vector<uint8_t> file = Fixture(name);
    TJPEGImage image = Load(kept);
    for (size_t n = 0; n < file.size(); ++n) {
      // A buffer of exactly the cut length, so that the sanitizers see any read past it.
      std::vector<uint8_t> cut(file.begin(), file.begin() + n);
      TByteViewStream stream(cut.data(), cut.size());
      try {
        image.LoadFromStream(stream);
        ADD_FAILURE() << name << " cut to " << n << " bytes loaded";
      } catch (const EJPEG& e) {
        ASSERT_EQ(e.Message().rfind(prefix, 0), 0u) << e.Message();
      }
    }
    EXPECT_EQ(image.Width(), 1) << name;  // the failed loads left the image as it was
    TMemoryStream saved;
    image.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), kept) << name;
  }
}

struct ErrorCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int code;
};

// Loading fails with the code's message and leaves the image empty.
void ExpectError(const ErrorCase& c) {
  TJPEGImage image;
  TByteViewStream stream(c.bytes.data(), c.bytes.size());
  try {
    image.LoadFromStream(stream);
    ADD_FAILURE() << c.name;
  } catch (const EJPEG& e) {
    EXPECT_EQ(e.Message(), ErrorText(c.code)) << c.name;
  }
  EXPECT_TRUE(image.Empty()) << c.name;
}

TEST(JpegImage, ErrorsCarryTheCodecsMessageCode) {
  std::vector<uint8_t> quarters = Fixture("quadrants_64x64.jpg");
  const ErrorCase cases[] = {
      {"empty", {}, JERR_INPUT_EMPTY},
      {"a bitmap", {'B', 'M', 0, 0, 0, 0, 0, 0}, JERR_NO_SOI},
      {"cut in the header", std::vector<uint8_t>(quarters.begin(), quarters.begin() + 30),
       JWRN_JPEG_EOF},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

// The file with its frame header's height and width replaced.
std::vector<uint8_t> WithSize(std::vector<uint8_t> file, int width, int height) {
  for (size_t i = 0; i + 8 < file.size(); ++i)
    if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
      file[i + 5] = uint8_t(height >> 8);
      file[i + 6] = uint8_t(height);
      file[i + 7] = uint8_t(width >> 8);
      file[i + 8] = uint8_t(width);
      return file;
    }
  ADD_FAILURE() << "no frame header";
  return file;
}

TEST(JpegImage, SizesBeyondWhatABitmapMayHoldAreRefusedBeforeDecoding) {
  const ErrorCase cases[] = {
      // 60000 x 60000 at 24 bits is 10 GB of bitmap: refused before anything is allocated.
      {"colour", WithSize(Fixture("colour_444_32x24.jpg"), 60000, 60000), JERR_IMAGE_TOO_BIG},
      {"grey", WithSize(Fixture("grey_25x19.jpg"), 20000, 20000), JERR_IMAGE_TOO_BIG},
      // An 8-bit bitmap of 12000 x 12000 fits, but a progressive file's coefficients of that
      // size take twice as much: libjpeg's own buffers are bounded like a bitmap.
      {"progressive", WithSize(Fixture("progressive_grey_13x7.jpg"), 12000, 12000),
       JERR_NO_BACKING_STORE},
  };
  for (const ErrorCase& c : cases) ExpectError(c);
}

TEST(JpegImage, BehavesAsAGraphic) {
  const std::vector<uint8_t> file = Fixture("colour_420_37x29.jpg");
  TJPEGImage image = Load(file);
  // Saving gives back the file as it was.
  TMemoryStream saved;
  image.SaveToStream(saved);
  EXPECT_EQ(saved.Bytes(), file);
  // A bitmap takes the decoded pixels; drawing shows the same.
  TBitmap bitmap;
  bitmap.Assign(&image);
  ASSERT_EQ(bitmap.Width(), 37);
  EXPECT_EQ(bitmap.Pixel(36, 28), image.Bitmap().Pixel(36, 28));
  TBitmap canvas(37, 29, pf24bit);
  image.Draw(canvas, {0, 0, 37, 29});
  EXPECT_EQ(canvas.Pixel(20, 10), image.Bitmap().Pixel(20, 10));
  // Another JPEG image copies; a bitmap cannot become one, nor can the size change.
  TJPEGImage copy;
  copy.Assign(&image);
  EXPECT_EQ(copy.Height(), 29);
  EXPECT_THROW(copy.Assign(&bitmap), EInvalidGraphicOperation);
  EXPECT_THROW(copy.SetWidth(10), EInvalidGraphicOperation);
  EXPECT_EQ(copy.Width(), 37);
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
}

TEST(JpegImage, PicturesOpenJpgAndBmpFilesByTheirExtension) {
  test::TempDir dir;
  const std::string jpg = dir / "photo.JPG", bmp = dir / "strip.bmp", jpeg = dir / "photo.jpeg";
  const std::vector<uint8_t> file = Fixture("quadrants_64x64.jpg");
  WriteFileBytes(jpg, std::string(file.begin(), file.end()));
  WriteFileBytes(jpeg, std::string(file.begin(), file.end()));
  TBitmap(3, 2, pf24bit).SaveToFile(bmp);
  EXPECT_EQ(TPicture::FileFormatDescription("jpg"), "JPEG Image File");
  EXPECT_EQ(TPicture::FileFormatDescription("bmp"), "Bitmaps");
  TPicture picture;
  picture.LoadFromFile(jpg);
  EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 64);
  picture.LoadFromFile(bmp);
  EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 3);
  // Only the three-letter name is the JPEG image's.
  EXPECT_THROW(picture.LoadFromFile(jpeg), EInvalidGraphic);
}

}  // namespace
