// What the editor shows on the screen, read back as pixels: fills, marks and bars in their
// colours (never glyph shapes).
#include "EditorTestSupport.h"

#include "ui/ImageList.h"

using namespace edtest;
using qx::editor::TColor;
using qx::editor::TEditor;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0),
                   kMagenta = RGB(255, 0, 255), kNavy = RGB(0, 0, 128), kWhite = RGB(255, 255, 255),
                   kBlack = RGB(0, 0, 0);

TColor C(COLORREF c) {
  return static_cast<TColor>(c);
}

// The pixels of the cell (row, col), the underline's pixel row left out.
int InCell(EditorForm<>& f, const qx::TBitmap& b, int row, int col, COLORREF c) {
  const POINT p = f.Cell(row, col);
  return CountColor(b, p.x, p.y, p.x + f.Model().ColWidth(), p.y + f.Model().FontHeight(), c);
}

TEST(EditorPaint, EndMarksInTheirColours) {
  EditorForm<> f;
  auto& marks = f.Model().Marks();
  marks.EofMark.SetColor(C(kRed));
  marks.EofMark.SetVisible(true);
  marks.RetMark.SetColor(C(kBlue));
  marks.RetMark.SetVisible(true);
  marks.WrapMark.SetColor(C(kGreen));
  marks.WrapMark.SetVisible(true);
  f.SetText("ab\r\ncd");
  qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
  EXPECT_GT(InCell(f, shot, 0, 2, kBlue), 2);  // the line end's arrow
  EXPECT_EQ(InCell(f, shot, 0, 2, kRed), 0);
  EXPECT_GT(InCell(f, shot, 1, 2, kRed) + InCell(f, shot, 1, 3, kRed), 2);  // "[EOF]" after "cd"
  EXPECT_EQ(InCell(f, shot, 1, 2, kBlue), 0);
  // A text ending with a line break shows "[EOF]" at the start of the row after it.
  f.SetText("ab\r\n");
  shot = testsupport::CaptureClient(f.Ed());
  EXPECT_GT(InCell(f, shot, 1, 0, kRed) + InCell(f, shot, 1, 1, kRed), 2);
  EXPECT_GT(InCell(f, shot, 0, 2, kBlue), 2);
  // A wrapped row ends with the wrap mark.
  f.Model().WrapOption().SetWrapByte(20);
  f.Model().SetWordWrap(true);
  f.SetText(std::string(30, 'x'));
  ASSERT_EQ(f.Model().RowAttribute(0), 1);
  shot = testsupport::CaptureClient(f.Ed());
  const int wrapAt = static_cast<int>(f.Model().RowText(0).size());
  EXPECT_GT(InCell(f, shot, 0, wrapAt, kGreen), 2);
  // Marks that are not visible are not drawn.
  marks.RetMark.SetVisible(false);
  f.Model().SetWordWrap(false);
  f.SetText("ab\r\ncd");
  shot = testsupport::CaptureClient(f.Ed());
  EXPECT_EQ(InCell(f, shot, 0, 2, kBlue), 0);
}

// A double-byte character that the right edge cuts is drawn whole and clipped, never as a
// byte of its own ("?"): at every width the window shows a crop of what a wider window shows.
// The characters start at even columns on one row and at odd ones on the other, so the edge
// falls inside a character on both sides of its middle; without a border the last column the
// window shows in part lies further right.
TEST(EditorPaint, ACharacterCutAtTheRightEdgeIsDrawnClipped) {
  using qx::editor::TEditorBorderStyle;
  std::string jp;
  for (int i = 0; i < 60; ++i) jp += i % 2 ? "漢" : "あ";
  struct Case {
    const char* face;
    int points;
    TEditorBorderStyle border;
  } cases[] = {{"IPAGothic", 10, TEditorBorderStyle::bsSingle},
               {"IPAGothic", 14, TEditorBorderStyle::bsNone},
               {"DejaVu Sans Mono", 10, TEditorBorderStyle::bsNone},
               {"DejaVu Sans Mono", 14, TEditorBorderStyle::bsSingle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.points) + "pt" +
                 (c.border == TEditorBorderStyle::bsNone ? ", no border" : ""));
    EditorForm<> f(640, 120);
    f.editor.SetBorderStyle(c.border);
    ui::TFont font = f.editor.Font();
    font.SetName(c.face);
    font.SetHeight(-MulDiv(c.points, 96, 72));
    f.editor.SetFont(font);
    f.SetText(jp + "\r\na" + jp + "\r\n");
    SetFocus(f.form.Handle());  // no caret in the pictures
    Pump();
    const auto& m = f.Model();
    const int cw = m.ColWidth(), top = m.TopMargin(), bottom = top + 2 * m.RowHeight();
    ASSERT_GT(static_cast<int>(jp.size()) * cw, 640);
    const qx::TBitmap wide = testsupport::CaptureClient(f.Ed());
    for (int width = 300; width <= 300 + 2 * cw; ++width) {
      f.editor.SetBounds(10, 10, width, 120);
      const qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
      EXPECT_EQ(CountDiffering(shot, wide, 0, top, shot.Width(), bottom), 0)
          << "width " << width << ", the edge at column "
          << (shot.Width() - m.LeftMargin()) / static_cast<double>(cw);
    }
  }
}

// A part of a row as OnDrawLine announces it.
struct Part {
  int index;
  std::string line;
  int left, right;
  bool selected;
  bool operator==(const Part&) const = default;
  friend std::ostream& operator<<(std::ostream& o, const Part& p) {
    return o << p.index << " \"" << p.line << "\" " << p.left << ".." << p.right
             << (p.selected ? " selected" : "");
  }
};

TEST(EditorPaint, EachPaintedPartOfARowIsAnnounced) {
  EditorForm<> f;
  f.SetText("a\tb\r\nxyz\r\n");
  std::vector<Part> parts;
  f.editor.OnDrawLine = [&](TEditor&, const std::string& line, int x, int y, int index,
                            const qx::editor::TRect& rect, bool selected) {
    parts.push_back({index, line, rect.Left, rect.Right, selected});
    EXPECT_EQ(x, f.Model().LeftMargin());
    EXPECT_EQ(y, f.Cell(index, 0).y);
    EXPECT_EQ(rect.Top, y);
  };
  auto paint = [&] {
    parts.clear();
    InvalidateRect(f.Ed(), nullptr, TRUE);
    UpdateWindow(f.Ed());
  };
  paint();
  RECT client;
  GetClientRect(f.Ed(), &client);
  const int left = f.Model().LeftMargin(), right = client.right;
  EXPECT_EQ(parts, (std::vector<Part>{{0, "a       b", left, right, false},
                                      {1, "xyz", left, right, false}}));
  // A selection from column 1 of the second row on: that row is announced in two parts, the
  // selected one told so.
  SendMessageW(f.Ed(), EM_SETSEL, 6, 10);
  paint();
  const int x1 = f.Cell(1, 1).x;
  EXPECT_EQ(parts, (std::vector<Part>{{0, "a       b", left, right, false},
                                      {1, "xyz", left, x1, false},
                                      {1, "xyz", x1, right, true}}));
  // Within one row: the part before it, the selection and the part after it.
  SendMessageW(f.Ed(), EM_SETSEL, 1, 2);
  paint();
  const int x1a = f.Cell(0, 1).x, x8 = f.Cell(0, 8).x;
  EXPECT_EQ(parts, (std::vector<Part>{{0, "a       b", left, x1a, false},
                                      {0, "a       b", x1a, x8, true},
                                      {0, "a       b", x8, right, false},
                                      {1, "xyz", left, right, false}}));
}

TEST(EditorPaint, SelectionAndUnderlineColours) {
  EditorForm<> f;
  auto& select = f.Model().View().Colors().Select();
  select.SetBkColor(C(kNavy));
  select.SetColor(C(kWhite));
  f.Model().Marks().Underline.SetColor(C(kMagenta));
  f.Model().Marks().Underline.SetVisible(true);
  f.SetText("abcd\r\nefgh");
  SendMessageW(f.Ed(), EM_SETSEL, 7, 7);
  qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
  // The caret row's underline runs under the whole row, one pixel high.
  const int y = f.Cell(1, 0).y + f.Model().FontHeight();
  const int width = shot.Width();
  EXPECT_GT(CountColor(shot, f.Cell(1, 0).x, y, width - 4, y + 1, kMagenta), width / 2);
  EXPECT_EQ(CountColor(shot, 0, f.Cell(0, 0).y, width, y, kMagenta), 0);

  // A selection over two rows: its cells are navy; the rest stays white.
  SendMessageW(f.Ed(), EM_SETSEL, 1, 8);
  shot = testsupport::CaptureClient(f.Ed());
  const int cell = f.Model().ColWidth() * f.Model().FontHeight();
  for (auto [row, col] : {std::pair{0, 1}, {0, 3}, {1, 0}, {1, 1}})
    EXPECT_GT(InCell(f, shot, row, col, kNavy), cell / 3) << row << "," << col;
  for (auto [row, col] : {std::pair{0, 0}, {1, 2}})
    EXPECT_EQ(InCell(f, shot, row, col, kNavy), 0) << row << "," << col;
  // The first row's selection reaches the right edge (its line break is selected).
  EXPECT_GT(InCell(f, shot, 0, 10, kNavy), cell / 2);
  // No underline while a selection is shown.
  EXPECT_EQ(CountColor(shot, 0, 0, width, shot.Height(), kMagenta), 0);
  // The selection goes: so does the navy.
  SendMessageW(f.Ed(), EM_SETSEL, static_cast<WPARAM>(-1), 0);
  shot = testsupport::CaptureClient(f.Ed());
  EXPECT_EQ(CountColor(shot, 0, 0, width, shot.Height(), kNavy), 0);
}

TEST(EditorPaint, LineNumbersMarksAndTheRuler) {
  EditorForm<> f;
  auto& m = f.Model();
  const COLORREF barBk = RGB(200, 200, 0), numbers = RGB(128, 0, 0), rulerBk = RGB(0, 200, 200);
  m.Leftbar().SetBkColor(C(barBk));
  m.Leftbar().SetColor(C(numbers));
  m.Leftbar().SetVisible(true);
  m.Ruler().SetBkColor(C(rulerBk));
  m.Ruler().SetColor(C(kBlack));
  m.Ruler().SetMarkColor(C(kRed));
  m.Ruler().SetVisible(true);
  f.SetText("abc\r\ndef\r\nghi");
  SendMessageW(f.Ed(), EM_SETSEL, 7, 7);  // row 1, column 2
  m.PutRowMark(2, 4);
  const qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
  const int cw = m.ColWidth(), left = m.LeftMargin(), rh = m.RowHeight();
  const int barX1 = m.ImagebarWidth(), barX2 = barX1 + m.LeftbarWidth() - 2;
  for (int row = 0; row < 4; ++row) {
    const int y = f.Cell(row, 0).y;
    SCOPED_TRACE(row);
    // The bar's background, and a number in its colour on the rows of the text (the text does
    // not end with a line break, so the row after it has none).
    EXPECT_GT(CountColor(shot, barX1, y, barX2, y + rh, barBk), (barX2 - barX1) * rh / 2);
    const int ink = CountColor(shot, barX1, y, barX2, y + rh, numbers);
    if (row < 3) {
      EXPECT_GT(ink, 0);
    } else {
      EXPECT_EQ(ink, 0);
    }
  }
  // The image bar (in the left bar's colour) shows mark 4's picture on row 2 only.
  auto inked = [&](int row) {
    const int y = f.Cell(row, 0).y;
    return m.ImagebarWidth() * rh - CountColor(shot, 0, y, m.ImagebarWidth(), y + rh, barBk);
  };
  EXPECT_GT(inked(2), 4);
  EXPECT_EQ(inked(1), 0);
  // The ruler: its background, a tall tick every ten columns, and the caret's column marked.
  const int rulerH = m.RulerHeight();
  EXPECT_GT(CountColor(shot, left, 0, shot.Width(), rulerH - 2, rulerBk), shot.Width() / 2);
  const int tick10 = left + 10 * cw, tick5 = left + 5 * cw, tick3 = left + 3 * cw;
  EXPECT_EQ(Pixel(shot, tick10, 1), kBlack);
  EXPECT_EQ(Pixel(shot, tick5, 4), kBlack);
  EXPECT_NE(Pixel(shot, tick5, 1), kBlack);
  EXPECT_EQ(Pixel(shot, tick3, 7), kBlack);
  EXPECT_NE(Pixel(shot, tick3, 4), kBlack);
  const int markX = left + 2 * cw + 1;
  EXPECT_GT(CountColor(shot, markX, 0, markX + cw - 1, rulerH - 2, kRed),
            (cw - 1) * (rulerH - 2) / 2);
  EXPECT_EQ(CountColor(shot, left + 4 * cw + 1, 0, left + 5 * cw, rulerH - 2, kRed), 0);
  // The column numbers are drawn beside their ticks: "10" in the ruler's colour.
  EXPECT_GT(CountColor(shot, tick10 + 1, 0, tick10 + 9, 9, kBlack), 8);
}

// Scrolled sideways, a column number whose gauge column lies left of the view is cut at the
// text area's left edge: nothing of the ruler is drawn over the bars' corner.
TEST(EditorPaint, TheRulerDrawsNothingLeftOfTheText) {
  EditorForm<> f;
  auto& m = f.Model();
  m.Leftbar().SetBkColor(C(kWhite));
  m.Leftbar().SetVisible(true);
  m.Ruler().SetColor(C(kRed));
  m.Ruler().SetMarkColor(C(kBlue));
  m.Ruler().SetVisible(true);
  f.SetText("abc");
  const int left = m.LeftMargin(), cw = m.ColWidth(), h = m.RulerHeight();
  for (int topCol : {1, 2, 3, 5, 9, 11, 12, 15, 101, 995}) {
    SCOPED_TRACE(topCol);
    m.SetTopCol(topCol);
    const qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
    EXPECT_EQ(CountColor(shot, 0, 0, left, h, kRed), 0);
    // The next number is drawn beside its tick.
    const int next = (topCol / 10 + 1) * 10;
    if (next < 1000) {
      const int x = left + (next - topCol) * cw;
      EXPECT_GT(CountColor(shot, x + 1, 0, x + 9, 9, kRed), 4) << next;
    }
  }
}

// The editor draws the marks from a list it does not own: a list that goes first is let go,
// and the image bar shows the program's own digits at once.
TEST(EditorPaint, AnImageListFreedBeforeTheEditorIsLetGo) {
  EditorForm<> f;
  auto& m = f.Model();
  m.Imagebar().SetVisible(true);
  f.SetText("abc\r\ndef");
  m.PutRowMark(0, 2);
  auto digits = std::make_unique<ui::TImageList>(8, 11);
  qx::TBitmap red(80, 11);
  for (int y = 0; y < 11; ++y) {
    uint8_t* row = red.ScanLine(y);
    for (int x = 0; x < 80; ++x) {
      row[3 * x] = 0;
      row[3 * x + 1] = 0;
      row[3 * x + 2] = 255;
    }
  }
  ASSERT_EQ(digits->Add(red), 0);
  ASSERT_EQ(digits->Count(), 10);
  f.editor.SetImageDigits(digits.get());
  const int y = f.Cell(0, 0).y, h = m.RowHeight(), w = m.ImagebarWidth();
  qx::TBitmap shot = testsupport::CaptureClient(f.Ed());
  EXPECT_GT(CountColor(shot, 0, y, w, y + h, kRed), 40);
  digits.reset();
  EXPECT_EQ(f.editor.ImageDigits(), nullptr);
  shot = testsupport::CaptureClient(f.Ed());
  EXPECT_EQ(CountColor(shot, 0, y, w, y + h, kRed), 0);
  EXPECT_GT(w * h - CountColor(shot, 0, y, w, y + h, kWhite), 4);
}

// Double-buffered, a repaint shows nothing half-drawn: the window's erase leaves the screen as
// it is (the text stays), and the picture drawn off the screen is the one drawn on it, the
// pixel rows between the rows in the background too.
TEST(EditorPaint, DoubleBufferedTheEraseIsNotSeen) {
  EditorForm<> f;
  auto& m = f.Model();
  m.Margin().SetLine(3);
  m.Leftbar().SetVisible(true);
  m.Ruler().SetVisible(true);
  f.editor.SetColor(C(kNavy));
  f.SetText("abc def\r\n\tghi\r\njkl");
  SetFocus(f.form.Handle());  // no caret in the pictures
  Pump();
  const qx::TBitmap plain = testsupport::CaptureClient(f.Ed());
  RECT client{};
  GetClientRect(f.Ed(), &client);
  const int y = f.Cell(0, 0).y, left = m.LeftMargin();
  auto navy = [&](const qx::TBitmap& b) {
    return CountColor(b, left, y, client.right, y + 20, kNavy);
  };
  for (bool buffered : {false, true}) {
    SCOPED_TRACE(buffered ? "double-buffered" : "direct");
    f.editor.SetDoubleBuffered(buffered);
    InvalidateRect(f.Ed(), nullptr, TRUE);
    UpdateWindow(f.Ed());
    const qx::TBitmap painted = testsupport::CaptureClient(f.Ed());
    EXPECT_EQ(CountDiffering(painted, plain, 0, 0, client.right, client.bottom), 0);
    // The erase alone: in place of the text the background, unless double-buffered.
    HDC dc = GetDC(f.Ed());
    const LRESULT erased = SendMessageW(f.Ed(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(f.Ed(), dc);
    const qx::TBitmap afterErase = testsupport::CaptureClient(f.Ed());
    EXPECT_EQ(erased, buffered ? 0 : 1);
    EXPECT_EQ(navy(afterErase) == navy(plain), buffered);
  }
}

}  // namespace
