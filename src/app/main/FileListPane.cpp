/*
 * Shows the memo files as an icon list view in a left-aligned panel and turns the list's events
 * into the pane's own callbacks, passing the file index. Items correspond to files_ by index:
 * Refresh rebuilds them, RefreshCaptions and MarkOpened update them in place, and DrawItem paints
 * each one from its file and config_'s colours. selectionLock_ keeps OnFileSelected quiet while
 * the pane changes the selection itself. Changed and SelectionCheck reselect the focused item
 * after a click on empty space. Drag and drop go through a source and a target on the list, and
 * arrow_ marks the drop position.
 */
#include "app/main/FileListPane.h"

#include <algorithm>

#include "app/components/ProgramImageLists.h"
#include "app/core/ProgramIds.h"
#include "app/core/main/FileListRules.h"
#include "app/core/main/MemoRowPlan.h"
#include "ui/Application.h"
#include "ui/Canvas.h"

namespace app {

namespace {

// A file's picture, and the opened form drawn over the selected file.
qx::TFileImage ImageOf(const qx::TMemoFile& file) {
  return file.IsTrash ? qx::fiTrash : qx::fiMemoFile;
}

qx::TFileOverlay OpenedOverlayOf(const qx::TMemoFile& file) {
  return file.IsTrash ? qx::foTrashOpened : qx::foMemoFileOpened;
}

}  // namespace

void TFileListPane::Create(ui::TWinControl& parent, ui::TPopupMenu& menu) {
  panel_.SetAlign(ui::TAlign::alLeft);
  panel_.SetWidth(150);
  // The width is the user's: a narrow window takes it from the file list before the memo list.
  panel_.SetGivesWay(true);
  panel_.SetBevelOuter(ui::TBevelCut::bvNone);
  panel_.Create(parent);
  list_.SetControlId(qx::ids::idcFileList);
  list_.SetViewStyle(ui::TViewStyle::vsIcon);
  list_.SetHideSelection(false);
  list_.SetAlign(ui::TAlign::alClient);
  list_.Create(panel_);
  list_.SetPopupMenu(&menu);
  list_.OnSelectItem = [this](ui::TListView&, int index, bool selected) {
    // Only a notice for the item that is now selected reaches OnFileSelected, and only outside a
    // lock and outside label editing. Deselections and stale notices are dropped.
    if (!selected || selectionLock_ > 0 || !SelectedFile() || list_.Selected() != index) return;
    if (OnFileSelected) OnFileSelected(*this, index);
  };
  list_.OnChange = [this](ui::TListView&, int) { Changed(); };
  list_.OnEditing = [this](ui::TListView&, int index, bool& allow) {
    // Trash items can never be renamed; for other files OnRenaming may still refuse by clearing
    // allow.
    allow = index >= 0 && index < files_.Count() && !files_[index]->IsTrash;
    if (allow && OnRenaming) OnRenaming(*this, index, allow);
  };
  list_.OnEdited = [this](ui::TListView&, int index, std::string& text, bool& accept) {
    if (OnRenamed) OnRenamed(*this, index, text, accept);
  };
  list_.OnKeyDown = [this](ui::TWinControl&, WORD& key, ui::TShiftState shift) {
    // Keys pressed while a label is being edited stay with the edit box and are not reported.
    if (!Editing() && OnKeyDown) OnKeyDown(*this, key, shift);
  };
  list_.OnCustomDrawItem = [this](ui::TListView&, int index, ui::TCanvas& canvas,
                                  const ui::TItemDrawState& state, bool& defaultDraw) {
    DrawItem(index, canvas, state, defaultDraw);
  };
  list_.OnEnter = [this](ui::TWinControl&) {
    if (OnEnter) OnEnter(*this);
  };

  arrow_.SetControlId(qx::ids::idcFileDragArrow);
  arrow_.SetCaption(">");
  arrow_.SetVisible(false);
  arrow_.Create(panel_);

  // The drag source and drop target attach to the list, so they are made after the list's window
  // exists.
  drag_ = std::make_unique<ui::TDragSource>(list_);
  drag_->OnEndDrag = [this](ui::TWinControl&, ui::TWinControl*, int, int) {
    if (OnEndDrag) OnEndDrag(*this);
  };
  list_.OnBeginDrag = [this](ui::TListView&, int index) {
    if (OnBeginDrag) OnBeginDrag(*this, index);
  };
  drop_ = std::make_unique<ui::TDragTarget>(list_);
  drop_->OnDragOver = [this](ui::TWinControl&, ui::TDragObject& object, int x, int y,
                             ui::TDragState state, bool& accept) {
    if (OnDragOver) OnDragOver(*this, object, list_.ItemAt(x, y), state, accept);
  };
  drop_->OnDragDrop = [this](ui::TWinControl&, ui::TDragObject&, int x, int y) {
    if (OnDrop) OnDrop(*this, list_.ItemAt(x, y));
  };
}

// The icons are loaded against the list's background colour. Registering the overlays lets
// MarkOpened and DrawItem draw the opened forms by overlay index.
void TFileListPane::LoadImages(const std::string& folder) {
  const qx::TColor back = config_->Colors[qx::crFileList].BgColor;
  list_.SetColor(back);
  LoadImageListFromIcon(images_, folder + qx::FileIconsFileName, back);
  images_.SetOverlay(qx::fiMemoFileOpened, qx::foMemoFileOpened);
  images_.SetOverlay(qx::fiTrashOpened, qx::foTrashOpened);
  list_.SetLargeImages(images_.Handle());
}

void TFileListPane::ApplyOptions() {
  const qx::TColor back = config_->Colors[qx::crFileList].BgColor;
  list_.SetColor(back);
  list_.SetDoubleBuffered(true);
  arrow_.SetColor(back);
  ui::TFont arrowFont = arrow_.Font();
  arrowFont.SetStyles(ui::fsBold);
  arrowFont.SetColor(qx::RGBToColor(255, 0, 0));
  arrow_.SetFont(arrowFont);
}

qx::TMemoFile* TFileListPane::SelectedFile() const {
  // While a label is being edited, no file counts as selected.
  if (Editing()) return nullptr;
  const int index = list_.Selected();
  return index >= 0 && index < files_.Count() ? files_[index] : nullptr;
}

void TFileListPane::Refresh() {
  list_.BeginUpdate();
  // The lock keeps clearing and re-adding items from firing OnFileSelected, and the update bracket
  // holds off drawing until all items are added.
  ++selectionLock_;
  list_.Clear();
  for (int32_t i = 0; i < files_.Count(); ++i) {
    const qx::TMemoFile& f = *files_[i];
    list_.AddItem(qx::FileListCaption(f, config_->ShowFileExt), ImageOf(f));
  }
  --selectionLock_;
  list_.EndUpdate();
}

void TFileListPane::Select(int32_t index) {
  const int count = list_.ItemCount();
  if (count == 0 || index < 0) return;
  // A high index is clamped to the last item: asking for 7 with 5 items selects item 4. A negative
  // index, or an empty list, changes nothing.
  index = std::min(index, count - 1);
  if (list_.Selected() == index) return;  // no change: nothing to handle
  list_.SelectItem(index);
}

void TFileListPane::MarkOpened(int32_t index) {
  if (index < 0 || index >= files_.Count()) return;
  // Every overlay is cleared first, so only the given item shows the opened form.
  for (int i = 0; i < list_.ItemCount(); ++i) list_.SetItemOverlay(i, -1);
  list_.SetItemOverlay(index, OpenedOverlayOf(*files_[index]));
}

void TFileListPane::RefreshCaptions() {
  // The loop stops at whichever is shorter, files or items, so a list that has not been refreshed
  // yet is not overrun.
  for (int32_t i = 0; i < files_.Count() && i < list_.ItemCount(); ++i)
    list_.SetItemCaption(i, qx::FileListCaption(*files_[i], config_->ShowFileExt));
}

void TFileListPane::Changed() {
  // A click on empty space takes the selection away; once the list view is done with the
  // click, the focused file is selected again (so a file is always selected).
  if (checkPosted_) return;
  // Any number of change notices before the posted check runs lead to a single check.
  checkPosted_ = true;
  ui::TApplication::Instance().Post([this] {
    checkPosted_ = false;
    SelectionCheck();
  });
}

void TFileListPane::SelectionCheck() {
  // Nothing is done when an item is already selected, the list has no window, or a label is being
  // edited.
  if (!list_.HandleAllocated() || list_.Selected() >= 0 || Editing()) return;
  const int focused = list_.ItemFocused();
  if (focused < 0) return;
  // The restored selection is made under the lock, so it is not reported as a new choice of file.
  ++selectionLock_;
  list_.SelectItem(focused);
  --selectionLock_;
}

void TFileListPane::DrawItem(int index, ui::TCanvas& canvas, const ui::TItemDrawState& state,
                             bool& defaultDraw) {
  // An out-of-range index, or no settings, leaves defaultDraw as it was, so the list view draws
  // the item itself.
  if (index < 0 || index >= files_.Count() || !config_) return;
  defaultDraw = false;
  const qx::TMemoFile& file = *files_[index];
  const bool focused = list_.Focused();
  // The icon, its rectangle fitted about its centre to the pictures' size.
  ui::TRect icon = list_.ItemRect(index, ui::TItemRectPart::irIcon);
  // With an icon rectangle running from 10 to 74 and 32-pixel pictures, x = (10 + 74 - 32) / 2 =
  // 26, which centres the picture in the 64 pixels.
  const int x = (icon.Left + icon.Right - images_.Width()) / 2;
  const int y = (icon.Top + icon.Bottom - images_.Height()) / 2;
  // A selected item draws the memo file picture with the opened overlay of its own kind; other
  // items draw their plain picture.
  if (state.Selected)
    images_.Draw(canvas.Handle(), x, y, qx::fiMemoFile, OpenedOverlayOf(file));
  else
    images_.Draw(canvas.Handle(), x, y, ImageOf(file));

  // The colour row depends on whether the item is selected and whether the list has the focus.
  const qx::TColorEntry& row = config_->Colors[qx::FileItemColorRow(state.Selected, focused)];
  ui::TRect label = list_.ItemRect(index, ui::TItemRectPart::irLabel);
  UINT format = DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
  // Only a selected label gets a filled background. Unselected labels are drawn with
  // DT_EDITCONTROL added to the format.
  if (state.Selected)
    canvas.FillRect(label, row.BgColor);
  else
    format |= DT_EDITCONTROL;
  // The text is drawn one pixel below the label's top.
  ui::TRect text{label.Left, label.Top + 1, label.Right, label.Bottom};
  canvas.SetTextColor(row.FwColor);
  canvas.DrawText(qx::FileListCaption(file, config_->ShowFileExt), text, format);
  // The focus rectangle is drawn only when the list has the focus and this item is the focused
  // one.
  if (focused && state.Focused) canvas.DrawFocusRect(label);
}

// --- Dragging a file to another place

void TFileListPane::DragSelected() {
  arrow_.Hide();
  // The drag object of a file allows no copy.
  drag_->BeginDrag(true);
}

void TFileListPane::ShowDropArrow(int32_t item, bool atTop) {
  const ui::TRect r = list_.ItemRect(item, ui::TItemRectPart::irBounds);
  // atTop chooses between the item's top edge and its bottom edge.
  const int top = atTop ? r.Top : r.Bottom;
  // The arrow lies over the list, on the item's edge, at the list's left.
  const ui::TRect bounds = list_.BoundsRect();
  // ItemRect is in list coordinates, so the list's bounds within the panel are added, because the
  // arrow is the panel's child.
  arrow_.SetBounds(bounds.Left + 2, bounds.Top + top, arrow_.Width(), arrow_.Height());
  // The arrow is a sibling of the list, so it is brought to the front to show above it.
  arrow_.BringToFront();
  arrow_.Show();
}

}  // namespace app
