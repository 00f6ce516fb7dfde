// The program's own pictures as committed in resources/ read back through the program's loaders
// with the counts and sizes the windows rely on.
#include <gtest/gtest.h>

#include "app/core/ProgramPictures.h"
#include "memo-store/IconFuncs.h"
#include "memo-store/ImageListFiles.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

using namespace qx;

namespace {

std::string Resource(const std::string& name) {
  return std::string(QX_TEST_SOURCE_DIR) + "/resources/" + name;
}

const TColor kStripTransparent = RGBToColor(255, 0, 255);

TEST(ProgramImages, StripsHoldOneTileForEachIndexTheProgramUses) {
  struct Case {
    const char* file;
    size_t count;
  } cases[] = {
      {MemoIconsFileName, MemoIconCount},
      {MainActionIconsFileName, aiCount},
      {TabIconsFileName, tiCount},
  };
  for (const Case& c : cases) {
    std::vector<TImageTile> tiles =
        LoadImageListFromBitmap(Resource(c.file), StripImageSize, StripImageSize);
    ASSERT_EQ(tiles.size(), c.count) << c.file;
    for (size_t i = 0; i < tiles.size(); ++i) {
      // Every tile shows something on the transparent ground.
      EXPECT_EQ(tiles[i].MaskColor, kStripTransparent) << c.file << " " << i;
      int drawn = 0;
      for (int y = 0; y < StripImageSize; ++y)
        for (int x = 0; x < StripImageSize; ++x)
          drawn += tiles[i].Bitmap.Pixel(x, y) != kStripTransparent;
      EXPECT_GT(drawn, 20) << c.file << " " << i;
    }
  }
}

TEST(ProgramImages, FileIconsAreFourOpaqueImagesOfTheIconViewSize) {
  TIconLoader loader;
  ASSERT_EQ(loader.LoadFromFile(Resource(FileIconsFileName)), icoAllRead);
  ASSERT_EQ(loader.Count(), fiCount);
  for (TIconObj& icon : loader.Icons) {
    EXPECT_EQ(icon.Width(), FileIconSize);
    EXPECT_EQ(icon.Height(), FileIconSize);
    EXPECT_TRUE(icon.HasAlpha());
  }
  const TColor ground = RGBToColor(12, 34, 56);
  std::vector<TImageTile> tiles =
      LoadImageListFromIcon(Resource(FileIconsFileName), FileIconSize, FileIconSize, ground);
  ASSERT_EQ(tiles.size(), size_t{fiCount});
  for (const TImageTile& t : tiles) {
    EXPECT_EQ(t.MaskColor, clNone);
    EXPECT_EQ(t.Bitmap.Pixel(0, FileIconSize - 1), ground);  // composed on the list's colour
  }
  // The opened forms differ from the closed ones they are drawn over.
  auto same = [](const TBitmap& a, const TBitmap& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  };
  EXPECT_FALSE(same(tiles[fiMemoFile].Bitmap, tiles[fiMemoFileOpened].Bitmap));
  EXPECT_FALSE(same(tiles[fiTrash].Bitmap, tiles[fiTrashOpened].Bitmap));
}

TEST(ProgramImages, CompiledInPicturesHaveTheirSizesAndTransparentColours) {
  struct Case {
    std::string file;
    int width, height;
    TColor corner;  // the top-left pixel: the transparent colour where there is one
  };
  std::vector<Case> cases = {
      {"pictures/TrueTypeIcon.bmp", 16, 16, clWhite},
      {"pictures/DeviceTypeIcon.bmp", 16, 16, clWhite},
  };
  for (int n = 0; n < 10; ++n)
    cases.push_back({Format("pictures/DD%.2d.bmp", n), 8, 11, RGBToColor(255, 0, 0)});
  for (int n = 0; n < 6; ++n) cases.push_back({Format("pictures/DM%.2d.bmp", n), 11, 11, clWhite});
  for (const Case& c : cases) {
    TBitmap b;
    b.LoadFromFile(Resource(c.file));
    EXPECT_EQ(b.Width(), c.width) << c.file;
    EXPECT_EQ(b.Height(), c.height) << c.file;
    EXPECT_EQ(b.Pixel(0, 0), c.corner) << c.file;
  }
  TIconLoader loader;
  ASSERT_EQ(loader.LoadFromFile(Resource("pictures/Quirnel.ico")), icoAllRead);
  ASSERT_EQ(loader.Count(), 3);
  const int sizes[] = {16, 32, 48};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loader.GetIcon(i).Width(), sizes[i]);
  // The cursors: one 32 x 32 monochrome image each, the hot spot at the arrow's tip.
  for (auto [file, x] :
       {std::pair{"pictures/RightArrow.cur", 31}, {"pictures/DragSelCopy.cur", 0}}) {
    std::string bytes = ReadFileBytes(Resource(file));
    ASSERT_GE(bytes.size(), 22u) << file;
    auto le16 = [&](size_t at) { return uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8; };
    EXPECT_EQ(le16(2), 2) << file;  // a cursor file
    EXPECT_EQ(le16(4), 1) << file;
    EXPECT_EQ(bytes[6], 32) << file;
    EXPECT_EQ(le16(10), x) << file;
    EXPECT_EQ(le16(12), 0) << file;
  }
}

}  // namespace
