// Icons and metafiles made with the real window system (Wine) imported as frames.
#include <gtest/gtest.h>

#include "GifTestUtil.h"
#include "image-codecs/gif/win/GIFImportWin.h"
#include "image-codecs/win/GraphicsWin.h"

namespace qx::gif::test {
namespace {

const TColor Red = RGBToColor(255, 0, 0), Blue = RGBToColor(0, 0, 255),
             Green = RGBToColor(0, 255, 0);

// The colour a frame shows at (x, y), or clNone where it is transparent.
TColor Shown(const TGIFSubImage& f, int x, int y) {
  const int p = f.Pixels(x, y);
  if (f.Transparent() && p == f.GraphicControlExtension()->TransparentColorIndex()) return clNone;
  return f.ColorMapInUse().Colors(p);
}

TEST(GifImportWin, IconMaskBecomesTheTransparentPixels) {
  // 4 x 2: colours from the cube the import reduces to; the mask leaves out two pixels.
  TBitmap colors(4, 2, pf24bit);
  const TColor row[2][4] = {{Red, Blue, Green, Red}, {Blue, Blue, Green, Green}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) colors.SetPixel(x, y, row[y][x]);
  const gdi::Owned<HBITMAP> color = gdi::CreateDibSection(colors);
  // Mask rows are words: bit 7 of the first byte is x = 0; a set bit lets the background show.
  const uint16_t maskBits[2] = {0x0040, 0x0010};  // (1, 0) and (3, 1)
  const gdi::Owned<HBITMAP> mask(CreateBitmap(4, 2, 1, 1, maskBits));
  ICONINFO info{TRUE, 0, 0, mask.get(), color.get()};
  TIcon icon(CreateIconIndirect(&info));
  ASSERT_NE(icon.Handle(), nullptr);

  TGIFImage img;
  ASSERT_EQ(AddIcon(img, icon), 0);
  const TGIFSubImage& f = *img.Images()[0];
  ASSERT_EQ(f.Width(), 4);
  ASSERT_EQ(f.Height(), 2);
  ASSERT_TRUE(f.Transparent());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool masked = (x == 1 && y == 0) || (x == 3 && y == 1);
      EXPECT_EQ(Shown(f, x, y), masked ? clNone : row[y][x]) << x << "," << y;
    }
  // and the file written from it says so too
  TGIFImage again;
  ASSERT_EQ(Load(again, Save(img)), "");
  EXPECT_EQ(Shown(*again.Images()[0], 1, 0), clNone);
  EXPECT_EQ(Shown(*again.Images()[0], 0, 0), Red);
}

TEST(GifImportWin, MetafilePaintsOnlyWhereItDraws) {
  // Recorded for the screen with a frame of 20 x 10 of its pixels; a blue box in the middle.
  HDC screen = GetDC(nullptr);
  const int hmm = GetDeviceCaps(screen, HORZSIZE) * 100, hres = GetDeviceCaps(screen, HORZRES);
  const int vmm = GetDeviceCaps(screen, VERTSIZE) * 100, vres = GetDeviceCaps(screen, VERTRES);
  const RECT frame{0, 0, MulDiv(20, hmm, hres), MulDiv(10, vmm, vres)};
  HDC recorder = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(recorder, nullptr);
  const gdi::Owned<HBRUSH> brush(CreateSolidBrush(RGB(0, 0, 255)));
  const RECT box{5, 2, 15, 8};
  FillRect(recorder, &box, brush.get());
  TMetafile metafile(CloseEnhMetaFile(recorder));
  EXPECT_NEAR(metafile.Width(), 20, 1);
  EXPECT_NEAR(metafile.Height(), 10, 1);

  TGIFImage img;
  ASSERT_EQ(AddMetafile(img, metafile), 0);
  const TGIFSubImage& f = *img.Images()[0];
  EXPECT_EQ(f.Width(), metafile.Width());
  EXPECT_EQ(f.Height(), metafile.Height());
  EXPECT_EQ(Shown(f, 10, 5), Blue);
  EXPECT_EQ(Shown(f, 6, 3), Blue);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{2, 5}, std::pair{10, 0},
                      std::pair{f.Width() - 1, f.Height() - 1}})
    EXPECT_EQ(Shown(f, x, y), clNone) << x << "," << y;
}

TEST(GifImportWin, MissingHandlesGiveEmptyFrames) {
  TGIFImage img;
  TGIFSubImage frame(&img);
  AssignIcon(frame, TIcon(nullptr));
  EXPECT_TRUE(frame.Empty());
  AssignMetafile(frame, TMetafile(nullptr));
  EXPECT_TRUE(frame.Empty());
}

}  // namespace
}  // namespace qx::gif::test
