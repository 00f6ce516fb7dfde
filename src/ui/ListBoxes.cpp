/*
 * Wraps the system list box, combo box and extended combo box so that every operation is a message
 * sent to the window, and the items live only in the control. Settings that must outlast the
 * window, such as item height, drop-down count and the image list, are kept in fields and sent
 * again in HandleCreated. The controls' notifications come back through Reflected as WM_COMMAND,
 * WM_MEASUREITEM and WM_DRAWITEM, and there they become OnClick, OnSelect, OnChange and the
 * owner-draw events. Text goes to the controls as wide strings through ToWide and comes back
 * through FromWide.
 */
#include "ui/ListBoxes.h"

#include <commctrl.h>

#include "ui/Canvas.h"
#include "ui/ImageList.h"
#include "ui/WinText.h"

namespace ui {

namespace {

// With a null handle nothing is sent and 0 is answered, so a call made before the window exists
// reads as an empty or zero result.
LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return h ? SendMessageW(h, msg, w, l) : 0;
}

// The text of a list box or combo box item through its own length and text messages.
std::string ItemText(HWND h, int index, UINT lengthMsg, UINT textMsg) {
  // The length message comes first so the buffer can be sized. A negative answer (LB_ERR or
  // CB_ERR) gives empty text. The buffer has one extra slot for the terminator and is then cut to
  // the count actually copied: for "abc", n = 3, the buffer holds 4, got = 3, and 3 characters are
  // kept.
  const LRESULT n = Send(h, lengthMsg, static_cast<WPARAM>(index));
  if (n < 0) return {};
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  const LRESULT got =
      Send(h, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.data()));
  w.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return FromWide(w);
}

// Only these four ODS flags are carried over. ODS_NOFOCUSRECT is read straight from the
// DRAWITEMSTRUCT when the focus rectangle is drawn.
TOwnerDrawState StateOf(const DRAWITEMSTRUCT& dis) {
  TOwnerDrawState s = 0;
  if (dis.itemState & ODS_SELECTED) s |= odSelected;
  if (dis.itemState & ODS_FOCUS) s |= odFocused;
  if (dis.itemState & ODS_DISABLED) s |= odDisabled;
  if (dis.itemState & ODS_COMBOBOXEDIT) s |= odComboBoxEdit;
  return s;
}

}  // namespace

// --- TListBox

TListBox::TListBox() {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
}

void TListBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"LISTBOX";
  p.SystemClass = true;
  // LBS_NOTIFY makes the control send the LBN_SELCHANGE that Reflected turns into OnClick.
  // LBS_NOINTEGRALHEIGHT keeps the height as set instead of trimming it to whole items.
  p.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::HandleCreated() {
  // A height set before the window existed is applied here. A value of 0 leaves the system's item
  // height in place.
  if (itemHeight_ > 0) Send(Handle(), LB_SETITEMHEIGHT, 0, itemHeight_);
}

int TListBox::Count() const {
  return static_cast<int>(Send(Handle(), LB_GETCOUNT));
}

std::string TListBox::Item(int index) const {
  if (index < 0 || index >= Count()) return {};
  return ItemText(Handle(), index, LB_GETTEXTLEN, LB_GETTEXT);
}

// The list box has no message that replaces an item, so the item is deleted and inserted again at
// the same index. Deleting the selected item loses the selection, so it is restored: with item 2
// selected, SetItem(2, ...) leaves item 2 selected.
void TListBox::SetItem(int index, const std::string& text) {
  if (index < 0 || index >= Count()) return;
  const int selected = ItemIndex();
  Send(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index));
  Insert(index, text);
  if (selected == index) SetItemIndex(index);
}

int TListBox::Add(const std::string& text) {
  return static_cast<int>(
      Send(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str())));
}

void TListBox::Insert(int index, const std::string& text) {
  Send(Handle(), LB_INSERTSTRING, static_cast<WPARAM>(index),
       reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

void TListBox::Delete(int index) {
  Send(Handle(), LB_DELETESTRING, static_cast<WPARAM>(index));
}

void TListBox::Clear() {
  Send(Handle(), LB_RESETCONTENT);
}

void TListBox::SetItems(const std::vector<std::string>& items) {
  Clear();
  for (const std::string& s : items) Add(s);
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> items;
  // Each item costs a length and a text message, so Items and IndexOf take time linear in Count.
  for (int i = 0, n = Count(); i < n; ++i) items.push_back(Item(i));
  return items;
}

int TListBox::IndexOf(const std::string& text) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Item(i) == text) return i;
  return -1;
}

int TListBox::ItemIndex() const {
  // LB_GETCURSEL answers LB_ERR (-1) when nothing is selected, which matches the -1 given when
  // there is no window.
  return HandleAllocated() ? static_cast<int>(Send(Handle(), LB_GETCURSEL)) : -1;
}

void TListBox::SetItemIndex(int index) {
  Send(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index));
}

int TListBox::ItemHeight() const {
  // Without a window this answers the stored value, which is 0 if no height was ever set.
  return HandleAllocated() ? static_cast<int>(Send(Handle(), LB_GETITEMHEIGHT)) : itemHeight_;
}

void TListBox::SetItemHeight(int value) {
  itemHeight_ = value;
  // A value of 0 or below is stored but never sent.
  if (HandleAllocated() && value > 0) {
    Send(Handle(), LB_SETITEMHEIGHT, 0, value);
    Invalidate();
  }
}

bool TListBox::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Only LBN_SELCHANGE is taken here; every other command goes on to the base.
  if (msg == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
    if (OnClick) OnClick(*this);
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

// --- TComboBox

TComboBox::TComboBox() {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
}

void TComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"COMBOBOX";
  p.SystemClass = true;
  p.Style |= WS_VSCROLL;
  // The style takes effect only when the window is made. CBS_HASSTRINGS keeps the owner-drawn box
  // storing text, so Item and the default DrawItem can still read it.
  switch (style_) {
    case TComboBoxStyle::csDropDown:
      p.Style |= CBS_DROPDOWN | CBS_AUTOHSCROLL;
      break;
    case TComboBoxStyle::csDropDownList:
      p.Style |= CBS_DROPDOWNLIST;
      break;
    case TComboBoxStyle::csOwnerDrawFixed:
      p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
      break;
  }
}

void TComboBox::HandleCreated() {
  // The drop-down count stored before creation, or before a re-creation, reaches the new window.
  ApplyDropDownCount();
}

int TComboBox::Count() const {
  return static_cast<int>(Send(Handle(), CB_GETCOUNT));
}

std::string TComboBox::Item(int index) const {
  if (index < 0 || index >= Count()) return {};
  return ItemText(Handle(), index, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// Data is attached only when the add succeeded and data is non-null. A null pointer leaves the
// item with the control's own default data.
int TComboBox::Add(const std::string& text, void* data) {
  const int index = static_cast<int>(
      Send(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str())));
  if (index >= 0 && data)
    Send(Handle(), CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data));
  return index;
}

void TComboBox::Insert(int index, const std::string& text, void* data) {
  const LRESULT at = Send(Handle(), CB_INSERTSTRING, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(ToWide(text).c_str()));
  // The position the control answers is used, not the index passed, because an index of -1 appends
  // the item at the end.
  if (at >= 0 && data)
    Send(Handle(), CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(data));
}

void TComboBox::Delete(int index) {
  Send(Handle(), CB_DELETESTRING, static_cast<WPARAM>(index));
}

void TComboBox::Clear() {
  Send(Handle(), CB_RESETCONTENT);
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  Clear();
  for (const std::string& s : items) Add(s);
}

void* TComboBox::Data(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return reinterpret_cast<void*>(Send(Handle(), CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int TComboBox::IndexOf(const std::string& text) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Item(i) == text) return i;
  return -1;
}

int TComboBox::ItemIndex() const {
  return HandleAllocated() ? static_cast<int>(Send(Handle(), CB_GETCURSEL)) : -1;
}

void TComboBox::SetItemIndex(int index) {
  Send(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index));
}

std::string TComboBox::Text() const {
  if (style_ == TComboBoxStyle::csDropDown) return Caption();
  // For the list styles with nothing selected, ItemIndex is -1 and Item answers empty text.
  return Item(ItemIndex());
}

void TComboBox::SetText(const std::string& text) {
  if (style_ == TComboBoxStyle::csDropDown) {
    SetCaption(text);
    return;
  }
  // Only an exact match is selected. When the text is absent, IndexOf gives -1, and CB_SETCURSEL
  // with -1 clears the selection.
  SetItemIndex(IndexOf(text));
}

int TComboBox::ItemHeight() const {
  if (!HandleAllocated()) return itemHeight_;
  return static_cast<int>(Send(Handle(), CB_GETITEMHEIGHT, 0));
}

void TComboBox::SetItemHeight(int value) {
  itemHeight_ = value;
  if (!HandleAllocated() || value <= 0) return;
  Send(Handle(), CB_SETITEMHEIGHT, 0, value);
  // wParam 0 sets the height of the list's items; -1 sets the height of the selection field of the
  // closed box.
  Send(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), value);
  Invalidate();
}

void TComboBox::SetDropDownCount(int value) {
  // Values below 1 are raised to 1: 0 and -5 both become 1.
  dropDownCount_ = value < 1 ? 1 : value;
  ApplyDropDownCount();
}

void TComboBox::ApplyDropDownCount() {
  Send(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_));
}

bool TComboBox::DroppedDown() const {
  return Send(Handle(), CB_GETDROPPEDSTATE) != 0;
}

// height arrives holding itemHeight_ (16 unless changed), so a handler that does nothing keeps
// that height.
void TComboBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(*this, index, height);
}

void TComboBox::DrawItem(int index, TCanvas& canvas, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(*this, index, canvas, rect, state);
    return;
  }
  // This is the fallback when there is no OnDrawItem: the system highlight colours for a selected
  // item, the text indented 2 pixels, on one line, vertically centred, with '&' drawn as it
  // stands.
  const bool selected = (state & odSelected) != 0;
  canvas.FillRect(rect, selected ? clHighlight : clWindow);
  canvas.SetTextColor(selected ? clHighlightText : clWindowText);
  TRect text{rect.Left + 2, rect.Top, rect.Right, rect.Bottom};
  canvas.DrawText(Item(index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool TComboBox::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      switch (HIWORD(wParam)) {
        // A choice made by the user fires OnSelect and then OnChange. Typing into the edit fires
        // only OnChange. Other notification codes are left unhandled.
        case CBN_SELCHANGE:
          if (OnSelect) OnSelect(*this);
          if (OnChange) OnChange(*this);
          result = 0;
          return true;
        case CBN_EDITCHANGE:
          if (OnChange) OnChange(*this);
          result = 0;
          return true;
        default:
          return false;
      }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      int height = itemHeight_;
      MeasureItem(static_cast<int>(mis->itemID), height);
      // A height of 0 or below leaves the height the system proposed in the structure.
      if (height > 0) mis->itemHeight = static_cast<UINT>(height);
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      TCanvas canvas(dis->hDC);
      canvas.SetFont(Font());
      const TRect rect = FromRECT(dis->rcItem);
      // An itemID of -1 comes when there is no item to draw, such as an empty closed box; only the
      // background is filled.
      if (static_cast<int>(dis->itemID) < 0) {
        canvas.FillRect(rect, clWindow);
      } else {
        DrawItem(static_cast<int>(dis->itemID), canvas, rect, StateOf(*dis));
      }
      // The focus rectangle is skipped when ODS_NOFOCUSRECT says keyboard cues are hidden.
      if ((dis->itemState & ODS_FOCUS) && !(dis->itemState & ODS_NOFOCUSRECT))
        canvas.DrawFocusRect(rect);
      result = TRUE;
      return true;
    }
    default:
      return TWinControl::Reflected(msg, wParam, lParam, result);
  }
}

// --- TComboBoxEx

TComboBoxEx::TComboBoxEx() {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
}

TComboBoxEx::~TComboBoxEx() {
  // The window is destroyed in the destructor body, before this object's members are destroyed.
  DestroyHandle();
}

void TComboBoxEx::CreateParams(TCreateParams& p) {
  // The function-local static registers the extended combo classes once per process, on the first
  // CreateParams. Its result is not used.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_USEREX_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)registered;
  TWinControl::CreateParams(p);
  p.ClassName = WC_COMBOBOXEXW;
  p.SystemClass = true;
  p.Style |= CBS_DROPDOWNLIST | WS_VSCROLL;
  // The height given is that of the open list.
  p.Bounds.Bottom = p.Bounds.Top + 300;
}

// The extended combo box holds an ordinary combo box as a child. CB_SETMINVISIBLE has to be sent
// to that child.
HWND TComboBoxEx::Combo() const {
  return reinterpret_cast<HWND>(Send(Handle(), CBEM_GETCOMBOCONTROL));
}

void TComboBoxEx::HandleCreated() {
  // The image list is attached again whenever the window is created again.
  if (images_) Send(Handle(), CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_->Handle()));
  SetDropDownCount(dropDownCount_);
}

void TComboBoxEx::SetImages(TImageList* images) {
  images_ = images;
  Send(Handle(), CBEM_SETIMAGELIST, 0,
       reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
}

int TComboBoxEx::Count() const {
  return static_cast<int>(Send(Handle(), CB_GETCOUNT));
}

// Items are always appended at Count(), with the same picture for the normal and the selected
// state. The answer is the new index, or -1.
int TComboBoxEx::Add(const std::string& text, int imageIndex) {
  std::wstring w = ToWide(text);
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
  item.iItem = Count();
  item.pszText = w.data();
  item.iImage = imageIndex;
  item.iSelectedImage = imageIndex;
  return static_cast<int>(Send(Handle(), CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void TComboBoxEx::Clear() {
  Send(Handle(), CB_RESETCONTENT);
}

std::string TComboBoxEx::Item(int index) const {
  // Text longer than 511 characters comes back truncated.
  wchar_t buffer[512] = {};
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_TEXT;
  item.iItem = index;
  item.pszText = buffer;
  item.cchTextMax = static_cast<int>(std::size(buffer));
  // When the item cannot be read, because the index is bad or there is no window, the result is
  // empty.
  if (!Send(Handle(), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return {};
  return FromWide(item.pszText);
}

int TComboBoxEx::ImageIndex(int index) const {
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_IMAGE;
  item.iItem = index;
  // -1 when the item cannot be read.
  if (!Send(Handle(), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.iImage;
}

int TComboBoxEx::ItemIndex() const {
  return HandleAllocated() ? static_cast<int>(Send(Handle(), CB_GETCURSEL)) : -1;
}

void TComboBoxEx::SetItemIndex(int index) {
  Send(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index));
}

void TComboBoxEx::SetDropDownCount(int value) {
  dropDownCount_ = value < 1 ? 1 : value;
  // Before the window exists Combo() is null and nothing is sent; HandleCreated calls this again
  // with the stored count.
  Send(Combo(), CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_));
}

bool TComboBoxEx::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Only CBN_SELCHANGE becomes an event; everything else goes to the base.
  if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
    if (OnSelect) OnSelect(*this);
    result = 0;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
