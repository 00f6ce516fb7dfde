/*
 * Tests the loaders that turn an icon file or a bitmap strip into image-list tiles of a given
 * size. LoadImageListFromIcon composes each icon over the given background and scales it to the
 * tile size. It returns one tile per image, each with no mask colour. LoadImageListFromBitmap cuts
 * a strip into tiles of the given size. Both return an empty vector instead of throwing for bad
 * sizes, the wrong extension, and missing, damaged or oversized files.
 */
#include <gtest/gtest.h>

#include "../rtl/TestSupport.h"
#include "IconTestFiles.h"
#include "memo-store/ImageListFiles.h"

using namespace qx;

namespace {

TEST(IconListLoader, ImagesBecomeUnmaskedTilesOfTheListSize) {
  qx::test::TempDir folder;
  const std::string file = (folder / "FileIcons.ico");
  IconImage masked = PlainIcon(16, 16, RGBToColor(9, 9, 9));
  // Only the top-left pixel is masked, so it alone takes the background.
  masked.mask.assign(256, 0);
  masked.mask[0] = 1;
  IconImage wide = PlainIcon(32, 32, RGBToColor(50, 60, 70));
  wide.mask.assign(32 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 16; x < 32; ++x) wide.mask[size_t(y * 32 + x)] = 1;  // right half transparent
  // entryWidth 0 makes an empty image, which still yields a tile filled with the background.
  IconImage empty = PlainIcon(1, 1);
  empty.entryWidth = 0;
  WriteFileBytes(file, IconFile({masked, wide, empty, PlainIcon(16, 16)}));
  const TColor bg = RGBToColor(200, 220, 240);
  // The background is passed with its top byte set, yet the tiles' pixels equal bg, so that byte
  // never reaches the tiles.
  std::vector<TImageTile> tiles = LoadImageListFromIcon(file, 16, 16, bg | 0xFF000000);
  // Every image stays one entry, so the images after a differently sized one keep their index.
  ASSERT_EQ(tiles.size(), 4u);
  for (const TImageTile& t : tiles) {
    EXPECT_EQ(t.MaskColor, clNone);
    ASSERT_EQ(t.Bitmap.Width(), 16);
    ASSERT_EQ(t.Bitmap.Height(), 16);
  }
  EXPECT_EQ(tiles[0].Bitmap.Pixel(0, 0), bg);
  EXPECT_EQ(tiles[0].Bitmap.Pixel(1, 0), RGBToColor(9, 9, 9));
  // Scaled to half its size: its left half colour, its right half background.
  EXPECT_EQ(tiles[1].Bitmap.Pixel(7, 15), RGBToColor(50, 60, 70));
  EXPECT_EQ(tiles[1].Bitmap.Pixel(8, 0), bg);
  EXPECT_EQ(tiles[2].Bitmap.Pixel(3, 3), bg);  // an empty image shows the background
  EXPECT_EQ(tiles[3].Bitmap.Pixel(15, 15), RGBToColor(10, 20, 30));
  // A list twice as large gets each image grown, still one entry each.
  std::vector<TImageTile> large = LoadImageListFromIcon(file, 32, 32, bg);
  ASSERT_EQ(large.size(), 4u);
  // Grown from 16 to 32, each source pixel covers two by two. The masked source pixel fills (0..1,
  // 0..1), and (2, 1) is the next source pixel's colour.
  EXPECT_EQ(large[0].Bitmap.Pixel(1, 1), bg);
  EXPECT_EQ(large[0].Bitmap.Pixel(2, 1), RGBToColor(9, 9, 9));
}

TEST(ImageListLoaders, AddNothingForBadSizesAndBadFilesAndNeverThrow) {
  qx::test::TempDir folder;
  const std::string strip = (folder / "Strip.bmp"), icons = (folder / "Icons.ico");
  TBitmap(64, 16, pf24bit).SaveToFile(strip);
  WriteFileBytes(icons, IconFile({PlainIcon(16, 16), PlainIcon(16, 16)}));
  // A 64 x 16 strip cut into 16 x 16 tiles gives four.
  ASSERT_EQ(LoadImageListFromBitmap(strip, 16, 16).size(), 4u);
  const std::string upperStrip = (folder / "Upper.BMP");  // the extension in any case
  WriteFileBytes(upperStrip, ReadFileBytes(strip));
  ASSERT_EQ(LoadImageListFromBitmap(upperStrip, 16, 16).size(), 4u);
  ASSERT_EQ(LoadImageListFromIcon(icons, 16, 16, clWhite).size(), 2u);

  const std::string renamedStrip = (folder / "Strip.png"), renamedIcons = (folder / "Icons.bmp");
  WriteFileBytes(renamedStrip, ReadFileBytes(strip));
  WriteFileBytes(renamedIcons, ReadFileBytes(icons));
  const std::string damagedStrip = (folder / "Damaged.bmp");
  const std::string damagedIcons = (folder / "Damaged.ico");
  WriteFileBytes(damagedStrip, ReadFileBytes(strip).substr(0, 300));
  WriteFileBytes(damagedIcons, "BM not an icon file");
  // A header that claims 60000 x 60000 pixels.
  std::string huge = ReadFileBytes(strip);
  // Bytes 18 and 22 of a bitmap file hold the width and height of its info header.
  PutLe(huge, 18, 60000, 4);
  PutLe(huge, 22, 60000, 4);
  const std::string hugeStrip = (folder / "Huge.bmp");
  WriteFileBytes(hugeStrip, huge);
  struct Case {
    const char* name;
    std::string file;
    int width, height;
  } strips[] = {
      {"width 0", strip, 0, 16},
      {"height 0", strip, 16, 0},
      {"negative", strip, -16, 16},
      {"tiles larger than a bitmap may be", strip, 100000, 100000},
      {"another extension", renamedStrip, 16, 16},
      {"missing", (folder / "Missing.bmp"), 16, 16},
      {"a folder", (folder / ""), 16, 16},
      {"cut short", damagedStrip, 16, 16},
      {"too large a header", hugeStrip, 16, 16},
      {"an icon file", icons, 16, 16},
  };
  // Each bad case must give no tiles; a throw escaping the loader would fail the test.
  for (const Case& c : strips)
    EXPECT_TRUE(LoadImageListFromBitmap(c.file, c.width, c.height).empty()) << c.name;
  // The icon loader rejects a name with another extension, a file with an icon extension but other
  // content, and a bitmap strip.
  Case iconFiles[] = {
      {"width 0", icons, 0, 16},
      {"height 0", icons, 16, 0},
      {"negative", icons, 16, -1},
      {"tiles larger than a bitmap may be", icons, 100000, 100000},
      {"another extension", renamedIcons, 16, 16},
      {"missing", (folder / "Missing.ico"), 16, 16},
      {"not an icon file", damagedIcons, 16, 16},
      {"a strip", strip, 16, 16},
  };
  for (const Case& c : iconFiles)
    EXPECT_TRUE(LoadImageListFromIcon(c.file, c.width, c.height, clWhite).empty()) << c.name;
}

}  // namespace
