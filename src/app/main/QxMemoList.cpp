// The memo list: a list view that holds only a row count; every row is painted from the memo at
// that place of the current filter. Selecting a row hands the memo to the edit window and
// records it in the history.
#include "app/main/QxMainFrm.h"

#include "app/core/ProgramPictures.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/MemoCommands.h"
#include "app/core/main/MemoListRules.h"
#include "app/core/main/MemoRowPlan.h"
#include "ui/Canvas.h"

namespace app {

namespace {

// Category, title and summary: one line, vertically centred, cut with an ellipsis, no "&".
constexpr UINT kRowTextFormat =
    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT;
constexpr UINT kDateFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT;

ui::TFont StyledFont(const ui::TFont& font, qx::TFontStyles styles) {
  ui::TFont f = font;
  f.SetStyles(styles);
  return f;
}

}  // namespace

qx::TMemoItem* TQxMainForm::SelectedMemo() {
  if (FileNameEditing() || !SelectedFile()) return nullptr;
  qx::TFilter* filter = CurrentFilter();
  // A row left over from before a refresh, a move or a tab reorder is no memo.
  return filter ? qx::MemoAtRow(*filter, memoList_.Selected()) : nullptr;
}

void TQxMainForm::RefreshMemoList() {
  qx::TMemoFile* file = SelectedFile();
  if (!file) {
    memoList_.SetItemCount(0);
    refreshedFileId_ = 0;
    refreshedTab_ = -1;
    return;
  }
  if (editWindow_ && editWindow_->EditorModified()) editWindow_->SaveMemo();
  memoList_.BeginUpdate();
  const int32_t tab = searchPane_.TabIndex();
  if ((file->Id() != refreshedFileId_ || tab != refreshedTab_) && memoList_.ItemCount() > 0)
    memoList_.EnsureVisible(0);
  qx::TFilter* filter = CurrentFilter();
  memoList_.SetItemCount(filter ? filter->Count() : 0);
  refreshedFileId_ = file->Id();
  refreshedTab_ = tab;
  memoList_.EndUpdate();
}

void TQxMainForm::SelectMemoRow(int32_t row) {
  qx::TFilter* filter = CurrentFilter();
  if (row >= 0 && filter && filter->Count() > 0) {
    row = qx::SelectableMemoRow(row, filter->Count());
    memoList_.SelectItem(row);
    PushHistory();
  }
  if (editWindow_) editWindow_->SetMemo(SelectedMemo());
}

void TQxMainForm::SelectMemo(qx::TMemoItem* memo) {
  qx::TFilter* filter = CurrentFilter();
  if (!memo || !filter) return;
  const int32_t row = filter->IndexOf(memo);
  if (row < 0) return;
  SelectMemoRow(row);
  ShowMemoRow(memo);
}

void TQxMainForm::ShowMemoRow(qx::TMemoItem* memo) {
  qx::TFilter* filter = CurrentFilter();
  if (!memo || !filter) return;
  memoList_.EnsureVisible(filter->IndexOf(memo));
}

void TQxMainForm::RedrawRow(int32_t row) {
  memoList_.RedrawItem(row < 0 ? memoList_.Selected() : row);
}

void TQxMainForm::PushHistory() {
  history_.Push(SelectedFile(), searchPane_.TabIndex(), SelectedMemo());
}

void TQxMainForm::DrawMemoRow(int index, ui::TCanvas& canvas, const ui::TItemDrawState& state,
                              bool& defaultDraw) {
  qx::TFilter* filter = CurrentFilter();
  qx::TMemoItem* memo = filter ? qx::MemoAtRow(*filter, index) : nullptr;
  if (!memo || !config_ || dragKind_ == TDragKind::kMemo) return;
  defaultDraw = false;
  const bool focused = memoList_.Focused();
  const ui::TRect row = memoList_.ItemRect(index, ui::TItemRectPart::irSelectBounds);
  const ui::TRect bounds = memoList_.ItemRect(index, ui::TItemRectPart::irBounds);
  const ui::TRect label = memoList_.ItemRect(index, ui::TItemRectPart::irLabel);
  const ui::TFont& font = memoList_.Font();
  auto width = [&](std::string_view text, qx::TFontStyles styles) {
    canvas.SetFont(StyledFont(font, styles));
    return static_cast<int32_t>(canvas.TextWidth(text));
  };
  const qx::TMemoRowPlan plan = qx::PlanMemoRow(*memo, *config_, index, state.Selected, focused,
                                                label.Width(), 0, qx::StripImageSize, width);
  canvas.FillRect(row, plan.Background);
  if (plan.IconIndex >= 0)
    memoImages_.Draw(canvas.Handle(), label.Left + plan.IconX, label.Top, plan.IconIndex);
  for (const qx::TMemoRowText& t : plan.Texts) {
    if (t.Text.empty()) continue;
    ui::TRect r{label.Left + t.X, label.Top, label.Right, label.Bottom};
    if (r.Right <= r.Left) continue;
    canvas.SetFont(StyledFont(font, t.Styles));
    canvas.SetTextColor(t.Color);
    canvas.DrawText(t.Text, r, kRowTextFormat);
  }
  ui::TRect date{label.Right + 2, bounds.Top, bounds.Right, bounds.Bottom};
  canvas.SetFont(StyledFont(font, 0));
  canvas.SetTextColor(plan.DateColor);
  canvas.DrawText(plan.Date, date, kDateFormat);
  if (focused && state.Focused) canvas.DrawFocusRect(row);
}

void TQxMainForm::MemoListSelect(int index, bool selected) {
  if (!selected || index < 0) return;
  qx::TMemoItem* memo = SelectedMemo();
  if (editWindow_ && editWindow_->Memo() != memo) editWindow_->SetMemo(memo);
  if (qx::TFilter* filter = CurrentFilter()) filter->ItemIndex = index;
  PushHistory();
}

void TQxMainForm::MemoListOpen() {
  qx::TMemoItem* memo = SelectedMemo();
  if (!memo || !editWindow_) return;
  editWindow_->SetMemo(memo);
  editWindow_->Form().Show();
  editWindow_->FocusEditor(false);
}

void TQxMainForm::MemoListKeyDown(WORD& key, ui::TShiftState shift) {
  if (key == VK_RETURN && shift == 0) {
    MemoListOpen();
    key = 0;
  } else if ((key == VK_ESCAPE || key == VK_BACK) && filePane_.Showing()) {
    filePane_.Focus();
    key = 0;
  }
}

void TQxMainForm::MemoListEnter() {
  UpdateActionShortCuts();
  if (editWindow_) editWindow_->MemoListEntered();
  qx::TFilter* filter = CurrentFilter();
  if (memoList_.Selected() < 0 && filter && filter->Count() > 0)
    SelectMemoRow(qx::RememberedMemoRow(*filter));
}

void TQxMainForm::MemoListColumnClick(int column) {
  if (!config_->AllowSort) return;
  qx::TMemoItem* memo = SelectedMemo();
  sortMode_ = qx::NextSortMode(column, sortMode_);
  for (int32_t i = 0; i < memoFiles_.Count(); ++i) {
    memoFiles_[i]->Sort(config_->UseCategoryPriority, sortMode_);
    qx::MarkFiltersDirty(memoFiles_[i]);
  }
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemo(memo);
}

void TQxMainForm::MemoListResize() {
  if (flags_ & qx::flagFirstShowPending) return;
  memoList_.BeginUpdate();
  memoList_.SetColumnWidth(0, qx::TitleColumnWidth(memoList_.Width(), memoList_.ColumnWidth(1),
                                                   GetSystemMetrics(SM_CXVSCROLL)));
  memoList_.EndUpdate();
}

}  // namespace app
