#pragma once
// The memo list pane: a list view that holds only a row count; every row's text and picture
// come from the memo at that place of the filter the main window shows, painted by the pane
// (category, title and summary in the colours of the settings, the date in its column) except
// while a memo is dragged from it. What a selection, a key, a column click or a drag means is
// the main window's, told by events.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/ProgramPictures.h"
#include "app/core/main/WindowSizes.h"
#include "app/main/PaneFocus.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"
#include "ui/DragDrop.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/Menus.h"

namespace app {

class TMemoListPane {
 public:
  TMemoListPane() = default;
  TMemoListPane(const TMemoListPane&) = delete;
  TMemoListPane& operator=(const TMemoListPane&) = delete;

  // Makes the list, filling parent, with its title and date columns.
  void Create(ui::TWinControl& parent, ui::TPopupMenu& menu);
  // The settings its drawing reads; none until they are loaded (nothing is drawn by the pane).
  void SetConfig(const qx::TConfig* config) { config_ = config; }
  // The font and row height of the settings and the memo pictures beside the program.
  void LoadImages(const std::string& folder);
  // Flicker reduction and sorting by a column click, as the settings say.
  void ApplyOptions();

  // ---- queries ----
  // The selected row, -1 for none.
  int32_t Selected() const { return list_.Selected(); }
  int32_t RowCount() const { return list_.ItemCount(); }
  bool Focused() const { return list_.Focused(); }
  // The list when it has the focus, for a window that hands the focus back to it.
  ui::TWinControl* FocusedControl() { return list_.Focused() ? &list_ : nullptr; }
  int DateColumnWidth() const { return list_.ColumnWidth(1); }
  // The list's parts of the memo side at the width it has now: its border, column header, a
  // row, its columns and the start of a title (the tabs' parts are left none).
  qx::TMemoPaneParts ListParts() const;
  // The least width that shows the start of a memo's title: the list's border, what the row
  // draws before the title (margin, icon) and a few characters in the list's font.
  int TitleStartWidth() const;

  // ---- commands ----
  // Focuses the list when it can take the focus.
  void Focus() { list_.FocusIfCan(); }
  // Makes the list the form's active control when it can take the focus; false when not.
  bool Activate(ui::TForm& form) { return ActivateIfCan(form, list_); }
  void BeginUpdate() { list_.BeginUpdate(); }
  void EndUpdate() { list_.EndUpdate(); }
  void SetRowCount(int32_t count) { list_.SetItemCount(count); }
  void SelectRow(int32_t row) { list_.SelectItem(row); }
  void EnsureVisible(int32_t row) { list_.EnsureVisible(row); }
  void RedrawRow(int32_t row) { list_.RedrawItem(row); }
  // The date column this wide and the title column filling the rest.
  void SetColumnWidths(int dateWidth);
  // The title column filling what the date column leaves.
  void FitTitleColumn();
  // Starts dragging the selected memo at once; the rows are left to the list view until
  // DragEnded.
  void DragSelected();
  // Any drag has ended: the pane paints its rows again after a memo's (nothing after another).
  void DragEnded();

  // ---- queries and events ----
  // The filter whose memos the rows show.
  std::function<qx::TFilter*(TMemoListPane& sender)> ShownFilter;
  // A row became selected (by anyone).
  std::function<void(TMemoListPane& sender, int32_t row)> OnMemoSelected;
  std::function<void(TMemoListPane& sender, WORD& key, ui::TShiftState shift)> OnKeyDown;
  std::function<void(TMemoListPane& sender)> OnOpen;  // a double click
  std::function<void(TMemoListPane& sender)> OnEnter;
  std::function<void(TMemoListPane& sender, int column)> OnColumnClick;
  std::function<void(TMemoListPane& sender)> OnResize;
  // The left button pressed on a row has moved the drag distance.
  std::function<void(TMemoListPane& sender, int32_t row)> OnBeginDrag;
  std::function<void(TMemoListPane& sender)> OnEndDrag;

 private:
  qx::TMemoItem* MemoAt(int32_t row);
  void DrawRow(int index, ui::TCanvas& canvas, const ui::TItemDrawState& state, bool& defaultDraw);

  const qx::TConfig* config_ = nullptr;
  bool dragging_ = false;
  ui::TImageList images_{qx::StripImageSize, qx::StripImageSize};
  // Its height sets the row height; its width is the indent before each label.
  ui::TImageList rowHeight_{1, 16};
  ui::TListView list_;
  // The drag source goes before its control.
  std::unique_ptr<ui::TDragSource> drag_;
};

}  // namespace app
