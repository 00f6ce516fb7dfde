#pragma once
// The file list pane on the left of the main window: a panel with the list of memo files (one
// item per file in list order, the trash last) and the arrow that marks where a dragged file
// would go. The pane draws its items from the files and the settings, edits a name in place,
// keeps a file selected after a click on empty space, and is a drag source and a drop target;
// what a selection, a typed name, a key or a drop means is the main window's, told by events.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/ProgramPictures.h"
#include "app/main/PaneFocus.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"
#include "ui/DragDrop.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace app {

class TFileListPane {
 public:
  explicit TFileListPane(qx::TMemoFileList& files) : files_(files) {}
  TFileListPane(const TFileListPane&) = delete;
  TFileListPane& operator=(const TFileListPane&) = delete;

  // Makes the panel, aligned left in parent, with its list and arrow.
  void Create(ui::TWinControl& parent, ui::TPopupMenu& menu);
  // The settings its drawing reads; none until they are loaded (nothing is drawn by the pane).
  void SetConfig(const qx::TConfig* config) { config_ = config; }
  // The file pictures beside the program, on the list's colour of the settings.
  void LoadImages(const std::string& folder);
  // The colours and the arrow's font of the settings.
  void ApplyOptions();

  // ---- queries ----
  // A file name is being edited in place.
  bool Editing() const { return list_.IsEditing(); }
  // The selected item, -1 for none.
  int32_t Selected() const { return list_.Selected(); }
  // None while a name is edited or no file is selected.
  qx::TMemoFile* SelectedFile() const;
  bool Focused() const { return list_.Focused(); }
  // The list when it has the focus, for a window that hands the focus back to it.
  ui::TWinControl* FocusedControl() { return list_.Focused() ? &list_ : nullptr; }
  bool Visible() const { return panel_.Visible(); }
  bool Showing() const { return panel_.Showing(); }
  // The panel's own width, however little of it a narrow window shows.
  int OwnWidth() const { return panel_.OwnBounds().Width(); }

  // ---- commands ----
  void SetVisible(bool visible) { panel_.SetVisible(visible); }
  void SetWidth(int width) { panel_.SetWidth(width); }
  // Focuses the list when it can take the focus.
  void Focus() { list_.FocusIfCan(); }
  // Makes the list the form's active control when it can take the focus; false when not.
  bool Activate(ui::TForm& form) { return ActivateIfCan(form, list_); }
  // One item per file, in list order; no selection event meanwhile.
  void Refresh();
  // Selects the item (clamped to the list); an item selected already is left as it is.
  void Select(int32_t index);
  // Marks the item of the file that is open; the other items lose their mark.
  void MarkOpened(int32_t index);
  // The files' captions again, after the settings changed how they read.
  void RefreshCaptions();
  void EditCaption(int32_t index) { list_.EditCaption(index); }
  void CancelEditCaption() { list_.CancelEditCaption(); }
  void Clear() { list_.Clear(); }
  // Starts dragging the selected file at once.
  void DragSelected();
  // The arrow over the item's top or bottom edge, at the list's left.
  void ShowDropArrow(int32_t item, bool atTop);
  void HideDropArrow() { arrow_.Hide(); }

  // ---- events ----
  // An item became selected (not while the pane refills or reselects itself).
  std::function<void(TFileListPane& sender, int32_t index)> OnFileSelected;
  // The name of a file (never the trash) is about to be edited in place; allow false keeps it
  // as it is.
  std::function<void(TFileListPane& sender, int32_t index, bool& allow)> OnRenaming;
  // A name typed in place; accept keeps text as the caption.
  std::function<void(TFileListPane& sender, int32_t index, std::string& text, bool& accept)>
      OnRenamed;
  // A key, but not while a name is edited.
  std::function<void(TFileListPane& sender, WORD& key, ui::TShiftState shift)> OnKeyDown;
  std::function<void(TFileListPane& sender)> OnEnter;
  // The left button pressed on an item has moved the drag distance.
  std::function<void(TFileListPane& sender, int32_t index)> OnBeginDrag;
  std::function<void(TFileListPane& sender)> OnEndDrag;
  // Something dragged over the item (-1 for none).
  std::function<void(TFileListPane& sender, ui::TDragObject& object, int32_t item,
                     ui::TDragState state, bool& accept)>
      OnDragOver;
  std::function<void(TFileListPane& sender, int32_t item)> OnDrop;

 private:
  void Changed();
  void SelectionCheck();
  void DrawItem(int index, ui::TCanvas& canvas, const ui::TItemDrawState& state, bool& defaultDraw);

  qx::TMemoFileList& files_;
  const qx::TConfig* config_ = nullptr;
  int32_t selectionLock_ = 0;
  bool checkPosted_ = false;
  ui::TImageList images_{qx::FileIconSize, qx::FileIconSize};
  ui::TPanel panel_;
  ui::TListView list_;
  ui::TLabel arrow_;  // marks where a dragged file would go
  // The drag source and target go before their control.
  std::unique_ptr<ui::TDragSource> drag_;
  std::unique_ptr<ui::TDragTarget> drop_;
};

}  // namespace app
