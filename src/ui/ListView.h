#pragma once
// The system list view in the two ways the program uses it:
// - icon mode (vsIcon): items that hold their caption and image, a large image list whose
//   overlay images mark items, in-place editing of captions;
// - report mode with owner data (vsReport + SetOwnerData): the list holds only a row count;
//   every row is painted, or its text supplied, by the owner when Windows asks.
//
// What callers rely on:
// - OnSelectItem fires when an item becomes selected or stops being selected, whoever changed
//   it (a click, a key, the program): from LVN_ITEMCHANGED, and from LVN_ODSTATECHANGED for a
//   range of owner-data rows (reported with its first row). Index -1 stands for every row
//   (an owner-data list clearing its selection). OnChange fires for every state change.
// - OnCustomDrawItem draws an item; leaving defaultDraw true lets the list view draw it as
//   usual, setting it false keeps everything the handler drew and nothing else.
// - OnGetItemText answers LVN_GETDISPINFO: the text lives in a buffer of the control until
//   the next request, since Windows reads it after the handler has returned.
// - Caption editing: EditCaption starts it; OnEditing may refuse it; OnEdited gets the typed
//   text (it may change it, or refuse it: the caption stays), OnEditCancelled an edit ended by
//   Esc, by CancelEditCaption or by a lost focus that the list view takes as a cancel. The
//   box is at least as wide as its text and grows as the user types, always inside the list
//   (a text wider than the list scrolls in it).
// - BeginUpdate/EndUpdate nest; painting resumes at the outermost EndUpdate.
// - OnBeginDrag fires when the left button, pressed on an item, has moved the system's drag
//   distance (LVN_BEGINDRAG): the list view's own detection, which takes the mouse messages
//   until then, so a drag of the program starts from here.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "ui/WinControl.h"
#include "ui/WinText.h"

namespace ui {

enum class TViewStyle { vsIcon, vsReport };
// The parts of an item LVM_GETITEMRECT measures.
enum class TItemRectPart {
  irBounds = LVIR_BOUNDS,
  irIcon = LVIR_ICON,
  irLabel = LVIR_LABEL,
  irSelectBounds = LVIR_SELECTBOUNDS
};

struct TItemDrawState {
  bool Selected = false;
  bool Focused = false;  // the item has the focus rectangle (the list itself may not be focused)
};

class TListView : public TWinControl {
 public:
  TListView();
  ~TListView() override;

  // Before Create.
  void SetViewStyle(TViewStyle value) { viewStyle_ = value; }
  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetOwnerData(bool value) { ownerData_ = value; }
  bool OwnerData() const { return ownerData_; }
  // Captions can be edited in place unless read-only.
  void SetReadOnly(bool value) { readOnly_ = value; }
  void SetMultiSelect(bool value) { multiSelect_ = value; }
  void SetShowColumnHeaders(bool value) { showHeaders_ = value; }

  // Any time.
  void SetRowSelect(bool value);
  void SetHideSelection(bool value);
  // Column headers react to clicks (OnColumnClick).
  void SetColumnClick(bool value);
  void SetDoubleBuffered(bool value);
  // The list's background (clDefault: the window colour) and its text colour.
  void SetColor(TColor value);
  void SetTextColor(TColor value);
  // Image lists stay their owner's: the list view only draws from them, and its end (or that of
  // anything it measures with) leaves them alive.
  void SetLargeImages(HIMAGELIST images);
  void SetSmallImages(HIMAGELIST images);

  // Report mode: columns.
  int AddColumn(const std::string& caption, int width);
  int ColumnCount() const;
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);

  // Items. In owner-data mode SetItemCount is the whole content.
  int ItemCount() const;
  void SetItemCount(int count);
  int AddItem(const std::string& caption, int imageIndex = -1);
  void Clear();
  std::string ItemCaption(int index) const;
  void SetItemCaption(int index, const std::string& caption);
  void SetItemImage(int index, int imageIndex);
  // The overlay image (0-based overlay number of the image list; -1 none).
  void SetItemOverlay(int index, int overlay);
  int ItemOverlay(int index) const;

  // Selection and focus. Selected is the first selected item, -1 none.
  int Selected() const;
  bool IsSelected(int index) const;
  int ItemFocused() const;
  // Selects and focuses index (clearing other selections in a single-selection list); -1
  // clears the selection.
  void SelectItem(int index);
  void SetItemSelected(int index, bool selected);
  void SetItemFocused(int index);
  int TopItem() const;

  // Rectangles in client coordinates; an empty one for an item that does not exist.
  TRect ItemRect(int index, TItemRectPart part) const;
  // Report mode: the height of one row, measured on a row of the list, or on a hidden list of
  // the same font, pictures and styles while this one has none (made again only once one of
  // those has changed); the height of the column header (0 without one). Both the same however
  // short the list is now.
  int RowHeight() const;
  int ColumnHeaderHeight() const;
  // The item whose rectangle holds a client point, -1 none.
  int ItemAt(int x, int y) const;
  void EnsureVisible(int index);
  // Repaints one item (nothing for an index beyond the items).
  void RedrawItem(int index);
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updateCount_ > 0; }

  // Caption editing (icon mode, not read-only).
  void EditCaption(int index);
  void CancelEditCaption();
  bool IsEditing() const;
  // The index of the item being edited, -1 when none.
  int EditingItem() const { return IsEditing() ? editingItem_ : -1; }

  std::function<void(TListView& sender, int index, bool selected)> OnSelectItem;
  std::function<void(TListView& sender, int index)> OnChange;
  std::function<void(TListView& sender, int index, TCanvas& canvas, const TItemDrawState& state,
                     bool& defaultDraw)>
      OnCustomDrawItem;
  std::function<void(TListView& sender, int index, int column, std::string& text)> OnGetItemText;
  std::function<void(TListView& sender, int column)> OnColumnClick;
  std::function<void(TListView& sender, int index)> OnBeginDrag;
  std::function<void(TListView& sender, int index, bool& allow)> OnEditing;
  std::function<void(TListView& sender, int index, std::string& text, bool& accept)> OnEdited;
  std::function<void(TListView& sender, int index)> OnEditCancelled;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT CustomDraw(NMLVCUSTOMDRAW& cd);
  void GetDispInfo(NMLVDISPINFOW& info);
  LRESULT EndLabelEdit(const NMLVDISPINFOW& info);
  void SetExtendedStyle(DWORD mask, bool on);
  void ApplyColors();
  DWORD ExtendedStyle() const;

  TViewStyle viewStyle_ = TViewStyle::vsIcon;
  bool ownerData_ = false;
  bool readOnly_ = false;
  bool multiSelect_ = false;
  bool showHeaders_ = true;
  bool rowSelect_ = false;
  bool hideSelection_ = true;
  bool columnClick_ = true;
  bool doubleBuffered_ = false;
  TColor listColor_ = clDefault;
  TColor textColor_ = clDefault;
  HIMAGELIST largeImages_ = nullptr;
  HIMAGELIST smallImages_ = nullptr;
  int updateCount_ = 0;
  int editingItem_ = -1;
  // The row of the hidden list, and the height of the pictures it was measured with (a list of
  // pictures may change its size and keep its handle); 0 until measured, and after the font, the
  // pictures or the styles change.
  mutable int probedRow_ = 0;
  mutable int probedPictureHeight_ = 0;
  TWideBuffer dispText_;
};

}  // namespace ui
