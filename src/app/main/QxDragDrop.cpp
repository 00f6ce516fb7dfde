// Dragging in the main window: a memo or a whole tab onto a memo file (moved, or copied with
// Ctrl), a tab onto another place among the tabs, a file onto another place in the file list.
// The panes are the sources and targets and draw the marks; here the window decides what a drag
// over them accepts and what a drop does. What is dragged is kept by id and found again when it
// is dropped; the objects-going-away routine cancels a drag whose memo or file goes.
#include "app/main/QxMainFrm.h"

#include "app/core/main/FileListRules.h"
#include "app/core/main/FilterTabs.h"
#include "app/core/main/MainWindowFlags.h"
#include "app/core/main/MemoCommands.h"
#include "ui/Dialogs.h"

namespace app {

namespace {

bool CtrlDown() {
  return GetKeyState(VK_CONTROL) < 0;
}

}  // namespace

// --- Starting

void TQxMainForm::StartMemoDrag(int row) {
  qx::TMemoItem* memo = SelectedMemo();
  qx::TMemoFile* file = SelectedFile();
  if (!memo || !file || IsBusy() || row != memoPane_.Selected()) return;
  dragKind_ = TDragKind::kMemo;
  dragMemoId_ = memo->Id();
  dragFileId_ = file->Id();
  memoPane_.DragSelected();
}

void TQxMainForm::StartTabDrag() {
  qx::TMemoFile* file = SelectedFile();
  dragKind_ = TDragKind::kTab;
  dragSource_ = searchPane_.TabIndex();
  dragTarget_ = -1;
  dragFileId_ = file ? file->Id() : 0;
}

void TQxMainForm::StartFileDrag(int index) {
  if (IsBusy() || index < 0 || index != filePane_.Selected()) return;
  dragKind_ = TDragKind::kFile;
  dragSource_ = index;
  dragTarget_ = -1;
  filePane_.DragSelected();
}

// --- Over and onto the file list

void TQxMainForm::FileListDragOver(ui::TDragObject& object, int item, ui::TDragState state,
                                   bool& accept) {
  switch (dragKind_) {
    case TDragKind::kMemo:
      accept = qx::CanDropOnFile(item, SelectedFileIndex());
      return;
    case TDragKind::kTab: {
      searchPane_.HideInsertMark();
      int32_t own = -1;
      qx::FindFileById(memoFiles_, dragFileId_, &own);
      accept = config_->AllowDragTab && qx::CanDropOnFile(item, own);
      object.AllowCopy = true;
      return;
    }
    case TDragKind::kFile:
      if (state == ui::TDragState::dsDragLeave) {
        filePane_.HideDropArrow();
        dragTarget_ = -1;
        accept = false;
        return;
      }
      FileReorderOver(item, accept);
      return;
    case TDragKind::kNone:
      accept = false;
      return;
  }
}

void TQxMainForm::FileReorderOver(int item, bool& accept) {
  if (item < 0) {
    filePane_.HideDropArrow();
    dragTarget_ = -1;
    accept = false;
    return;
  }
  if (item != dragTarget_) {
    filePane_.HideDropArrow();
    dragTarget_ = item;
  }
  accept = qx::CanDropFile(dragSource_, dragTarget_, memoFiles_.Count());
  if (!accept) return;
  filePane_.ShowDropArrow(dragTarget_, qx::DropArrowAtTop(dragSource_, dragTarget_));
}

void TQxMainForm::FileListDragDrop(int target) {
  switch (dragKind_) {
    case TDragKind::kMemo:
      DropMemosOn(target, false);
      return;
    case TDragKind::kTab:
      if (config_->AllowDragTab) DropMemosOn(target, true);
      return;
    case TDragKind::kFile:
      filePane_.HideDropArrow();
      if (!qx::DropFile(memoFiles_, dragSource_, target)) return;
      RefreshFileList();
      // The same file stays selected at its new place: nothing else to show.
      flags_ |= qx::flagFileReorder;
      SelectFile(target);
      flags_ = static_cast<uint8_t>(flags_ & ~qx::flagFileReorder);
      return;
    case TDragKind::kNone:
      return;
  }
}

void TQxMainForm::DropMemosOn(int32_t target, bool wholeTab) {
  int32_t sourceIndex = -1;
  qx::TMemoFile* source = qx::FindFileById(memoFiles_, dragFileId_, &sourceIndex);
  if (!source || !qx::CanDropOnFile(target, sourceIndex) || target >= memoFiles_.Count()) return;
  std::vector<qx::TMemoItem*> memos;
  if (wholeTab) {
    if (dragSource_ < 1 || dragSource_ >= source->Filters.Count()) return;
    qx::TFilter* filter = source->Filters[dragSource_];
    filter->Update();
    memos = filter->Raw();
  } else {
    qx::TMemoFile* owner = nullptr;
    qx::TMemoItem* memo = qx::FindMemoById(memoFiles_, dragMemoId_, &owner);
    if (!memo || owner != source) return;
    memos.push_back(memo);
  }
  const bool copy = CtrlDown();
  std::string message;
  if (!qx::DropMemosOnFile(*source, *memoFiles_[target], memos, copy, config_->UseCategoryPriority,
                           sortMode_, altEditor_, message)) {
    if (!message.empty()) ui::MessageDlg(message, ui::TMsgDlgType::mtWarning, false);
    return;
  }
  if (copy) return;
  UpdateCurrentFilter();
  RefreshMemoList();
  SelectMemoRow(-1);
  UpdateItemCount();
}

// --- Tabs among tabs

void TQxMainForm::TabDragOver(ui::TDragObject& object, int target, ui::TDragState state,
                              bool& accept) {
  accept = false;
  if (dragKind_ != TDragKind::kTab) return;
  if (state == ui::TDragState::dsDragLeave) {
    searchPane_.HideInsertMark();
    return;
  }
  if (target != dragTarget_) {
    searchPane_.HideInsertMark();
    dragTarget_ = target;
  }
  object.AllowCopy = false;
  accept = qx::CanDropTab(dragSource_, dragTarget_, searchPane_.TabCount());
  if (accept) searchPane_.ShowInsertMark(dragTarget_, dragSource_ <= dragTarget_);
}

void TQxMainForm::TabDragDrop() {
  searchPane_.HideInsertMark();
  qx::TMemoFile* file = SelectedFile();
  if (!file || file->Id() != dragFileId_) return;
  const int32_t source = dragSource_, target = dragTarget_;
  const int32_t select = qx::DropFilterTab(*file, source, target);
  if (select < 0) return;
  searchPane_.MoveTab(source, target);
  // The dropped tab is selected: the tab shown and the filter the memo list shows agree.
  SetTabIndex(select);
}

void TQxMainForm::EndDrag() {
  searchPane_.HideInsertMark();
  filePane_.HideDropArrow();
  memoPane_.DragEnded();
  dragKind_ = TDragKind::kNone;
  dragMemoId_ = dragFileId_ = 0;
  dragSource_ = dragTarget_ = -1;
}

}  // namespace app
