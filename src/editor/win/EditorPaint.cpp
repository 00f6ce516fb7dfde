// Drawing the model's paint plan with GDI: fills, text runs (wide text whose every byte keeps
// its column), the end-of-row marks, the bars, the ruler and the caret-row underline.
#include <algorithm>
#include <array>
#include <cstring>

#include "editor/EditorWideText.h"
#include "editor/win/EditorColors.h"
#include "editor/win/EditorResourcesWin.h"
#include "editor/win/HEditor.h"
#include "ui/Canvas.h"
#include "ui/ImageList.h"

namespace qx::editor {

namespace {

// The ruler's digits, 9 rows of 5 columns each (bit 4 the leftmost); the last column is the gap
// to the next digit, and "1" takes 3 columns with its gap.
constexpr std::array<std::array<uint8_t, 9>, 10> kDigitGlyphs = {{
    {0x0C, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x0C},
    {0x08, 0x18, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x0C, 0x12, 0x02, 0x02, 0x04, 0x08, 0x10, 0x10, 0x1E},
    {0x0C, 0x12, 0x02, 0x02, 0x0C, 0x02, 0x02, 0x12, 0x0C},
    {0x04, 0x04, 0x0C, 0x0C, 0x14, 0x14, 0x1E, 0x04, 0x04},
    {0x1E, 0x10, 0x10, 0x1C, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x0C, 0x12, 0x10, 0x10, 0x1C, 0x12, 0x12, 0x12, 0x0C},
    {0x1E, 0x02, 0x02, 0x04, 0x04, 0x08, 0x08, 0x08, 0x08},
    {0x0C, 0x12, 0x12, 0x12, 0x0C, 0x12, 0x12, 0x12, 0x0C},
    {0x0C, 0x12, 0x12, 0x12, 0x0E, 0x02, 0x02, 0x12, 0x0C},
}};
constexpr int kDigitHeight = 9;

// Columns a digit takes in the drawn output, gap included: the number "10" spans 3 + 5 = 8 pixels.
int DigitWidth(char d) {
  return d == '1' ? 3 : 5;
}

// The digits as one monochrome strip (glyph bits 0, the rest 1), made once: drawn with the
// text colour for the glyph and the background colour around it.
HBITMAP DigitStrip() {
  // Built on the first call and held in a function-level static, so every later call returns the
  // same bitmap.
  static HBITMAP strip = [] {
    // Ten digits of 5 columns make 50 pixels, which need 7 bytes per row; the eighth byte pads
    // each row to four 16-bit words.
    constexpr int width = 50, stride = 8;  // rows padded to whole 16-bit words
    std::array<uint8_t, stride * kDigitHeight> bits;
    bits.fill(0xFF);
    for (int d = 0; d < 10; ++d) {
      for (int y = 0; y < kDigitHeight; ++y) {
        for (int x = 0; x < 5; ++x) {
          // Glyph column x is bit 4 - x, so x = 0 tests 0x10 and x = 4 tests 0x01.
          if (!(kDigitGlyphs[d][y] & (0x10 >> x))) continue;
          const int px = d * 5 + x;
          // Clears the pixel's bit, most significant bit first: digit 3, column 2 gives px 17,
          // which is byte 2 of the row with mask 0x40.
          bits[y * stride + px / 8] &= static_cast<uint8_t>(~(0x80 >> (px % 8)));
        }
      }
    }
    return CreateBitmap(width, kDigitHeight, 1, 1, bits.data());
  }();
  return strip;
}

// Copying the monochrome strip maps its 0 bits to the text colour and its 1 bits to the background
// colour. Both are therefore set for the copy and put back afterwards. Anything but a digit is
// skipped and takes no room.
void DrawDigits(HDC dc, int x, int y, const std::string& number, COLORREF fg, COLORREF bk) {
  gdi::OwnedDc src(CreateCompatibleDC(dc));
  TSelectScope strip(src.get(), DigitStrip());
  const COLORREF oldText = SetTextColor(dc, fg), oldBk = SetBkColor(dc, bk);
  for (char d : number) {
    if (d < '0' || d > '9') continue;
    // Each digit's cell starts at 5 times its value; a 1 copies only its first 3 columns.
    BitBlt(dc, x, y, DigitWidth(d), kDigitHeight, src.get(), (d - '0') * 5, 0, SRCCOPY);
    x += DigitWidth(d);
  }
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBk);
}

bool Overlaps(const TRect& a, const TRect& b) {
  return !a.Intersect(b).Empty();
}

}  // namespace

// Paints directly when double buffering is off or the update is empty. Otherwise it draws into an
// off-screen bitmap, so the whole update reaches the screen in one copy.
void TEditor::PaintMessage() {
  ui::TPaintScope scope(Handle());
  const qx::TRect r = scope.PaintRect();
  const TRect update{r.Left, r.Top, r.Right, r.Bottom};
  if (!doubleBuffered_ || update.Empty()) {
    Render(scope.Canvas(), update);
    return;
  }
  // Drawn in client coordinates on a bitmap of the update's size, background first (the pixel
  // rows the rows leave, below each row's band, show it), then copied in one go.
  HDC screen = scope.Canvas().Handle();
  const int w = update.Right - update.Left, h = update.Bottom - update.Top;
  gdi::OwnedDc memory(CreateCompatibleDC(screen));
  gdi::Owned<HBITMAP> bitmap(CreateCompatibleBitmap(screen, w, h));
  // If the memory context or the bitmap can't be made, painting goes straight to the screen
  // instead.
  if (!memory || !bitmap) {
    Render(scope.Canvas(), update);
    return;
  }
  // A row's drawing may throw (OnDrawLine): the bitmap still leaves the context, and both go.
  TSelectScope selected(memory.get(), bitmap.get());
  // Moves the origin so client point (update.Left, update.Top) lands on bitmap pixel (0, 0); with
  // update.Left at 100, drawing at x 100 fills the bitmap's first column.
  SetWindowOrgEx(memory.get(), update.Left, update.Top, nullptr);
  {
    ui::TCanvas canvas(memory.get());
    canvas.FillRect({update.Left, update.Top, update.Right, update.Bottom},
                    ToUiColor(model_->Color()));
    Render(canvas, update);
  }
  // Source coordinates are logical too, so update.Left and update.Top read back from the bitmap's
  // origin.
  BitBlt(screen, update.Left, update.Top, w, h, memory.get(), update.Left, update.Top, SRCCOPY);
}

// The order is fixed: frame, ruler, bars, each planned row, and last the caret-row underline, so
// the underline lies on top of the row it marks.
void TEditor::Render(ui::TCanvas& canvas, const TRect& update) {
  const TPaintPlan plan = PlanPaint(*model_, update);
  RenderFrame(canvas, plan.Frame);
  if (plan.Ruler.Visible) RenderRuler(canvas, plan.Ruler);
  RenderBars(canvas, plan.Bars, update);
  // RowsToPaint hears the first and last planned row before any row is drawn.
  if (!plan.Rows.empty()) RowsToPaint(plan.Rows.front().Row, plan.Rows.back().Row);
  for (const TRowPlan& row : plan.Rows) RenderRow(canvas, row, update);
  if (plan.UnderlineY >= 0)
    canvas.FillRect({plan.UnderlineX1, plan.UnderlineY, plan.UnderlineX2, plan.UnderlineY + 1},
                    ToUiColor(plan.UnderlineColor));
}

void TEditor::RenderFrame(ui::TCanvas& canvas, const TFramePlan& frame) {
  for (size_t i = 0; i < frame.Areas.size() && i < frame.Fills.size(); ++i) {
    const TRect& a = frame.Areas[i];
    canvas.FillRect({a.Left, a.Top, a.Right, a.Bottom}, ToUiColor(frame.Fills[i].Color));
  }
  const int top = model_->TopMargin();
  // A two-pixel raised edge from the client's top down to the top margin: one white column, then
  // one gray column.
  if (frame.LeftbarEdge) {
    canvas.FillRect({frame.LeftbarEdgeX, 0, frame.LeftbarEdgeX + 1, top}, ui::clWhite);
    canvas.FillRect({frame.LeftbarEdgeX + 1, 0, frame.LeftbarEdgeX + 2, top}, ToUiColor(clGray));
  }
  if (frame.RulerEdge) {
    const int left = model_->LeftMargin();
    // The ruler edge runs from RulerEdgeX to the left margin as a white pixel row over a gray one.
    canvas.FillRect({frame.RulerEdgeX, frame.RulerEdgeY, left, frame.RulerEdgeY + 1}, ui::clWhite);
    canvas.FillRect({frame.RulerEdgeX, frame.RulerEdgeY + 1, left, frame.RulerEdgeY + 2},
                    ToUiColor(clGray));
  }
}

void TEditor::RenderRuler(ui::TCanvas& canvas, const TRulerPlan& ruler) {
  const TRect& a = ruler.Area;
  canvas.FillRect({a.Left, a.Top, a.Right, a.Bottom}, ToUiColor(ruler.BkColor));
  HDC dc = canvas.Handle();
  {
    TPenScope pen(dc, ruler.Color);
    // LineTo leaves out its end point, so Y2 + 1 draws the tick through Y2.
    for (const TRulerTick& t : ruler.Ticks) Line(dc, t.X, t.Y1, t.X, t.Y2 + 1);
  }
  {
    // A number of the gauge column left of the view starts left of the ruler: it is cut there,
    // not drawn over the bars' corner.
    TClipScope clip(dc, a);
    for (const TRulerNumber& n : ruler.Numbers)
      DrawDigits(dc, n.X, 0, n.Text, ToRGB(ruler.Color), ToRGB(ruler.BkColor));
  }
  if (!ruler.Mark.Empty())
    canvas.FillRect({ruler.Mark.Left, ruler.Mark.Top, ruler.Mark.Right, ruler.Mark.Bottom},
                    ToUiColor(ruler.MarkColor));
  // Either a white-over-gray two-pixel edge, or a single line in the ruler's colour.
  if (ruler.Edge) {
    canvas.FillRect({a.Left, ruler.EdgeY, a.Right, ruler.EdgeY + 1}, ui::clWhite);
    canvas.FillRect({a.Left, ruler.EdgeY + 1, a.Right, ruler.EdgeY + 2}, ToUiColor(clGray));
  } else {
    canvas.FillRect({a.Left, ruler.EdgeY, a.Right, ruler.EdgeY + 1}, ToUiColor(ruler.Color));
  }
}

void TEditor::RenderBars(ui::TCanvas& canvas, const TBarsPlan& bars, const TRect& update) {
  if (bars.Rows.empty()) return;
  HDC dc = canvas.Handle();
  const int left = model_->LeftMargin(), cw = model_->ColWidth();
  // The control's own list is used only when it holds the index; otherwise the shared list from
  // TEditorResources is used.
  auto imagesFor = [](const ui::TImageList* own, HIMAGELIST fallback, int index) {
    return own && index < own->Count() ? own->Handle() : fallback;
  };
  ui::TFont font = Font();
  SelectObject(dc, font.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToRGB(bars.NumberColor));
  for (const TBarRow& row : bars.Rows) {
    const int bottom = row.Y + row.Height;
    // Rows whose bar strip (from x 0 to the left margin) misses the update are skipped.
    if (!Overlaps({0, row.Y, left, bottom}, update)) continue;
    canvas.FillRect({bars.Imagebar.X1, row.Y, bars.Imagebar.X2, bottom},
                    ToUiColor(bars.Imagebar.Color));
    canvas.FillRect({bars.Leftbar.X1, row.Y, bars.Leftbar.X2, bottom},
                    ToUiColor(bars.Leftbar.Color));
    // The space between the bars and the text.
    canvas.FillRect({bars.Leftbar.X2, row.Y, left, bottom}, ToUiColor(model_->Color()));
    if (bars.LeftbarEdge) {
      canvas.FillRect({bars.EdgeX, row.Y, bars.EdgeX + 1, bottom}, ToUiColor(bars.EdgeLight));
      canvas.FillRect({bars.EdgeX + 1, row.Y, bars.EdgeX + 2, bottom}, ToUiColor(bars.EdgeDark));
    }
    if (!row.Number.empty()) {
      // WideRun gives each character its own advance, so every byte keeps a cw-wide column.
      const TWideRun run = WideRun(row.Number, cw);
      ExtTextOutW(dc, row.NumberX, row.Y, 0, nullptr, reinterpret_cast<LPCWSTR>(run.Text.data()),
                  static_cast<UINT>(run.Text.size()),
                  reinterpret_cast<const INT*>(run.Advances.data()));
    }
    if (row.Digit.Image >= 0)
      ImageList_Draw(
          imagesFor(imageDigits_, TEditorResources::Instance().MarkImages(), row.Digit.Image),
          row.Digit.Image, dc, row.Digit.X, row.Digit.Y, ILD_TRANSPARENT);
    if (row.Mark.Image >= 0)
      ImageList_Draw(
          imagesFor(imageMarks_, TEditorResources::Instance().BarImages(), row.Mark.Image),
          row.Mark.Image, dc, row.Mark.X, row.Mark.Y, ILD_TRANSPARENT);
  }
}

void TEditor::RenderRow(ui::TCanvas& canvas, const TRowPlan& p, const TRect& update) {
  const int left = model_->LeftMargin(), width = model_->Width(), cw = model_->ColWidth();
  const int fontHeight = model_->FontHeight();
  // The band spans from the left margin to the client width; a row whose band misses the update is
  // not touched.
  const TRect band{left, p.Y, width, p.Y + p.Height};
  if (!Overlaps(band, update)) return;
  for (const TFill& f : p.Fills)
    canvas.FillRect({f.X1, p.Y, f.X2, p.Y + p.Height}, ToUiColor(f.Color));
  HDC dc = canvas.Handle();
  ui::TFont font = Font();
  for (const TTextRun& r : p.Runs) {
    // Cut to the text area: a run from x 20 to 300, with margin 40 and width 250, is drawn only
    // between 40 and 250.
    RECT clip{std::max(r.X, left), p.Y, std::min(r.EndX, width), p.Y + fontHeight};
    if (clip.right <= clip.left) continue;
    font.SetStyles(r.Style);
    SelectObject(dc, font.Handle());
    SetTextColor(dc, ToRGB(r.Color));
    SetBkColor(dc, ToRGB(r.BkColor));
    SetBkMode(dc, r.Transparent ? TRANSPARENT : OPAQUE);
    const TWideRun run = WideRun(r.Text, cw);
    // ETO_OPAQUE fills the clip with the background colour only for opaque runs; transparent runs
    // draw over the fills.
    ExtTextOutW(dc, r.X, p.Y, ETO_CLIPPED | (r.Transparent ? 0 : ETO_OPAQUE), &clip,
                reinterpret_cast<LPCWSTR>(run.Text.data()), static_cast<UINT>(run.Text.size()),
                reinterpret_cast<const INT*>(run.Advances.data()));
  }
  // Each part is announced after the row's text, what is drawn over it kept inside the part.
  for (const TFill& f : p.Fills) {
    const TRect part = TRect{f.X1, p.Y, f.X2, p.Y + p.Height}.Intersect(update);
    if (part.Empty()) continue;
    TClipScope clip(dc, part);
    DoDrawLine(canvas, p, part, f.Selected);
  }
  DrawEndMark(canvas, p.EndMark, p.MarkX, p.Y, p.MarkColor);
  // The EOF mark goes in the same cell as the row's end mark and is drawn after it.
  if (p.EofText) DrawEndMark(canvas, TEndMark::Eof, p.MarkX, p.Y, p.MarkColor);
}

int TEditor::ColumnX(int col) const {
  // With margin 40, TopCol 10 and ColWidth 8, column 13 lands at 40 + 3 × 8 = 64; columns left of
  // the view give an x below the margin.
  return model_->LeftMargin() + (col - model_->TopCol()) * model_->ColWidth();
}

void TEditor::DrawTextColumns(ui::TCanvas& canvas, const TRowPlan& row, int colA, int colB,
                              TFontStyles style, TColor color, TColor bkColor, bool transparent) {
  const TEditorModel& m = *model_;
  // Columns index the tab-expanded row, so colA is raised to 0 and colB lowered to that row's
  // length.
  const std::string text = m.ExpandTab(m.RowText(row.Row));
  colA = std::max(colA, 0);
  colB = std::min(colB, static_cast<int>(text.size()));
  RECT clip{std::max(ColumnX(colA), m.LeftMargin()), row.Y, std::min(ColumnX(colB), m.Width()),
            row.Y + m.FontHeight()};
  // Nothing is drawn for an empty column range or for a range lying wholly outside the text area.
  if (colB <= colA || clip.right <= clip.left) return;
  HDC dc = canvas.Handle();
  ui::TFont font = Font();
  font.SetStyles(style);
  SelectObject(dc, font.Handle());
  SetTextColor(dc, ToRGB(color));
  SetBkColor(dc, ToRGB(bkColor));
  SetBkMode(dc, transparent ? TRANSPARENT : OPAQUE);
  const TWideRun run = WideRun(
      std::string_view(text).substr(static_cast<size_t>(colA), static_cast<size_t>(colB - colA)),
      m.ColWidth());
  // The text starts at colA's x even when that lies left of the margin; the clip cuts whatever
  // falls outside.
  ExtTextOutW(dc, ColumnX(colA), row.Y, ETO_CLIPPED | (transparent ? 0 : ETO_OPAQUE), &clip,
              reinterpret_cast<LPCWSTR>(run.Text.data()), static_cast<UINT>(run.Text.size()),
              reinterpret_cast<const INT*>(run.Advances.data()));
}

// The mark after a row's last character, in the cell at x.
void TEditor::DrawEndMark(ui::TCanvas& canvas, TEndMark mark, int x, int y, TColor color) {
  const int left = model_->LeftMargin(), width = model_->Width(), cw = model_->ColWidth();
  const int fontHeight = model_->FontHeight();
  // c is the cell's centre, d an eighth of the font height (at least 1) and a three fifths of a
  // column (at least 2). For cw 8 and height 16 this gives c = x + 4, d = 2, a = 4 and m = y + 8.
  const int c = x + cw / 2, d = std::max(1, fontHeight / 8), a = std::max(2, cw * 3 / 5);
  const int m = y + fontHeight / 2;
  HDC dc = canvas.Handle();
  switch (mark) {
    case TEndMark::Ret: {
      TPenScope pen(dc, color);
      // A vertical stroke runs from y + 2d to b = y + height - 2d, with two arrowhead strokes of
      // length h. With the numbers above, the stroke runs from y + 4 to y + 12 and h is 3.
      const int b = y + fontHeight - 2 * d, h = std::max(d, 3);
      Line(dc, c, y + 2 * d, c, b);
      Line(dc, c, b, c + h, b - h);
      Line(dc, c, b, c - h, b - h);
      break;
    }
    case TEndMark::Wrap: {
      TPenScope pen(dc, color);
      // Two strokes meet at (x + cw - a, m), forming a point toward the left near the cell's right
      // edge.
      Line(dc, x + cw, m - a, x + cw - a, m);
      Line(dc, x + cw - a, m, x + cw + 1, m + a + 1);
      break;
    }
    case TEndMark::Hide: {
      TPenScope pen(dc, color);
      // The mirror of Wrap: the strokes meet at (x + cw, m), the cell's right edge, forming a
      // point toward the right.
      Line(dc, x + cw - a, m - a, x + cw, m);
      Line(dc, x + cw, m, x + cw - a - 1, m + a + 1);
      break;
    }
    case TEndMark::Eof: {
      ui::TFont font = Font();
      font.SetStyles(model_->FontStyle());
      SelectObject(dc, font.Handle());
      SetTextColor(dc, ToRGB(color));
      SetBkColor(dc, ToRGB(model_->Color()));
      SetBkMode(dc, OPAQUE);
      // The text is kept within six columns from x and within the text area.
      RECT clip{std::max(x, left), y, std::min(x + 6 * cw, width), y + fontHeight};
      const TWideRun run = WideRun("[EOF]", cw);
      if (clip.right > clip.left)
        ExtTextOutW(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &clip,
                    reinterpret_cast<LPCWSTR>(run.Text.data()), static_cast<UINT>(run.Text.size()),
                    reinterpret_cast<const INT*>(run.Advances.data()));
      break;
    }
    case TEndMark::None:
      break;
  }
}

void TEditor::DoDrawLine(ui::TCanvas&, const TRowPlan& row, const TRect& part, bool selected) {
  // No call is made without a handler, or for a planned row outside the model's rows.
  if (!OnDrawLine || row.Row < 0 || row.Row >= model_->RowCount()) return;
  // The x passed is where column 0 of the row would lie: the left margin less the horizontal
  // offset.
  OnDrawLine(*this, model_->ExpandTab(model_->RowText(row.Row)),
             model_->LeftMargin() - model_->HorzOffset(), row.Y, row.Row, part, selected);
}

}  // namespace qx::editor
