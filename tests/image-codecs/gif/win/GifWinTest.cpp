// The GIF image on the real window system (Wine): drawn into memory device contexts and carried
// through the clipboard.
#include <gtest/gtest.h>

#include "GifTestUtil.h"
#include "image-codecs/gif/win/GIFWin.h"
#include "image-codecs/win/GraphicsWin.h"

namespace qx::gif::test {
namespace {

std::vector<uint8_t> Animation() {
  std::vector<uint8_t> px(40 * 30);
  // Index values from 0 to 15 in a pattern that changes both along each row and from row to row.
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i * 7 + i / 40) % 16);
  Bytes b;
  b.screen(40, 30, 3).u8(0x21).u8(0xFF).u8(11).str("NETSCAPE2.0").add({3, 1, 0, 0, 0});
  // The full-size 40 x 30 first frame.
  b.gce(1, 10).image(0, 0, 40, 30).add(PackLiterals(4, px));
  // A second, 4 x 1 frame at (5, 5) with its own graphic control block, followed by the trailer.
  b.gce(1, 20, 5).image(5, 5, 4, 1).add(PackLiterals(3, {5, 1, 5, 2})).u8(0x3B);
  return b.v;
}

TEST(GifWin, FirstFrameDrawnOneToOneGivesTheBitmapsPixels) {
  TGIFImage img;
  ASSERT_EQ(Load(img, Animation()), "");
  img.PaintOptions = goTransparent;  // the first frame, not the animation
  // The canvas is 2 pixels larger than the image on each side and is pre-filled with a marker
  // colour, so pixels that are never painted can be detected.
  gdi::MemoryCanvas canvas(44, 34, RGBToColor(1, 2, 3));
  gdi::DrawGraphic(canvas.dc.get(), TRect{2, 2, 42, 32}, img);
  const TBitmap* first = img.GetFirstFrameBitmap();
  ASSERT_NE(first, nullptr);
  int wrong = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) wrong += canvas.Pixel(x + 2, y + 2) != first->Pixel(x, y);
  // Every pixel of the first frame lands one to one at the 2-pixel offset.
  EXPECT_EQ(wrong, 0);
  // The corners outside the drawn rectangle keep the marker colour.
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(1, 2, 3));
  EXPECT_EQ(canvas.Pixel(43, 33), RGBToColor(1, 2, 3));
}

TEST(GifWin, TransparentPixelsShowWhatWasThere) {
  Bytes b;
  b.screen(3, 1).gce(0, 0, 0).image(0, 0, 3, 1).add(PackLiterals(2, {1, 0, 3})).u8(0x3B);
  TGIFImage img;
  ASSERT_EQ(Load(img, b.v), "");
  gdi::MemoryCanvas canvas(3, 1, RGBToColor(200, 100, 50));
  gdi::DrawGraphic(canvas.dc.get(), TRect{0, 0, 3, 1}, img);
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(85, 85, 85));
  // Pixel index 0 is transparent here, so the canvas colour shows through; indices 1 and 3 are
  // painted.
  EXPECT_EQ(canvas.Pixel(1, 0), RGBToColor(200, 100, 50));
  EXPECT_EQ(canvas.Pixel(2, 0), clWhite);
}

TEST(GifWin, ClipboardCarriesTheWholeFileAndABitmap) {
  RegisterGIFImage();
  EXPECT_EQ(TPicture::FileFormatDescription("gif"), "GIF Image");
  EXPECT_TRUE(TPicture::SupportsClipboardFormat(GIFClipboardFormat()));
  TGIFImage img;
  ASSERT_EQ(Load(img, Animation()), "");
  CopyGIFToClipboard(nullptr, img);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Besides the GIF file itself, a plain device-independent bitmap is put on the clipboard.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  CloseClipboard();
  TGIFImage pasted;
  ASSERT_TRUE(PasteGIFFromClipboard(nullptr, pasted));
  ASSERT_EQ(pasted.Images().Count(), 2);
  // The pasted image saves to exactly the same bytes, so the file went through unchanged.
  EXPECT_EQ(Save(pasted), Save(img));
}

TEST(GifWin, PastingAPlainBitmapGivesOneFrame) {
  TBitmap bmp(5, 4, pf24bit);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) bmp.SetPixel(x, y, (x + y) % 2 ? clWhite : clBlack);
  ASSERT_TRUE(gdi::CopyGraphicToClipboard(nullptr, bmp));
  TGIFImage pasted;
  ASSERT_TRUE(PasteGIFFromClipboard(nullptr, pasted));
  ASSERT_EQ(pasted.Images().Count(), 1);
  EXPECT_EQ(pasted.Width(), 5);
  const TGIFSubImage& f = *pasted.Images()[0];
  EXPECT_EQ(f.ColorMapInUse().Colors(f.Pixels(1, 0)), clWhite);
}

}  // namespace
}  // namespace qx::gif::test
