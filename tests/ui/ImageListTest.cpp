// Image lists for real under Wine: tiles, masks, overlays and glyph copies read back as pixels;
// a list given to a control outlives it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "image-codecs/win/GraphicsWin.h"
#include "rtl/graphics/Graphics.h"
#include "rtl/graphics/ImageTiles.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"
#include "ui/ToolBar.h"

namespace {

constexpr qx::TColor kRed = qx::RGBToColor(255, 0, 0);
constexpr qx::TColor kGreen = qx::RGBToColor(0, 255, 0);
constexpr qx::TColor kBlue = qx::RGBToColor(0, 0, 255);
constexpr qx::TColor kYellow = qx::RGBToColor(255, 255, 0);
constexpr qx::TColor kMagenta = qx::RGBToColor(255, 0, 255);

qx::TBitmap Filled(int w, int h, qx::TColor c) {
  qx::TBitmap b(w, h, qx::pf24bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, c);
  return b;
}

void FillRect(qx::TBitmap& b, int left, int top, int right, int bottom, qx::TColor c) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) b.SetPixel(x, y, c);
}

// What drawing image (with an overlay) on white shows.
qx::TBitmap Drawn(const ui::TImageList& list, int image, int overlay = -1) {
  qx::gdi::MemoryCanvas canvas(list.Width(), list.Height(), qx::clWhite, qx::pf24bit);
  list.Draw(canvas.dc.get(), 0, 0, image, overlay);
  return canvas.Pixels();
}

TEST(ImageList, APictureOfSeveralTilesAddsOneImageATile) {
  ui::TImageList list(16, 16);
  EXPECT_EQ(list.Add(Filled(48, 16, kRed)), 0);
  EXPECT_EQ(list.Add(Filled(16, 16, kBlue)), 3);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(Drawn(list, 3).Pixel(8, 8), kBlue);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, AMaskColourMakesItsPixelsTransparentAndNoneKeepsThem) {
  qx::TBitmap picture = Filled(16, 16, kRed);
  FillRect(picture, 4, 4, 12, 12, kGreen);
  ui::TImageList list(16, 16);
  ASSERT_EQ(list.Add(picture, kGreen), 0);
  ASSERT_EQ(list.Add(picture), 1);
  const qx::TBitmap masked = Drawn(list, 0), unmasked = Drawn(list, 1);
  EXPECT_EQ(masked.Pixel(0, 0), kRed);
  EXPECT_EQ(masked.Pixel(8, 8), qx::clWhite);
  EXPECT_EQ(unmasked.Pixel(0, 0), kRed);
  EXPECT_EQ(unmasked.Pixel(8, 8), kGreen);
}

TEST(ImageList, AnOverlayIsDrawnOverTheImageOnlyWhenAsked) {
  ui::TImageList list(16, 16);
  qx::TBitmap mark = Filled(16, 16, kGreen);
  FillRect(mark, 0, 0, 8, 16, kYellow);  // the left half, the rest masked away
  ASSERT_EQ(list.Add(Filled(16, 16, kBlue)), 0);
  ASSERT_EQ(list.Add(mark, kGreen), 1);
  ASSERT_TRUE(list.SetOverlay(1, 0));
  EXPECT_FALSE(list.SetOverlay(1, 15)) << "the system has overlays 1 to 15 only";
  EXPECT_FALSE(list.SetOverlay(7, 1)) << "no image 7";

  const qx::TBitmap with = Drawn(list, 0, 0), without = Drawn(list, 0);
  EXPECT_EQ(with.Pixel(2, 8), kYellow);
  EXPECT_EQ(with.Pixel(13, 8), kBlue);
  EXPECT_EQ(without.Pixel(2, 8), kBlue);
  // The overlay stays an image of its own.
  EXPECT_EQ(Drawn(list, 1).Pixel(2, 8), kYellow);
  EXPECT_EQ(Drawn(list, 1).Pixel(13, 8), qx::clWhite);
}

TEST(ImageList, AGlyphKeepsTheOpaquePixelsAndMarksTheTransparentOnesWithAFreeColour) {
  // Magenta is opaque here, so the glyph must pick another transparent colour.
  qx::TBitmap picture = Filled(16, 16, kMagenta);
  FillRect(picture, 0, 0, 16, 4, kGreen);
  ui::TImageList list(16, 16);
  ASSERT_EQ(list.Add(picture, kGreen), 0);

  qx::TBitmap glyph = list.Glyph(0);
  ASSERT_EQ(glyph.Width(), 16);
  ASSERT_EQ(glyph.Height(), 16);
  EXPECT_TRUE(glyph.Transparent());
  const qx::TColor key = glyph.TransparentColor();
  EXPECT_NE(key, kMagenta);
  EXPECT_EQ(glyph.Pixel(5, 10), kMagenta);
  EXPECT_EQ(glyph.Pixel(5, 1), key);

  // Drawn through the bitmap model, the transparent part leaves the canvas.
  qx::TBitmap canvas = Filled(16, 16, kBlue);
  glyph.Draw(canvas, {0, 0, 16, 16});
  EXPECT_EQ(canvas.Pixel(5, 1), kBlue);
  EXPECT_EQ(canvas.Pixel(5, 10), kMagenta);

  EXPECT_TRUE(list.Glyph(1).Empty());
  EXPECT_TRUE(list.Glyph(-1).Empty());
}

TEST(ImageList, AListOfWidthOrHeightZeroAddsNothing) {
  for (auto [w, h] : {std::pair{0, 16}, {16, 0}, {0, 0}, {-3, 16}}) {
    ui::TImageList list(w, h);
    EXPECT_EQ(list.Add(Filled(16, 16, kRed)), -1) << w << "x" << h;
    EXPECT_EQ(list.AddTiles(qx::TilesFromStrip(Filled(32, 16, kRed), 16, 16)), 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Glyph(0).Empty());
  }
  // Resizing empties the list and keeps its handle.
  ui::TImageList list(16, 16);
  list.Add(Filled(16, 16, kRed));
  HIMAGELIST handle = list.Handle();
  list.SetSize(0, 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Add(Filled(16, 16, kRed)), -1);
  list.SetSize(8, 8);
  EXPECT_EQ(list.Handle(), handle);
  EXPECT_EQ(list.Add(Filled(16, 8, kRed)), 0);
  EXPECT_EQ(list.Count(), 2);
}

TEST(ImageList, TilesOfAStripAreAddedEachWithItsMask) {
  // 100 x 20 pixels in 16 x 16 tiles: 7 a row, 2 rows. Each tile is masked by its bottom-left
  // pixel in the strip; the last one shows one red pixel.
  qx::TBitmap picture = Filled(100, 20, kGreen);
  picture.SetPixel(96, 16, kRed);
  ui::TImageList list(16, 16);
  EXPECT_EQ(list.AddTiles(qx::TilesFromStrip(picture, 16, 16)), 14);
  EXPECT_EQ(list.Count(), 14);
  // The part of the last tile beyond the strip is transparent.
  const qx::TBitmap last = Drawn(list, 13);
  EXPECT_EQ(last.Pixel(0, 0), kRed);
  EXPECT_EQ(last.Pixel(1, 0), qx::clWhite);
  EXPECT_EQ(last.Pixel(5, 0), qx::clWhite) << "beyond the strip";
  EXPECT_EQ(last.Pixel(0, 5), qx::clWhite) << "beyond the strip";
}

// A control only draws from the list it is given: the list answers after the control's end,
// and its owner's destroy is the one that ends it. (A second destroy of a list already gone
// fails, and the control's pictures would have been drawn from freed memory before it.)
TEST(ImageList, AListGivenToAControlOutlivesItAndItsOwnerDestroysItOnce) {
  using Make = std::function<std::unique_ptr<ui::TWinControl>(ui::TForm&, HIMAGELIST)>;
  auto listView = [](ui::TViewStyle style, bool measureEmpty) -> Make {
    return [=](ui::TForm& form, HIMAGELIST images) {
      auto list = std::make_unique<ui::TListView>();
      list->SetViewStyle(style);
      if (style == ui::TViewStyle::vsReport)
        list->SetSmallImages(images);
      else
        list->SetLargeImages(images);
      list->Create(form);
      // An empty list is measured with a second list view made for the moment.
      if (measureEmpty) {
        EXPECT_GT(list->RowHeight(), 0);
      }
      return std::unique_ptr<ui::TWinControl>(std::move(list));
    };
  };
  const struct {
    const char* control;
    Make make;
  } cases[] = {
      {"a report list's small pictures", listView(ui::TViewStyle::vsReport, false)},
      {"an icon list's large pictures", listView(ui::TViewStyle::vsIcon, false)},
      {"an empty report list measured", listView(ui::TViewStyle::vsReport, true)},
      {"a tab control",
       [](ui::TForm& form, HIMAGELIST images) {
         auto tabs = std::make_unique<ui::TTabControl>();
         tabs->SetImages(images);
         tabs->Create(form);
         tabs->AddTab("すべて");
         return std::unique_ptr<ui::TWinControl>(std::move(tabs));
       }},
      {"a toolbar",
       [](ui::TForm& form, HIMAGELIST images) {
         auto bar = std::make_unique<ui::TToolBar>();
         bar->Create(form);
         bar->SetImages(images);
         return std::unique_ptr<ui::TWinControl>(std::move(bar));
       }},
  };
  ui::TForm form{"TQxImageListTestForm"};
  uitest::MakeForm(form, {80, 80, 480, 380});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    HIMAGELIST images = ImageList_Create(16, 24, ILC_COLOR24 | ILC_MASK, 2, 0);
    ASSERT_TRUE(ImageList_SetImageCount(images, 2));
    c.make(form, images).reset();
    int width = 0, height = 0;
    EXPECT_TRUE(ImageList_GetIconSize(images, &width, &height));
    EXPECT_EQ(height, 24);
    EXPECT_EQ(ImageList_GetImageCount(images), 2);
    EXPECT_TRUE(ImageList_Destroy(images));
  }
}

}  // namespace
