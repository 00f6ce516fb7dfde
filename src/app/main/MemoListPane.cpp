/*
 * Sets up a virtual list view and forwards its events to the pane's own callbacks. It sizes rows
 * and columns from the settings and paints each row from a plan made for the memo at that row.
 * Every row lookup goes through MemoAt, which asks ShownFilter each time, so the rows follow
 * whatever filter the main window shows and the pane keeps no copy of it. SetConfig must come
 * before LoadImages and ApplyOptions, because they read the settings without checking for none;
 * drawing and TitleStartWidth do check.
 */
#include "app/main/MemoListPane.h"

#include <algorithm>

#include "app/components/ProgramImageLists.h"
#include "app/core/ProgramIds.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MemoListRules.h"
#include "app/core/main/MemoRowPlan.h"
#include "rtl/DateUtils.h"
#include "ui/Canvas.h"

namespace app {

namespace {

// Category, title and summary: one line, vertically centred, cut with an ellipsis, no "&".
constexpr UINT kRowTextFormat =
    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT;
// The date's format leaves out DT_NOPREFIX, which kRowTextFormat has, so DrawText treats an "&" in
// the date text as a prefix mark.
constexpr UINT kDateFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT;

// Returns a copy with other styles, so that drawing a styled part of a row never changes the
// list's own font.
ui::TFont StyledFont(const ui::TFont& font, qx::TFontStyles styles) {
  ui::TFont f = font;
  f.SetStyles(styles);
  return f;
}

}  // namespace

// The list is owner-data: it stores only a row count, and OnGetItemText and OnCustomDrawItem
// supply each row's content when it is shown.
void TMemoListPane::Create(ui::TWinControl& parent, ui::TPopupMenu& menu) {
  list_.SetControlId(qx::ids::idcMemoList);
  list_.SetViewStyle(ui::TViewStyle::vsReport);
  list_.SetOwnerData(true);
  list_.SetReadOnly(true);
  list_.SetHideSelection(false);
  list_.SetAlign(ui::TAlign::alClient);
  list_.Create(parent);
  list_.SetRowSelect(true);
  list_.AddColumn("タイトル - 概要", 400);
  list_.AddColumn("日付", 70);
  list_.SetPopupMenu(&menu);
  // Only a row that becomes selected, with a real index, is passed on; the notice that the old row
  // lost its selection is dropped.
  list_.OnSelectItem = [this](ui::TListView&, int index, bool selected) {
    if (selected && index >= 0 && OnMemoSelected) OnMemoSelected(*this, index);
  };
  list_.OnCustomDrawItem = [this](ui::TListView&, int index, ui::TCanvas& canvas,
                                  const ui::TItemDrawState& state, bool& defaultDraw) {
    DrawRow(index, canvas, state, defaultDraw);
  };
  // Column 0 gets the title and column 1 the first ten characters of the formatted date; a row
  // with no memo behind it keeps whatever text it had.
  list_.OnGetItemText = [this](ui::TListView&, int index, int column, std::string& text) {
    qx::TMemoItem* memo = MemoAt(index);
    if (!memo) return;
    text = column == 0 ? memo->Title() : qx::FormatMemoDateTime(memo->Date).substr(0, 10);
  };
  list_.OnKeyDown = [this](ui::TWinControl&, WORD& key, ui::TShiftState shift) {
    if (OnKeyDown) OnKeyDown(*this, key, shift);
  };
  list_.OnDblClick = [this](ui::TWinControl&) {
    if (OnOpen) OnOpen(*this);
  };
  list_.OnEnter = [this](ui::TWinControl&) {
    if (OnEnter) OnEnter(*this);
  };
  list_.OnColumnClick = [this](ui::TListView&, int column) {
    if (OnColumnClick) OnColumnClick(*this, column);
  };
  list_.OnResize = [this](ui::TWinControl&) {
    if (OnResize) OnResize(*this);
  };

  // drag_ is declared after list_ in the header, so it is destroyed before the list it was made
  // with.
  drag_ = std::make_unique<ui::TDragSource>(list_);
  drag_->OnStartDrag = [](ui::TWinControl& sender, std::unique_ptr<ui::TDragObject>& o) {
    o = std::make_unique<ui::TDragObject>(sender);
    o->AllowCopy = true;
  };
  drag_->OnEndDrag = [this](ui::TWinControl&, ui::TWinControl*, int, int) {
    if (OnEndDrag) OnEndDrag(*this);
  };
  // The list view notices the drag distance itself; the main window decides whether to go on and
  // call DragSelected.
  list_.OnBeginDrag = [this](ui::TListView&, int row) {
    if (OnBeginDrag) OnBeginDrag(*this, row);
  };
}

// A font height may be negative (character height) or positive; its size plus LineHeight, at least
// 1, is the row height. For example, -12 with LineHeight 4 gives rows 16 pixels high, through a
// 1-pixel-wide image list set as the small images.
void TMemoListPane::LoadImages(const std::string& folder) {
  ui::TFont font;
  font.SetName(config_->FontName);
  font.SetSize(config_->FontSize);
  list_.SetFont(font);
  const int fontPixels = font.Height() < 0 ? -font.Height() : font.Height();
  rowHeight_.SetSize(1, std::max(1, fontPixels + config_->LineHeight));
  list_.SetSmallImages(rowHeight_.Handle());
  LoadImageListFromBitmap(images_, folder + qx::MemoIconsFileName);
}

void TMemoListPane::ApplyOptions() {
  list_.SetDoubleBuffered(config_->ReduceFlicker);
  list_.SetColumnClick(config_->AllowSort);
}

// ColumnsWidth sums every column. The scroll bar sizes are the system's, whether or not the list
// shows its bars.
qx::TMemoPaneParts TMemoListPane::ListParts() const {
  qx::TMemoPaneParts parts;
  const SIZE frame = list_.FrameSize();
  parts.ListFrameWidth = frame.cx;
  parts.ListFrameHeight = frame.cy;
  parts.ColumnHeader = list_.ColumnHeaderHeight();
  parts.Row = list_.RowHeight();
  parts.ListWidth = list_.Width();
  for (int column = 0; column < list_.ColumnCount(); ++column)
    parts.ColumnsWidth += list_.ColumnWidth(column);
  parts.ScrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  parts.ScrollBarHeight = GetSystemMetrics(SM_CYHSCROLL);
  parts.TitleStart = TitleStartWidth();
  return parts;
}

int TMemoListPane::TitleStartWidth() const {
  // Four wide characters: enough of a title to tell memos apart.
  constexpr char kTitleStart[] = "ああああ";
  // The label starts after the indent the list keeps for its small images, and its padding.
  constexpr int kLabelIndent = 4;
  // With a 2-pixel frame, 48 pixels of sample text, LeftMargin 3 and icons off, the width is 2 + 4
  // + 48 + 3 = 57.
  int width =
      list_.FrameSize().cx + kLabelIndent + ui::MeasureText(list_.Font(), kTitleStart).Width();
  if (config_) {
    width += config_->LeftMargin;
    if (config_->DrawMemoIcons) width += qx::StripImageSize + config_->IconMargin;
  }
  return width;
}

void TMemoListPane::SetColumnWidths(int dateWidth) {
  list_.SetColumnWidth(1, dateWidth);
  FitTitleColumn();
}

// The title column gets what TitleColumnWidth leaves of the list's width after the date column and
// a vertical scroll bar. The change is made inside an update bracket.
void TMemoListPane::FitTitleColumn() {
  list_.BeginUpdate();
  list_.SetColumnWidth(
      0, qx::TitleColumnWidth(list_.Width(), list_.ColumnWidth(1), GetSystemMetrics(SM_CXVSCROLL)));
  list_.EndUpdate();
}

// dragging_ is set before the drag starts, so every paint from then on falls back to the list
// view's own drawing.
void TMemoListPane::DragSelected() {
  dragging_ = true;
  drag_->BeginDrag(true);
  // Rows are not painted by the pane while a memo is dragged.
  list_.Invalidate();
}

// A drag that was not started here left dragging_ false, and the rows need no repaint.
void TMemoListPane::DragEnded() {
  if (!dragging_) return;
  dragging_ = false;
  list_.Invalidate();
}

// Returns none when no ShownFilter is given or it gives no filter; what a row outside the filter
// yields is up to MemoAtRow.
qx::TMemoItem* TMemoListPane::MemoAt(int32_t row) {
  qx::TFilter* filter = ShownFilter ? ShownFilter(*this) : nullptr;
  return filter ? qx::MemoAtRow(*filter, row) : nullptr;
}

void TMemoListPane::DrawRow(int index, ui::TCanvas& canvas, const ui::TItemDrawState& state,
                            bool& defaultDraw) {
  qx::TMemoItem* memo = MemoAt(index);
  // Returning with defaultDraw untouched leaves the row to the list view.
  if (!memo || !config_ || dragging_) return;
  defaultDraw = false;
  const bool focused = list_.Focused();
  const ui::TRect row = list_.ItemRect(index, ui::TItemRectPart::irSelectBounds);
  const ui::TRect bounds = list_.ItemRect(index, ui::TItemRectPart::irBounds);
  const ui::TRect label = list_.ItemRect(index, ui::TItemRectPart::irLabel);
  const ui::TFont& font = list_.Font();
  // Measures the text in the font and styles it will be drawn in, so the plan can place each part.
  // It leaves its font on the canvas, and every draw below sets the font again.
  auto width = [&](std::string_view text, qx::TFontStyles styles) {
    canvas.SetFont(StyledFont(font, styles));
    return static_cast<int32_t>(canvas.TextWidth(text));
  };
  const qx::TMemoRowPlan plan = qx::PlanMemoRow(*memo, *config_, index, state.Selected, focused,
                                                label.Width(), 0, qx::StripImageSize, width);
  canvas.FillRect(row, plan.Background);
  if (plan.IconIndex >= 0)
    images_.Draw(canvas.Handle(), label.Left + plan.IconX, label.Top, plan.IconIndex);
  // Each text runs from its X offset to the label's right end; an empty text, or one with no room
  // left, is skipped, and DrawText cuts the rest with an ellipsis.
  for (const qx::TMemoRowText& t : plan.Texts) {
    if (t.Text.empty()) continue;
    ui::TRect r{label.Left + t.X, label.Top, label.Right, label.Bottom};
    if (r.Right <= r.Left) continue;
    canvas.SetFont(StyledFont(font, t.Styles));
    canvas.SetTextColor(t.Color);
    canvas.DrawText(t.Text, r, kRowTextFormat);
  }
  // The date starts 2 pixels right of the title label and runs to the end of the row, in the plain
  // font.
  ui::TRect date{label.Right + 2, bounds.Top, bounds.Right, bounds.Bottom};
  canvas.SetFont(StyledFont(font, 0));
  canvas.SetTextColor(plan.DateColor);
  canvas.DrawText(plan.Date, date, kDateFormat);
  // A focus rectangle is drawn only when the list itself has the focus and this row is its focused
  // row.
  if (focused && state.Focused) canvas.DrawFocusRect(row);
}

}  // namespace app
