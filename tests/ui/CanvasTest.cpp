// Drawing on a memory device context, read back pixel by pixel: fills and frames in system
// colours and "none", lines with a pen mode, the focus rectangle, text measures, graphics
// through the image bridge; fonts' size and height rule, their shared handles and the faces
// the Japanese system font names draw with; the text crossing's buffers.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image-codecs/win/GraphicsWin.h"
#include "rtl/graphics/Graphics.h"
#include "ui/Canvas.h"
#include "ui/Font.h"
#include "ui/WinText.h"

namespace {

using qx::RGBToColor;
using qx::TColor;
using ui::TRect;

constexpr TColor kRed = RGBToColor(255, 0, 0);
constexpr TColor kBlue = RGBToColor(0, 0, 255);

// Each 10-pixel cell of the top row gets one kind of fill colour. The frame takes its colour from
// the brush set just before it, not from an argument.
TEST(Canvas, FillsAndFramesResolveSystemColoursAndPaintNothingForNone) {
  qx::gdi::MemoryCanvas surface(40, 40, qx::clWhite);
  {
    // The canvas lives only in this block, so every pixel below is read after the canvas has been
    // destroyed and has let the device context go.
    ui::TCanvas canvas(surface.dc.get());
    canvas.FillRect({0, 0, 10, 10}, kRed);
    canvas.FillRect({10, 0, 20, 10}, ui::clBtnFace);
    canvas.FillRect({20, 0, 30, 10}, ui::clNone);
    canvas.FillRect({30, 0, 40, 10}, qx::clDefault);
    canvas.SetBrushColor(kBlue);
    canvas.FrameRect({0, 20, 10, 30});
  }
  // Each check reads the middle of one cell: (5,5) is the red cell, (15,5) the button-face cell,
  // and so on across the row.
  EXPECT_EQ(surface.Pixel(5, 5), kRed);
  EXPECT_EQ(surface.Pixel(15, 5), static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(surface.Pixel(25, 5), qx::clWhite) << "clNone paints nothing";
  EXPECT_EQ(surface.Pixel(35, 5), qx::clWhite) << "clDefault has no colour of its own";
  // Rectangles exclude their right and bottom edges, so (0,20) and (9,29) are the frame's first
  // and last corner pixels.
  EXPECT_EQ(surface.Pixel(0, 20), kBlue);
  EXPECT_EQ(surface.Pixel(9, 29), kBlue);
  EXPECT_EQ(surface.Pixel(5, 25), qx::clWhite) << "a frame leaves the inside";
}

TEST(Canvas, PenModesAndTheFocusRectangleUndoThemselves) {
  qx::gdi::MemoryCanvas surface(40, 20, qx::clBlack);
  ui::TCanvas canvas(surface.dc.get());
  canvas.SetPen(qx::clWhite);
  // In XOR mode a white pen flips black to white, and a second pass over the same pixels flips
  // them back.
  canvas.SetPenMode(R2_XORPEN);
  canvas.MoveTo(0, 5);
  canvas.LineTo(30, 5);
  EXPECT_EQ(surface.Pixel(10, 5), qx::clWhite);
  canvas.MoveTo(0, 5);
  canvas.LineTo(30, 5);
  EXPECT_EQ(surface.Pixel(10, 5), qx::clBlack) << "the second XOR line takes the first away";

  const TRect focus{2, 8, 22, 18};
  // A snapshot of every pixel, taken before the focus rectangle is drawn, so the second draw can
  // be checked against it.
  const qx::TBitmap before = surface.Pixels();
  canvas.DrawFocusRect(focus);
  int changed = 0;
  // Only the top edge is scanned, and one changed pixel is enough to show that the first draw left
  // a mark.
  for (int x = focus.Left; x < focus.Right; ++x)
    changed += surface.Pixel(x, focus.Top) != qx::clBlack;
  EXPECT_GT(changed, 0);
  canvas.DrawFocusRect(focus);
  const qx::TBitmap after = surface.Pixels();
  // Drawing the same focus rectangle twice must restore every pixel of the surface, not just those
  // on its edge.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
  }
}

TEST(Canvas, TextMeasuresAndTheCanvasGivesTheDeviceContextBack) {
  qx::gdi::MemoryCanvas surface(200, 40, qx::clWhite);
  HDC dc = surface.dc.get();
  // The font selected before the canvas exists; the check at the end of the test needs the canvas
  // to select it back once it is destroyed.
  const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
  {
    ui::TCanvas canvas(dc);
    ui::TFont font;
    font.SetColor(qx::clBlack);
    canvas.SetFont(font);
    // Two equal characters must measure wider than one, and the empty string must measure zero.
    const int one = canvas.TextWidth("あ"), two = canvas.TextWidth("ああ");
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    EXPECT_GT(canvas.TextHeight("あ"), 0);
    TRect r{0, 0, 0, 0};
    // With DT_CALCRECT the empty rectangle grows to fit the text and nothing is drawn, so its
    // width must match TextWidth for the same string.
    canvas.DrawText("ああ", r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.Width(), two);
    TRect box{4, 4, 196, 36};
    canvas.DrawText("テキスト", box, DT_SINGLELINE | DT_VCENTER);
    int inked = 0;
    for (int y = 4; y < 36; ++y) {
      // Only the left part of the box is scanned, because single-line text without a centring flag
      // starts at the box's left edge.
      for (int x = 4; x < 100; ++x) inked += surface.Pixel(x, y) != qx::clWhite;
    }
    EXPECT_GT(inked, 0) << "no text was drawn";
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
}

TEST(Canvas, GraphicsDrawThroughTheImageBridge) {
  qx::TBitmap red(4, 4, qx::pf24bit);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) red.SetPixel(x, y, kRed);
  }
  qx::gdi::MemoryCanvas surface(30, 30, qx::clWhite);
  ui::TCanvas canvas(surface.dc.get());
  // The 4×4 bitmap drawn at (2,2) covers pixels 2 to 5 on each axis, so (6,6) is the first pixel
  // outside it.
  canvas.Draw(2, 2, red);
  EXPECT_EQ(surface.Pixel(2, 2), kRed);
  EXPECT_EQ(surface.Pixel(5, 5), kRed);
  EXPECT_EQ(surface.Pixel(6, 6), qx::clWhite);
  // The bitmap is stretched to 16×16 over pixels 10 to 25; 26 is the excluded right and bottom
  // edge.
  canvas.StretchDraw({10, 10, 26, 26}, red);
  EXPECT_EQ(surface.Pixel(25, 25), kRed);
  EXPECT_EQ(surface.Pixel(26, 26), qx::clWhite);
  canvas.StretchDraw({0, 20, 0, 30}, red);  // an empty rectangle draws nothing
  EXPECT_EQ(surface.Pixel(0, 25), qx::clWhite);
}

TEST(Font, SizeAndHeightFollowThePixelsPerInch) {
  struct Case {
    int points, ppi, height;
  };
  // Each height is minus points × ppi / 72, rounded. For example 10 pt at 96 ppi gives 13.33, so
  // -13, and 9 pt at 120 ppi gives exactly -15. A size of 0 stays 0.
  for (const Case& c : {Case{9, 96, -12}, Case{10, 96, -13}, Case{9, 120, -15}, Case{12, 96, -16},
                        Case{0, 96, 0}}) {
    EXPECT_EQ(ui::FontHeightForSize(c.points, c.ppi), c.height) << c.points << "pt at " << c.ppi;
  }
  // 13 × 72 / 96 = 9.75. For a positive cell height of 12 the size is 12 × 72 / 96 = 9, returned
  // with its sign flipped.
  EXPECT_EQ(ui::FontSizeForHeight(-13, 96), 10) << "9.75 points round to 10";
  EXPECT_EQ(ui::FontSizeForHeight(12, 96), -9) << "a cell height gives a negative size";

  ui::TFont a, b;
  EXPECT_EQ(a.Charset(), SHIFTJIS_CHARSET);
  EXPECT_EQ(a.Size(), 9);
  // Two fonts with the same attributes share one handle. The colour belongs to the font object but
  // not to the handle's key, while styles do change the handle.
  EXPECT_EQ(a.Handle(), b.Handle()) << "one handle per distinct font";
  b.SetColor(kRed);
  EXPECT_EQ(a.Handle(), b.Handle()) << "the colour is no part of the handle";
  b.SetStyles(ui::fsBold | ui::fsUnderline);
  EXPECT_NE(a.Handle(), b.Handle());
  LOGFONTW lf{};
  // The LOGFONTW is read back from the handle itself, so the checks cover what was actually
  // created rather than the font object's fields.
  GetObjectW(b.Handle(), sizeof lf, &lf);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_EQ(ui::FromWide(lf.lfFaceName), "ＭＳ Ｐゴシック");
}

// A line of Latin, kana, kanji and half-width kana in face, 16 pixels high, black on white.
std::vector<TColor> Sample(const std::string& face) {
  // Every sample uses the same surface size, height, colour and origin, so two samples are equal
  // only if the same glyphs land on the same pixels.
  qx::gdi::MemoryCanvas surface(200, 24, qx::clWhite);
  ui::TCanvas canvas(surface.dc.get());
  ui::TFont font;
  font.SetName(face);
  font.SetHeight(-16);
  font.SetColor(qx::clBlack);
  canvas.SetFont(font);
  // Narrow and wide Latin letters, a period and half-width kana make fixed- and proportional-pitch
  // faces advance differently, so the pixels tell the two pitches apart.
  canvas.TextOut(2, 2, "Wi.あ漢ｶﾅ");
  std::vector<TColor> pixels;
  // The pixels are gathered row by row, so the vectors compare position by position.
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) pixels.push_back(surface.Pixel(x, y));
  }
  return pixels;
}

// The faces the settings name by default (the memo list "ＭＳ Ｐゴシック", the editor
// "ＭＳ ゴシック") and their kin, by their Japanese and their Latin names, draw with a face
// of their own pitch: under Wine the installed IPA faces stand in for them, where a missing face
// would fall back to one face whatever the pitch.
TEST(Font, TheJapaneseSystemFacesDrawWithAFaceOfTheirPitch) {
  struct Case {
    const char* face;
    const char* drawnAs;
    const char* otherPitch;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic", "IPAPGothic"},   {"MS Gothic", "IPAGothic", "IPAPGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic", "IPAGothic"}, {"MS PGothic", "IPAPGothic", "IPAGothic"},
      {"MS UI Gothic", "IPAPGothic", "IPAGothic"},    {"ＭＳ 明朝", "IPAMincho", "IPAPMincho"},
      {"MS Mincho", "IPAMincho", "IPAPMincho"},       {"ＭＳ Ｐ明朝", "IPAPMincho", "IPAMincho"},
      {"MS PMincho", "IPAPMincho", "IPAMincho"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    const std::vector<TColor> drawn = Sample(c.face);
    // At least one pixel must differ from white; otherwise the comparisons below could match two
    // blank samples.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), qx::clWhite), std::ssize(drawn)) << "no text";
    EXPECT_TRUE(drawn == Sample(c.drawnAs)) << "not drawn as " << c.drawnAs;
    EXPECT_FALSE(drawn == Sample(c.otherPitch)) << "drawn as " << c.otherPitch;
  }
}

TEST(WinText, CopiesAreCutToTheBufferAndBuffersOutliveTheCall) {
  struct Case {
    const char* text;
    size_t capacity;
    const wchar_t* expected;
  };
  for (const Case& c : {Case{"日本語", 10, L"日本語"}, Case{"日本語", 3, L"日本"},
                        Case{"abc", 1, L""}, Case{"", 4, L""}}) {
    // The buffer is filled with '#' beforehand, so std::wstring(buffer) only stops where
    // CopyToWide itself wrote a terminator.
    wchar_t buffer[10];
    wmemset(buffer, L'#', 10);
    // The copy keeps room for the terminator. A capacity of 3 holds two characters plus the
    // terminator, and a capacity of 1 holds the terminator alone. The return value counts the
    // characters without the terminator.
    const size_t n = ui::CopyToWide(c.text, buffer, c.capacity);
    EXPECT_EQ(std::wstring(buffer), c.expected);
    EXPECT_EQ(n, wcslen(c.expected));
  }
  wchar_t untouched = L'#';
  // With a capacity of 0 nothing is written, not even a terminator.
  EXPECT_EQ(ui::CopyToWide("abc", &untouched, 0), 0u);
  EXPECT_EQ(untouched, L'#');

  ui::TWideBuffer buffer;
  // Assign returns a pointer into the buffer, which stays valid after the call. Length counts
  // UTF-16 units, four here.
  const wchar_t* p = buffer.Assign("メモ一覧");
  EXPECT_EQ(std::wstring(p), L"メモ一覧");
  EXPECT_EQ(buffer.Length(), 4u);
  EXPECT_EQ(ui::FromWide(buffer.Data()), "メモ一覧");
}

}  // namespace
