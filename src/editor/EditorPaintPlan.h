// What an editor draws, as plain data: the window renders it with the system's calls and adds
// nothing of its own but glyph shapes. Pixels are client coordinates; colours are resolved (no
// clNone is left in a plan).
//
// A text row is drawn by filling its band with Fills, then drawing each run's text from X with
// one column per byte (clipped to the run's columns and to the text area), opaque in BkColor
// unless Transparent, then by announcing each fill's part of the row (OnDrawLine, and what a
// subclass draws over it), then its end mark.
#pragma once

#include <string>
#include <vector>

#include "editor/EditorModel.h"

namespace qx::editor {

struct TFill {
  int32_t X1 = 0, X2 = 0;
  TColor Color = clWhite;
  bool Selected = false;  // a text row's part drawn as selected
  friend bool operator==(const TFill&, const TFill&) = default;
};

// Columns [Col, EndCol) of a row with TABs expanded, drawn alike.
struct TTextRun {
  int32_t Col = 0, EndCol = 0;
  int32_t X = 0, EndX = 0;  // pixels of Col and EndCol, not clipped
  std::string Text;         // the expanded bytes of those columns
  TColor Color = clBlack, BkColor = clWhite;
  TFontStyles Style = 0;
  bool Selected = false;
  // Italic text is drawn over the band without filling, so a slanted glyph is not cut by the
  // next one; runs with a background of their own still fill.
  bool Transparent = false;
};

enum class TEndMark : uint8_t { None, Eof, Ret, Wrap, Hide };

struct TRowPlan {
  int32_t Row = 0;
  int32_t Y = 0, Height = 0;  // the band: the font's height, and the underline's pixel
  // Cover the text area's width, one for each part of the row: before the selection, the
  // selection, after it.
  std::vector<TFill> Fills;
  std::vector<TTextRun> Runs;
  TEndMark EndMark = TEndMark::None;
  int32_t MarkX = 0;  // the cell after the row's last character
  TColor MarkColor = clBlack;
  bool MarkSelected = false;
  // "[EOF]" at column 0 of the row after the text, in MarkColor on the background.
  bool EofText = false;
};

struct TImageMark {
  int32_t Image = -1;  // -1: none
  int32_t X = 0, Y = 0;
};

// The bars left of one text row.
struct TBarRow {
  int32_t Row = 0, Y = 0, Height = 0;
  TImageMark Digit;    // the lowest of the row marks 0..9
  TImageMark Mark;     // the lowest of the six image marks
  std::string Number;  // right-aligned in the digit count; empty: no number
  int32_t NumberX = 0;
};

struct TBarsPlan {
  TFill Imagebar;  // the image bar's colour and columns (X1 == X2 when hidden)
  TFill Leftbar;
  TColor NumberColor = clBlack;
  // The left bar's 2-pixel edge at EdgeX: EdgeLight then EdgeDark.
  bool LeftbarEdge = false;
  int32_t EdgeX = 0;
  TColor EdgeLight = clWhite, EdgeDark = clGray;
  std::vector<TBarRow> Rows;
};

struct TRulerTick {
  int32_t X = 0, Y1 = 0, Y2 = 0;
  friend bool operator==(const TRulerTick&, const TRulerTick&) = default;
};
struct TRulerNumber {
  int32_t X = 0;  // the first digit's left pixel
  std::string Text;
};

struct TRulerPlan {
  bool Visible = false;
  TRect Area;  // from the text area's left to the window's right, the ruler's height
  TColor BkColor = clWhite, Color = clBlack, MarkColor = clBlack;
  std::vector<TRulerTick> Ticks;
  std::vector<TRulerNumber> Numbers;
  // The caret column's cell, drawn in the mark colour; empty when it is out of view.
  TRect Mark;
  // With Edge a raised 2-pixel line at EdgeY (white, then grey), else a line in Color.
  bool Edge = false;
  int32_t EdgeY = 0;
};

// The corner and the strips above and left of the text area.
struct TFramePlan {
  std::vector<TFill> Fills;  // each the height of its area
  std::vector<TRect> Areas;  // the area of each fill
  bool LeftbarEdge = false, RulerEdge = false;
  int32_t LeftbarEdgeX = 0, RulerEdgeY = 0, RulerEdgeX = 0;
};

struct TPaintPlan {
  TFramePlan Frame;
  TRulerPlan Ruler;
  TBarsPlan Bars;
  std::vector<TRowPlan> Rows;
  // The caret-row underline, drawn last from X1 to X2 at Y; Y -1 when there is none.
  int32_t UnderlineY = -1, UnderlineX1 = 0, UnderlineX2 = 0;
  TColor UnderlineColor = clBlack;
};

// The plan of one text row (rows from the row count on are the band after the text).
TRowPlan PlanRow(TEditorModel& model, int row);
// Everything inside an update rectangle.
TPaintPlan PlanPaint(TEditorModel& model, const TRect& update);
TRulerPlan PlanRuler(TEditorModel& model);
TBarsPlan PlanBars(TEditorModel& model, int firstRow, int lastRow);
TFramePlan PlanFrame(TEditorModel& model);

}  // namespace qx::editor
