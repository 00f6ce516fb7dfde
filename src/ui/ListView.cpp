/*
 * Wraps the system list view. Style choices are kept in fields, turned into window styles in
 * CreateParams, and written again in HandleCreated, while each setter also changes the live
 * window. Items are either held by the control or, for an owner-data list, only counted, with
 * their text supplied on demand by OnGetItemText through LVN_GETDISPINFOW. Notifications reflected
 * from the parent become events, and custom draw hands each item to OnCustomDrawItem on a canvas.
 * Caption editing subclasses the list view's edit box so that it widens with its text inside the
 * list. RowHeight caches a measured row height in probedRow_, which the font, small image list and
 * extended style setters clear to 0.
 */
#include "ui/ListView.h"

#include <algorithm>
#include <string>

#include "ui/Boundary.h"
#include "ui/Canvas.h"

namespace ui {

namespace {

constexpr UINT_PTR kCaptionBoxSubclass = 0x515A;

// The rectangle the caption box takes in the list's client area, from the one proposed: wide
// enough for its whole text and the caret after it (never narrower than proposed), and inside
// the list, moved left as far as needed; a text wider than the list gets the list's width and
// scrolls.
RECT FitCaptionBox(HWND box, RECT proposed) {
  // The box's text is measured in the box's own font. Added to it are the edit margins, the frame
  // (window width minus client width) and one average character for the caret. Example: in a list
  // 300 wide, with a proposed left of 250, a proposed width of 60 and 120 needed, the width is 120
  // and the left is min(250, 300 - 120) = 180. When 400 is needed, the width is 300 and the left
  // is 0.
  const int length = GetWindowTextLengthW(box);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(box, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  HDC dc = GetDC(box);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
  TEXTMETRICW metric{};
  GetTextMetricsW(dc, &metric);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  RECT window{}, client{};
  GetWindowRect(box, &window);
  GetClientRect(box, &client);
  const LRESULT margins = SendMessageW(box, EM_GETMARGINS, 0, 0);
  const int frame = (window.right - window.left) - client.right;
  const int needed = extent.cx + LOWORD(margins) + HIWORD(margins) + frame + metric.tmAveCharWidth;
  RECT list{};
  GetClientRect(GetParent(box), &list);
  const int width =
      std::min<int>(std::max<int>(proposed.right - proposed.left, needed), list.right);
  const int left = std::max<int>(0, std::min<int>(proposed.left, list.right - width));
  return {left, proposed.top, left + width, proposed.bottom};
}

LRESULT CALLBACK CaptionBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR) {
  // Every placement of the box is rewritten before it happens. The current rectangle is mapped
  // into the list's coordinates so it can be combined with the proposed move and size. NOMOVE and
  // NOSIZE are cleared so that the fitted rectangle is applied even when the caller asked only for
  // a move or only for a resize.
  if (msg == WM_WINDOWPOSCHANGING) {
    Guarded([&] {
      auto& pos = *reinterpret_cast<WINDOWPOS*>(lParam);
      RECT current{};
      GetWindowRect(box, &current);
      MapWindowPoints(nullptr, GetParent(box), reinterpret_cast<POINT*>(&current), 2);
      RECT proposed = current;
      if (!(pos.flags & SWP_NOMOVE))
        OffsetRect(&proposed, pos.x - current.left, pos.y - current.top);
      if (!(pos.flags & SWP_NOSIZE)) {
        proposed.right = proposed.left + pos.cx;
        proposed.bottom = proposed.top + pos.cy;
      }
      const RECT fitted = FitCaptionBox(box, proposed);
      pos.x = fitted.left;
      pos.y = fitted.top;
      pos.cx = fitted.right - fitted.left;
      pos.cy = fitted.bottom - fitted.top;
      pos.flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
    });
  } else if (msg == WM_NCDESTROY) {
    // The subclass is removed on the window's last message.
    RemoveWindowSubclass(box, &CaptionBoxProc, id);
  }
  return DefSubclassProc(box, msg, wParam, lParam);
}

LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return h ? SendMessageW(h, msg, w, l) : 0;
}

// The style is written only when the bit actually changes, and a null handle is ignored. This
// changes the live window without making it again.
void SetStyleBit(HWND h, DWORD bit, bool on) {
  if (!h) return;
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  const LONG next = on ? (style | static_cast<LONG>(bit)) : (style & ~static_cast<LONG>(bit));
  if (next != style) SetWindowLongW(h, GWL_STYLE, next);
}

}  // namespace

TListView::TListView() {
  SetTabStop(true);
}

TListView::~TListView() {
  DestroyHandle();
}

void TListView::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = WC_LISTVIEWW;
  p.SystemClass = true;
  p.ExStyle |= WS_EX_CLIENTEDGE;
  // The image lists are their owners' (a TImageList): the list's end must leave them alive.
  p.Style |= LVS_SHAREIMAGELISTS;
  // A view style other than vsReport gives the icon view with auto-arrange.
  p.Style |= viewStyle_ == TViewStyle::vsReport ? LVS_REPORT : (LVS_ICON | LVS_AUTOARRANGE);
  if (ownerData_) p.Style |= LVS_OWNERDATA;
  if (!readOnly_) p.Style |= LVS_EDITLABELS;
  if (!multiSelect_) p.Style |= LVS_SINGLESEL;
  if (!hideSelection_) p.Style |= LVS_SHOWSELALWAYS;
  if (!showHeaders_) p.Style |= LVS_NOCOLUMNHEADER;
  if (!columnClick_) p.Style |= LVS_NOSORTHEADER;
}

void TListView::HandleCreated() {
  // A new window can measure differently, so the cached row height is dropped.
  probedRow_ = 0;
  // The mask ~0 replaces every extended style with the ones the fields ask for.
  Send(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, ExtendedStyle());
  if (largeImages_)
    Send(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(largeImages_));
  if (smallImages_)
    Send(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(smallImages_));
  ApplyColors();
}

DWORD TListView::ExtendedStyle() const {
  DWORD ex = 0;
  if (rowSelect_) ex |= LVS_EX_FULLROWSELECT;
  if (doubleBuffered_) ex |= LVS_EX_DOUBLEBUFFER;
  return ex;
}

// The row-height cache is cleared because the probe in RowHeight copies the extended styles, which
// can change the row height.
void TListView::SetExtendedStyle(DWORD mask, bool on) {
  probedRow_ = 0;
  Send(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, mask, on ? mask : 0);
}

void TListView::SetRowSelect(bool value) {
  rowSelect_ = value;
  SetExtendedStyle(LVS_EX_FULLROWSELECT, value);
}

void TListView::SetHideSelection(bool value) {
  hideSelection_ = value;
  SetStyleBit(Handle(), LVS_SHOWSELALWAYS, !value);
}

void TListView::SetColumnClick(bool value) {
  columnClick_ = value;
  SetStyleBit(Handle(), LVS_NOSORTHEADER, !value);
  // The header took its button style when it was made: it follows only when told itself.
  SetStyleBit(reinterpret_cast<HWND>(Send(Handle(), LVM_GETHEADER)), HDS_BUTTONS, value);
}

void TListView::SetDoubleBuffered(bool value) {
  doubleBuffered_ = value;
  SetExtendedStyle(LVS_EX_DOUBLEBUFFER, value);
}

void TListView::SetColor(TColor value) {
  listColor_ = value;
  TWinControl::SetColor(value);
  ApplyColors();
}

void TListView::SetTextColor(TColor value) {
  textColor_ = value;
  ApplyColors();
}

void TListView::ApplyColors() {
  if (!Handle()) return;
  // clDefault maps to the system window colours. The background is sent both as the list's
  // background and as the text background, so the area behind text matches the rest of the list.
  const COLORREF back = ColorToRGB(listColor_ == clDefault ? clWindow : listColor_);
  const COLORREF text = ColorToRGB(textColor_ == clDefault ? clWindowText : textColor_);
  Send(Handle(), LVM_SETBKCOLOR, 0, back);
  Send(Handle(), LVM_SETTEXTBKCOLOR, 0, back);
  Send(Handle(), LVM_SETTEXTCOLOR, 0, text);
  Invalidate();
}

void TListView::SetLargeImages(HIMAGELIST images) {
  largeImages_ = images;
  Send(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
}

void TListView::SetSmallImages(HIMAGELIST images) {
  smallImages_ = images;
  probedRow_ = 0;
  Send(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
}

// --- Columns

int TListView::AddColumn(const std::string& caption, int width) {
  // The column is inserted after the last one, with iSubItem equal to its index. The answer is the
  // new index, or -1.
  const std::wstring text = ToWide(caption);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  col.pszText = const_cast<wchar_t*>(text.c_str());
  col.cx = width;
  const int index = ColumnCount();
  col.iSubItem = index;
  return static_cast<int>(Send(Handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(&col)));
}

int TListView::ColumnCount() const {
  // The column count comes from the header control. Without a window or a header it is 0.
  HWND header = reinterpret_cast<HWND>(Send(Handle(), LVM_GETHEADER));
  return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int TListView::ColumnWidth(int column) const {
  return static_cast<int>(Send(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

void TListView::SetColumnWidth(int column, int width) {
  Send(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

// --- Items

int TListView::ItemCount() const {
  return static_cast<int>(Send(Handle(), LVM_GETITEMCOUNT));
}

void TListView::SetItemCount(int count) {
  // Negative counts are raised to 0.
  Send(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(count, 0)), 0);
}

int TListView::AddItem(const std::string& caption, int imageIndex) {
  const std::wstring text = ToWide(caption);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = ItemCount();
  item.pszText = const_cast<wchar_t*>(text.c_str());
  item.iImage = imageIndex;
  return static_cast<int>(Send(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void TListView::Clear() {
  // An owner-data list holds no items of its own, so it is emptied by setting its count to 0.
  if (ownerData_)
    SetItemCount(0);
  else
    Send(Handle(), LVM_DELETEALLITEMS);
}

std::string TListView::ItemCaption(int index) const {
  if (index < 0 || index >= ItemCount()) return {};
  // Captions longer than 1023 characters come back truncated. The min keeps the view inside the
  // buffer whatever count comes back.
  std::wstring buffer(1024, L'\0');
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  const auto n = static_cast<size_t>(Send(Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(&item)));
  return FromWide(std::wstring_view(item.pszText, std::min(n, buffer.size())));
}

void TListView::SetItemCaption(int index, const std::string& caption) {
  const std::wstring text = ToWide(caption);
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  Send(Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void TListView::SetItemImage(int index, int imageIndex) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = index;
  item.iImage = imageIndex;
  Send(Handle(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TListView::SetItemOverlay(int index, int overlay) {
  LVITEMW item{};
  item.stateMask = LVIS_OVERLAYMASK;
  // Overlays are numbered from 0 here and from 1 in the item state, so overlay 0 is stored as
  // INDEXTOOVERLAYMASK(1). Any negative value clears the overlay.
  item.state = overlay >= 0 ? INDEXTOOVERLAYMASK(overlay + 1) : 0;
  Send(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int TListView::ItemOverlay(int index) const {
  const auto state = static_cast<UINT>(
      Send(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_OVERLAYMASK));
  // The overlay bits sit above the low byte of the state. An item with no overlay gives 0 - 1 =
  // -1.
  return static_cast<int>((state & LVIS_OVERLAYMASK) >> 8) - 1;
}

// --- Selection

int TListView::Selected() const {
  // This is the first selected item; -1 when none is selected or there is no window.
  return Handle() ? static_cast<int>(Send(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                          MAKELPARAM(LVNI_SELECTED, 0)))
                  : -1;
}

bool TListView::IsSelected(int index) const {
  // A negative index answers false without asking the control.
  return index >= 0 &&
         (Send(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED) &
          LVIS_SELECTED) != 0;
}

int TListView::ItemFocused() const {
  return Handle() ? static_cast<int>(Send(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                          MAKELPARAM(LVNI_FOCUSED, 0)))
                  : -1;
}

void TListView::SelectItem(int index) {
  // A negative index goes on as -1 to SetItemSelected, which through LVM_SETITEMSTATE clears the
  // selection of every item.
  if (index < 0) {
    SetItemSelected(-1, false);
    return;
  }
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // The item is both selected and focused. No other item's state is touched here.
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  Send(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void TListView::SetItemSelected(int index, bool selected) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  Send(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void TListView::SetItemFocused(int index) {
  LVITEMW item{};
  item.stateMask = LVIS_FOCUSED;
  item.state = LVIS_FOCUSED;
  Send(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int TListView::TopItem() const {
  return static_cast<int>(Send(Handle(), LVM_GETTOPINDEX));
}

// --- Geometry and painting

TRect TListView::ItemRect(int index, TItemRectPart part) const {
  if (index < 0 || index >= ItemCount()) return {};
  RECT r{};
  // The part's value is passed as the LVIR_* code in r.left, as LVM_GETITEMRECT expects.
  r.left = static_cast<LONG>(part);
  if (!Send(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
    return {};
  return FromRECT(r);
}

int TListView::RowHeight() const {
  if (!Handle()) return 0;
  // When there are items, the first one's bounds give the row height.
  if (ItemCount() > 0) return ItemRect(0, TItemRectPart::irBounds).Height();
  // An empty list has no row to measure, and an owner-data list cannot hold one for a moment
  // without asking its owner about it. A list kept empty is measured at every change of its
  // size, so the measurement is kept.
  int pictureWidth = 0, pictureHeight = 0;
  if (smallImages_) ImageList_GetIconSize(smallImages_, &pictureWidth, &pictureHeight);
  // The cached height holds only for the same picture height. Small images of another height make
  // the row be measured again.
  if (probedRow_ > 0 && probedPictureHeight_ == pictureHeight) return probedRow_;
  // The probe is a hidden list view with the live list's view type, header flag, extended styles,
  // font and small images, one 100-pixel column and one empty item. Its first row's bounds are the
  // measurement, and it is destroyed at once.
  const DWORD style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
  // The probe only borrows the list's pictures: its end must not destroy them.
  HWND probe = CreateWindowExW(
      0, WC_LISTVIEWW, L"",
      WS_POPUP | LVS_SHAREIMAGELISTS | (style & (LVS_TYPEMASK | LVS_NOCOLUMNHEADER)), 0, 0, 200,
      200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // If the probe cannot be made, 0 is answered and nothing is cached, so the next call tries
  // again.
  if (!probe) return 0;
  Send(probe, LVM_SETEXTENDEDLISTVIEWSTYLE, ~0u, Send(Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE));
  Send(probe, WM_SETFONT, static_cast<WPARAM>(Send(Handle(), WM_GETFONT)), FALSE);
  if (smallImages_)
    Send(probe, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(smallImages_));
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 100;
  Send(probe, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  LVITEMW item{};
  Send(probe, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  RECT r{};
  r.left = LVIR_BOUNDS;
  const bool measured = Send(probe, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)) != 0;
  DestroyWindow(probe);
  if (!measured) return 0;
  probedRow_ = static_cast<int>(r.bottom - r.top);
  probedPictureHeight_ = pictureHeight;
  return probedRow_;
}

int TListView::ColumnHeaderHeight() const {
  if (!Handle() || (GetWindowLongW(Handle(), GWL_STYLE) & LVS_NOCOLUMNHEADER)) return 0;
  HWND header = reinterpret_cast<HWND>(Send(Handle(), LVM_GETHEADER));
  if (!header) return 0;
  // The header's layout in a list that always has room for it.
  RECT area{0, 0, std::max(ClientWidth(), 1), 0x4000};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  // HDM_LAYOUT writes the header's height into pos.cy. 0 comes back if it fails.
  return Send(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)) ? pos.cy : 0;
}

int TListView::ItemAt(int x, int y) const {
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  const auto index =
      static_cast<int>(Send(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // Outside the items, -1 is answered, except in the icon view, which is scanned below.
  if (hit.flags & LVHT_ONITEM) return index;
  // In icon mode the hit test leaves out the gap between an icon and its label; the item's
  // rectangle holds it all.
  if (viewStyle_ != TViewStyle::vsIcon) return -1;
  const POINT pt{x, y};
  // Each item's bounds are checked in turn, so this costs time linear in the item count.
  for (int i = 0; i < ItemCount(); ++i) {
    const RECT r = ToRECT(ItemRect(i, TItemRectPart::irBounds));
    if (PtInRect(&r, pt)) return i;
  }
  return -1;
}

void TListView::EnsureVisible(int index) {
  if (index >= 0 && index < ItemCount())
    Send(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

void TListView::RedrawItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  // From and to are the same index, so only that one item is redrawn.
  Send(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
}

void TListView::BeginUpdate() {
  // Calls nest: only the first BeginUpdate turns redraw off, and only the matching last EndUpdate
  // turns it on again. Begin, Begin, End leaves redraw off; a second End turns it on. An End with
  // the count already at 0 is ignored.
  if (updateCount_++ == 0) Send(Handle(), WM_SETREDRAW, FALSE);
}

void TListView::EndUpdate() {
  if (updateCount_ == 0 || --updateCount_ > 0) return;
  Send(Handle(), WM_SETREDRAW, TRUE);
  // Turning redraw back on does not repaint by itself, so the whole window, frame included, is
  // invalidated and erased.
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// --- Caption editing

void TListView::EditCaption(int index) {
  if (!Handle() || index < 0 || index >= ItemCount()) return;
  // Label editing needs the list to have the focus, so the focus is taken first.
  if (GetFocus() != Handle()) ::SetFocus(Handle());
  Send(Handle(), LVM_EDITLABELW, static_cast<WPARAM>(index));
}

void TListView::CancelEditCaption() {
  if (IsEditing()) Send(Handle(), LVM_CANCELEDITLABEL);
}

bool TListView::IsEditing() const {
  // The edit control exists only while a caption is being edited.
  return Send(Handle(), LVM_GETEDITCONTROL) != 0;
}

LRESULT TListView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The base handles the message first. A new font changes the row height, so the cache is dropped
  // after WM_SETFONT.
  const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
  if (msg == WM_SETFONT) probedRow_ = 0;
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && lParam &&
      reinterpret_cast<HWND>(lParam) ==
          reinterpret_cast<HWND>(Send(Handle(), LVM_GETEDITCONTROL))) {
    // The typed text may need more room: the box fits itself whenever it is placed.
    const HWND box = reinterpret_cast<HWND>(lParam);
    RECT r{};
    GetWindowRect(box, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    // The box is placed again at its own rectangle. The WM_WINDOWPOSCHANGING handling in
    // CaptionBoxProc then does the fitting.
    SetWindowPos(box, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return result;
}

// --- Notifications

bool TListView::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Other messages go to the base. Notification codes not listed below answer false.
  if (msg != WM_NOTIFY) return TWinControl::Reflected(msg, wParam, lParam, result);
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  result = 0;
  switch (hdr->code) {
    case NM_CUSTOMDRAW:
      result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
      return true;
    case LVN_GETDISPINFOW:
      GetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
      return true;
    case LVN_ITEMCHANGED: {
      const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Changes that do not touch the state, such as text or image, fire nothing. OnChange fires
      // on any state change, focus included; OnSelectItem fires only when the selected bit flips.
      if (!(nm->uChanged & LVIF_STATE)) return true;
      if (OnChange) OnChange(*this, nm->iItem);
      if (((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED) && OnSelectItem)
        OnSelectItem(*this, nm->iItem, (nm->uNewState & LVIS_SELECTED) != 0);
      return true;
    }
    case LVN_ODSTATECHANGED: {
      const auto* nm = reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
      // An owner-data list reports a range iFrom..iTo in one notification; only iFrom reaches the
      // events.
      if (OnChange) OnChange(*this, nm->iFrom);
      if (((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED) && OnSelectItem)
        OnSelectItem(*this, nm->iFrom, (nm->uNewState & LVIS_SELECTED) != 0);
      return true;
    }
    case LVN_COLUMNCLICK:
      // When columnClick_ is off, column clicks are swallowed without an event.
      if (columnClick_ && OnColumnClick)
        OnColumnClick(*this, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      return true;
    case LVN_BEGINDRAG:
      if (OnBeginDrag) OnBeginDrag(*this, reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
      return true;
    case LVN_BEGINLABELEDITW: {
      const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
      // Read-only lists refuse the edit, and OnEditing may refuse it too. editingItem_ is -1 when
      // refused, and TRUE tells the list view not to start editing.
      bool allow = !readOnly_;
      if (allow && OnEditing) OnEditing(*this, info->item.iItem, allow);
      editingItem_ = allow ? info->item.iItem : -1;
      // The list view makes the box as wide as the item's label and lets it run past its own
      // edge: the box keeps to the list and follows its text.
      if (HWND box = allow ? reinterpret_cast<HWND>(Send(Handle(), LVM_GETEDITCONTROL)) : nullptr)
        SetWindowSubclass(box, &CaptionBoxProc, kCaptionBoxSubclass, 0);
      result = allow ? FALSE : TRUE;
      return true;
    }
    case LVN_ENDLABELEDITW:
      result = EndLabelEdit(*reinterpret_cast<const NMLVDISPINFOW*>(lParam));
      return true;
    default:
      return false;
  }
}

LRESULT TListView::CustomDraw(NMLVCUSTOMDRAW& cd) {
  switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // Item-level notifications are asked for only when there is a handler to receive them.
      return OnCustomDrawItem ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT: {
      if (!OnCustomDrawItem) return CDRF_DODEFAULT;
      const int index = static_cast<int>(cd.nmcd.dwItemSpec);
      // The item's own state: a list view reports a selected item as not selected in
      // uItemState while it is hidden from the user (no focus, no LVS_SHOWSELALWAYS).
      TItemDrawState state;
      state.Selected = IsSelected(index);
      state.Focused = ItemFocused() == index;
      bool defaultDraw = true;
      {
        TCanvas canvas(cd.nmcd.hdc);
        canvas.SetFont(Font());
        OnCustomDrawItem(*this, index, canvas, state, defaultDraw);
      }
      // If the handler clears defaultDraw, the list view skips its own drawing of that item.
      return defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

void TListView::GetDispInfo(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  // Owner-data items are given no picture.
  if ((item.mask & LVIF_IMAGE) && ownerData_) item.iImage = -1;
  // Nothing is filled in unless text is requested and a buffer of positive size is given.
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  std::string text;
  if (OnGetItemText) OnGetItemText(*this, item.iItem, item.iSubItem, text);
  // Windows reads the text after we return: hand it the control's own buffer.
  item.pszText = const_cast<wchar_t*>(dispText_.Assign(text));
}

LRESULT TListView::EndLabelEdit(const NMLVDISPINFOW& info) {
  const int index = info.item.iItem;
  editingItem_ = -1;
  // A null text means the edit was cancelled, for example with Escape.
  if (!info.item.pszText) {
    if (OnEditCancelled) OnEditCancelled(*this, index);
    return FALSE;
  }
  std::string text = FromWide(info.item.pszText);
  bool accept = true;
  if (OnEdited) OnEdited(*this, index, text, accept);
  // The caption is set here rather than by the list view, so a handler may change the text.
  if (accept) SetItemCaption(index, text);
  // FALSE keeps the list view from applying the typed text itself; the caption was already set
  // above when accepted.
  return FALSE;
}

}  // namespace ui
