/*
 * Tests TIconLoader against icon files built byte by byte with IconFile. It covers pixel decoding
 * at each bit depth, and the mask and alpha composed over a background colour. It also covers the
 * status codes for images that are too large, have no usable bit count or lie outside the file,
 * and loading by file extension. LoadFromBytes keeps the images it could read and returns a
 * status. GetIcon gives each image, and its GetBitmap composes a 24-bit bitmap with whatever
 * background colour is set at that moment.
 */
#include <gtest/gtest.h>

#include "../rtl/TestSupport.h"
#include "IconTestFiles.h"
#include "memo-store/IconFuncs.h"

using namespace qx;

namespace {

// The returned int is one of the ico status constants that the cases compare.
int Load(TIconLoader& loader, const std::string& file) {
  return loader.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
}

// The composed image, top-down, one colour a pixel.
std::vector<TColor> Pixels(const TIconObj& icon) {
  // Every composed bitmap is 24-bit, whatever depth the image was stored in; Pixels indexes the
  // result as y * width + x.
  TBitmap b = icon.GetBitmap();
  EXPECT_EQ(b.PixelFormat(), pf24bit);
  std::vector<TColor> r;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) r.push_back(b.Pixel(x, y));
  return r;
}

// A, B and C differ in every channel, so a swapped channel or palette index shows. In the 24-bit
// case 0xC80A14 is A, 0x0596FA is B and 0x070809 is C, written as 0x00RRGGBB.
const TColor A = RGBToColor(200, 10, 20), B = RGBToColor(5, 150, 250), C = RGBToColor(7, 8, 9);
const TColor Bg = RGBToColor(1, 2, 3);

TEST(IconReader, EachDepthReadsRowsBottomUpWithTheirPadding) {
  // 3 x 2 images: rows of 3 pixels leave padding at every depth; the second row differs from
  // the first, so a reversed row order shows.
  struct Case {
    int bits;
    std::vector<uint32_t> pixels;
    std::vector<TColor> palette;
    std::vector<TColor> expected;
  } cases[] = {
      {1, {0, 1, 0, 1, 0, 1}, {A, B}, {A, B, A, B, A, B}},
      {4, {2, 1, 0, 0, 2, 1}, {A, B, C}, {C, B, A, A, C, B}},
      {8, {2, 1, 0, 0, 2, 1}, {A, B, C}, {C, B, A, A, C, B}},
      {24, {0, 0xC80A14, 0x0596FA, 0x070809, 0xC80A14, 0x0596FA}, {}, {clBlack, A, B, C, A, B}},
  };
  // Rows of three pixels take part of their 4-byte stride at every depth. At 1 bit a row uses one
  // byte of four, at 4 bits two, at 8 bits three, and at 24 bits nine of twelve, so the reader
  // must skip the padding each time.
  for (const Case& c : cases) {
    IconImage im;
    im.width = 3;
    im.height = 2;
    im.bits = c.bits;
    im.pixels = c.pixels;
    im.palette = c.palette;
    TIconLoader loader;
    ASSERT_EQ(Load(loader, IconFile({im})), icoAllRead) << c.bits;
    ASSERT_EQ(loader.Count(), 1);
    TIconObj& icon = loader.GetIcon(0);
    // BitCount reports the stored depth. None of these depths carries alpha.
    EXPECT_EQ(icon.BitCount(), c.bits);
    EXPECT_FALSE(icon.HasAlpha());
    EXPECT_EQ(Pixels(icon), c.expected) << c.bits << " bits";
  }
}

TEST(IconReader, MaskedPixelsTakeTheBackgroundColour) {
  // The test mask is top-down, so entries 0 and 5 are the top-left and bottom-right pixels, and
  // those two take the background.
  IconImage im = PlainIcon(3, 2, A);
  im.mask = {1, 0, 0, 0, 0, 1};
  TIconLoader loader;
  ASSERT_EQ(Load(loader, IconFile({im})), icoAllRead);
  TIconObj& icon = loader.GetIcon(0);
  icon.SetBackColor(Bg);
  EXPECT_EQ(Pixels(icon), (std::vector<TColor>{Bg, A, A, A, A, Bg}));
  // The colour can change after reading; the next bitmap uses it.
  icon.SetBackColor(clWhite);
  EXPECT_EQ(Pixels(icon)[0], clWhite);
}

TEST(IconReader, AlphaBlendsOnTheBackgroundTruncatingAndIgnoresTheMask) {
  IconImage im;
  im.width = 4;
  im.height = 1;
  im.bits = 32;
  // Blue, green and red of each pixel with alpha 255, 0, 128 and 128.
  im.pixels = {0xFF0A6414, 0x000A6414, 0x80000000, 0x80FFFFFF};
  // The mask marks pixels 0, 2 and 3, yet the opaque pixel 0 keeps its colour. Once an image has
  // alpha, only alpha decides.
  im.mask = {1, 0, 1, 1};
  TIconLoader loader;
  ASSERT_EQ(Load(loader, IconFile({im})), icoAllRead);
  TIconObj& icon = loader.GetIcon(0);
  // A 32-bit image reports BitCount 24 and HasAlpha true.
  EXPECT_EQ(icon.BitCount(), 24);
  EXPECT_TRUE(icon.HasAlpha());
  icon.SetBackColor(clWhite);
  // 255 + (0 - 255) * 128 / 255 truncates towards zero: 255 - 128.
  EXPECT_EQ(Pixels(icon), (std::vector<TColor>{RGBToColor(10, 100, 20), clWhite,
                                               RGBToColor(127, 127, 127), clWhite}));
  // On black, white at alpha 128 gives 0 + 255 * 128 / 255 = 128 in each channel.
  icon.SetBackColor(clBlack);
  EXPECT_EQ(Pixels(icon)[3], RGBToColor(128, 128, 128));
  icon.SetBackColor(RGBToColor(100, 100, 100));
  EXPECT_EQ(Pixels(icon)[2], RGBToColor(50, 50, 50));  // 100 - 100 * 128 / 255 = 100 - 50
}

// The first image that cannot be read ends the load. If it is the first image, the status names
// the reason and no image is kept. Otherwise the status is icoSomeSkipped and only the images
// before it are kept, as "a large one after a small one" keeps one image of three.
TEST(IconReader, StatusesAndWhatIsKept) {
  IconImage big = PlainIcon(16, 16);
  // entryWidth 200 puts a width above 128 in the directory entry, which counts as too large; 128
  // itself is still read.
  big.entryWidth = 200;
  IconImage tall = PlainIcon(16, 16);
  tall.entryHeight = 129;
  IconImage side128 = PlainIcon(128, 128);
  IconImage sixteenBits = PlainIcon(16, 16);
  // A header bit count of 16 is rejected with icoBadBitCount, and that status wins over too large
  // when both apply.
  sixteenBits.headerBits = 16;
  IconImage bigAndSixteenBits = big;
  bigAndSixteenBits.headerBits = 16;
  IconImage fromEntry = PlainIcon(2, 2);  // the header gives no count: the entry's is used
  fromEntry.headerBits = 0;
  fromEntry.entryBits = 4;
  IconImage noBits = PlainIcon(2, 2);
  noBits.headerBits = 0;
  IconImage byteZero = PlainIcon(1, 1);  // 256 pixels: counts as 0, an empty image
  byteZero.entryWidth = 0;
  IconImage outside = PlainIcon(2, 2);
  // An offset of 100000 points past the end of the file. 0xFFFFFFF0 plus the image size overflows
  // 32 bits and must still count as outside.
  outside.offset = 100000;
  IconImage wraps = PlainIcon(2, 2);
  wraps.offset = 0xFFFFFFF0;
  const IconImage small = PlainIcon(16, 16);
  struct Case {
    const char* name;
    std::vector<IconImage> images;
    int status;
    int count;
  } cases[] = {
      {"no entries", {}, icoAllRead, 0},
      {"one", {small}, icoAllRead, 1},
      {"two", {small, PlainIcon(32, 32)}, icoAllRead, 2},
      {"128 pixels is still read", {side128}, icoAllRead, 1},
      {"a large one after a small one", {small, big, small}, icoSomeSkipped, 1},
      {"a large one first", {big, small}, icoTooLarge, 0},
      {"129 pixels high", {tall}, icoTooLarge, 0},
      {"16 bits after a small one", {small, sixteenBits}, icoSomeSkipped, 1},
      {"16 bits first", {sixteenBits, small}, icoBadBitCount, 0},
      {"large and 16 bits", {bigAndSixteenBits}, icoBadBitCount, 0},
      {"the entry's bit count", {fromEntry}, icoAllRead, 1},
      {"no bit count anywhere", {noBits}, icoBadBitCount, 0},
      {"width byte 0", {byteZero, small}, icoAllRead, 2},
      {"an image outside the file", {small, outside, small}, icoSomeSkipped, 1},
      {"the first image outside the file", {outside, small}, icoNotIconFile, 0},
      {"an offset that wraps in 32 bits", {small, wraps}, icoSomeSkipped, 1},
  };
  for (const Case& c : cases) {
    TIconLoader loader;
    EXPECT_EQ(Load(loader, IconFile(c.images)), c.status) << c.name;
    EXPECT_EQ(loader.Count(), c.count) << c.name;
  }
  // fromEntry has header bit count 0, so its 4 bits come from the entry. Its first pixel is
  // palette index 1, the PlainIcon colour. byteZero reads as an empty image with width 0.
  TIconLoader loader;
  ASSERT_EQ(Load(loader, IconFile({fromEntry, byteZero})), icoAllRead);
  EXPECT_EQ(loader.GetIcon(0).BitCount(), 4);
  EXPECT_EQ(Pixels(loader.GetIcon(0))[0], RGBToColor(10, 20, 30));
  EXPECT_EQ(loader.GetIcon(1).Width(), 0);
  EXPECT_TRUE(loader.GetIcon(1).GetBitmap().Empty());
}

TEST(IconReader, DamagedFilesStopWithoutReadingPastTheEnd) {
  const std::string two = IconFile({PlainIcon(16, 16), PlainIcon(8, 8)});
  // The file has a 6-byte header and 16-byte entries. 6 + 16 + 15 stops one byte short of the end
  // of the second entry. The first image header starts at 38, so 6 + 32 + 39 leaves it one byte
  // short of its 40 bytes.
  struct Case {
    const char* name;
    std::string file;
    int status;
    int count;
  } cases[] = {
      {"empty", "", icoNotIconFile, 0},
      {"five bytes", two.substr(0, 5), icoNotIconFile, 0},
      {"reserved not 0", IconFile({PlainIcon(2, 2)}, 1, 1), icoNotIconFile, 0},
      {"a cursor file", IconFile({PlainIcon(2, 2)}, 0, 2), icoNotIconFile, 0},
      {"the entry table cut", two.substr(0, 6 + 16 + 15), icoNotIconFile, 0},
      {"the first image header cut", two.substr(0, 6 + 32 + 39), icoNotIconFile, 0},
      {"the last mask byte missing", two.substr(0, two.size() - 1), icoSomeSkipped, 1},
      {"whole", two, icoAllRead, 2},
  };
  for (const Case& c : cases) {
    TIconLoader loader;
    // Through a copy of exactly the file's bytes, so that the sanitizers see any read past it.
    std::vector<uint8_t> bytes(c.file.begin(), c.file.end());
    EXPECT_EQ(loader.LoadFromBytes(bytes.data(), bytes.size()), c.status) << c.name;
    EXPECT_EQ(loader.Count(), c.count) << c.name;
  }
  // A count that claims more entries than the file holds; one more than the table holds reads
  // image bytes as the third entry, which points nowhere.
  std::string more = two;
  // PutLe rewrites the 2-byte entry count at offset 4.
  PutLe(more, 4, 1000, 2);
  TIconLoader loader;
  EXPECT_EQ(Load(loader, more), icoNotIconFile);
  PutLe(more, 4, 3, 2);
  // The same loader is reused, and Count reflects only the latest load.
  EXPECT_EQ(Load(loader, more), icoSomeSkipped);
  EXPECT_EQ(loader.Count(), 2);
}

// LoadFromFile looks at the extension, in any case, before reading. ".ICO" loads. ".bmp" and a
// name with no extension return icoNotIcoFile and leave the loader empty. A missing .ico file
// throws EFileError.
TEST(IconReader, LoadsFilesByTheirExtensionOnly) {
  qx::test::TempDir folder;
  const std::string icon = IconFile({PlainIcon(4, 4)});
  WriteFileBytes((folder / "a.ico"), icon);
  WriteFileBytes((folder / "b.ICO"), icon);
  WriteFileBytes((folder / "c.bmp"), icon);
  WriteFileBytes((folder / "d"), icon);
  TIconLoader loader;
  EXPECT_EQ(loader.LoadFromFile((folder / "a.ico")), icoAllRead);
  EXPECT_EQ(loader.Count(), 1);
  EXPECT_EQ(loader.LoadFromFile((folder / "b.ICO")), icoAllRead);
  EXPECT_EQ(loader.LoadFromFile((folder / "c.bmp")), icoNotIcoFile);
  EXPECT_EQ(loader.Count(), 0);
  EXPECT_EQ(loader.LoadFromFile((folder / "d")), icoNotIcoFile);
  EXPECT_THROW(loader.LoadFromFile((folder / "missing.ico")), EFileError);
}

}  // namespace
