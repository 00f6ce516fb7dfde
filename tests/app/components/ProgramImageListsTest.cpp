// Image lists filled from the image files beside the program: the program's own files fill
// their lists whole, and a missing or damaged file (or a list of no size) leaves a list as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "../../rtl/TestSupport.h"
#include "app/components/ProgramImageLists.h"
#include "app/core/ProgramPictures.h"
#include "image-codecs/win/GraphicsWin.h"
#include "rtl/Files.h"
#include "ui/Colors.h"

namespace {

std::string ResourceFile(const char* name) {
  return std::string(QX_TEST_SOURCE_DIR) + "/resources/" + name;
}

// The colour drawing image shows at (x, y) on white.
qx::TColor DrawnPixel(const ui::TImageList& list, int image, int x, int y) {
  qx::gdi::MemoryCanvas canvas(list.Width(), list.Height(), qx::clWhite, qx::pf24bit);
  list.Draw(canvas.dc.get(), 0, 0, image);
  return canvas.Pixels().Pixel(x, y);
}

// The loader a file's name asks for.
int Load(ui::TImageList& list, const std::string& file, qx::TColor backColor = qx::clWhite) {
  return file.ends_with(".ico") ? app::LoadImageListFromIcon(list, file, backColor)
                                : app::LoadImageListFromBitmap(list, file);
}

TEST(ProgramImageLists, TheProgramsImageFilesFillTheirLists) {
  struct Case {
    const char* file;
    int size;
    int count;
  };
  for (const Case& c : {Case{qx::MemoIconsFileName, qx::StripImageSize, qx::MemoIconCount},
                        Case{qx::MainActionIconsFileName, qx::StripImageSize, qx::aiCount},
                        Case{qx::TabIconsFileName, qx::StripImageSize, qx::tiCount},
                        Case{qx::FileIconsFileName, qx::FileIconSize, qx::fiCount}}) {
    ui::TImageList list(c.size, c.size);
    EXPECT_EQ(Load(list, ResourceFile(c.file), ui::clWindow), c.count) << c.file;
    EXPECT_EQ(list.Count(), c.count) << c.file;
  }
}

// Where the icons are transparent (their bottom-left corner) the list's colour shows: a system
// colour as the system has it now, black for a colour without RGB.
TEST(ProgramImageLists, IconsAreComposedOnTheListsColour) {
  const struct {
    qx::TColor back, ground;
  } cases[] = {
      {qx::RGBToColor(12, 34, 56), qx::RGBToColor(12, 34, 56)},
      {ui::clBtnFace, static_cast<qx::TColor>(GetSysColor(COLOR_BTNFACE))},
      {qx::clNone, qx::clBlack},
  };
  for (const auto& c : cases) {
    ui::TImageList list(qx::FileIconSize, qx::FileIconSize);
    ASSERT_EQ(Load(list, ResourceFile(qx::FileIconsFileName), c.back), qx::fiCount) << c.back;
    for (int image = 0; image < qx::fiCount; ++image)
      EXPECT_EQ(DrawnPixel(list, image, 0, qx::FileIconSize - 1), c.ground)
          << c.back << " " << image;
  }
}

TEST(ProgramImageLists, AListOfWidthOrHeightZeroGetsNothing) {
  for (auto [w, h] : {std::pair{0, 16}, {16, 0}, {0, 0}, {-3, 16}}) {
    ui::TImageList list(w, h);
    EXPECT_EQ(Load(list, ResourceFile(qx::MemoIconsFileName)), 0);
    EXPECT_EQ(Load(list, ResourceFile(qx::FileIconsFileName)), 0);
    EXPECT_EQ(list.Count(), 0) << w << "x" << h;
  }
}

TEST(ProgramImageLists, MissingAndDamagedFilesLeaveTheListAsItWas) {
  qx::test::TempDir folder;
  qx::TMemoryStream stream;
  qx::TBitmap(32, 16, qx::pf24bit).SaveToStream(stream);
  const std::string bmp(stream.Bytes().begin(), stream.Bytes().end());
  std::string huge = bmp;
  // Width and height in the info header: 60000 x 60000 pixels, more than a bitmap may hold.
  for (size_t at : {18u, 22u}) {
    huge[at] = static_cast<char>(0x60);
    huge[at + 1] = static_cast<char>(0xEA);
    huge[at + 2] = 0;
    huge[at + 3] = 0;
  }
  struct Case {
    const char* name;
    std::string bytes;
    bool write;  // false: no file of that name
  };
  const Case cases[] = {
      {"missing.bmp", "", false},
      {"empty.bmp", "", true},
      {"text.bmp", "this is no bitmap", true},
      {"cut.bmp", bmp.substr(0, 70), true},
      {"huge.bmp", huge, true},
      {"strip.png", bmp, true},  // a strip by its name only
      {"missing.ico", "", false},
      {"empty.ico", "", true},
      {"text.ico", "this is no icon file", true},
      {"header.ico", std::string("\0\0\1\0\5\0", 6), true},  // five entries, none there
  };
  for (const Case& c : cases) {
    const std::string file = folder / c.name;
    if (c.write) qx::WriteFileBytes(file, c.bytes);
    // Two opaque black images, drawn on white.
    ui::TImageList list(16, 16);
    list.Add(qx::TBitmap(32, 16, qx::pf24bit));
    EXPECT_EQ(Load(list, file), 0) << c.name;
    EXPECT_EQ(list.Count(), 2) << c.name;
    EXPECT_EQ(DrawnPixel(list, 1, 8, 8), qx::clBlack) << c.name;
  }
}

}  // namespace
