#include "ui/TabControl.h"

#include <algorithm>

#include "ui/Canvas.h"
#include "ui/WinText.h"

namespace ui {

namespace {

LRESULT Send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return h ? SendMessageW(h, msg, w, l) : 0;
}

// How far inside its row the system puts the rectangle of an unselected tab that its owner
// draws, above and below.
constexpr int kOwnerRectInset = 2;

}  // namespace

TTabControl::TTabControl() {
  SetTabStop(true);
}

TTabControl::~TTabControl() {
  DestroyHandle();
}

void TTabControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = WC_TABCONTROLW;
  p.SystemClass = true;
  // The hosted child must not be painted over by the tabs.
  p.Style |= WS_CLIPCHILDREN | TCS_TABS;
  if (ownerDraw_) p.Style |= TCS_OWNERDRAWFIXED;
  if (multiLine_) p.Style |= TCS_MULTILINE;
}

void TTabControl::HandleCreated() {
  if (images_) Send(Handle(), TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
}

LRESULT TTabControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
  // The window's first font comes this way too.
  if (msg == WM_SETFONT)
    FitRowHeight();
  else if (msg == WM_SIZE)
    // A narrower strip can put tabs out of sight.
    RepaintScrollArrows();
  return result;
}

void TTabControl::SetMultiLine(bool value) {
  multiLine_ = value;
  if (!Handle()) return;
  const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
  const LONG next = value ? (style | TCS_MULTILINE) : (style & ~TCS_MULTILINE);
  if (next == style) return;
  SetWindowLongW(Handle(), GWL_STYLE, next);
  TabsChanged();
}

void TTabControl::SetImages(HIMAGELIST images) {
  images_ = images;
  Send(Handle(), TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  FitRowHeight();
}

int TTabControl::TabCount() const {
  return static_cast<int>(Send(Handle(), TCM_GETITEMCOUNT));
}

void TTabControl::InsertTab(int index, const std::string& caption) {
  if (!Handle()) return;
  const std::wstring text = ToWide(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  index = std::clamp(index, 0, TabCount());
  Send(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  TabsChanged();
}

void TTabControl::DeleteTab(int index) {
  if (index < 0 || index >= TabCount()) return;
  Send(Handle(), TCM_DELETEITEM, static_cast<WPARAM>(index));
  TabsChanged();
}

void TTabControl::DeleteTabsFrom(int index) {
  const int count = TabCount();
  if (index < 0 || index >= count) return;
  for (int i = count - 1; i >= index; --i) Send(Handle(), TCM_DELETEITEM, static_cast<WPARAM>(i));
  TabsChanged();
}

void TTabControl::MoveTab(int from, int to) {
  const int count = TabCount();
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  const int selected = TabIndex();
  const std::string caption = TabCaption(from);
  Send(Handle(), TCM_DELETEITEM, static_cast<WPARAM>(from));
  const std::wstring text = ToWide(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  Send(Handle(), TCM_INSERTITEMW, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&item));
  if (selected >= 0) Send(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(selected));
  TabsChanged();
}

std::string TTabControl::TabCaption(int index) const {
  if (index < 0 || index >= TabCount()) return {};
  wchar_t buffer[1024] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = static_cast<int>(std::size(buffer));
  Send(Handle(), TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return FromWide(item.pszText);
}

void TTabControl::SetTabCaption(int index, const std::string& caption) {
  if (index < 0 || index >= TabCount()) return;
  const std::wstring text = ToWide(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  Send(Handle(), TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  TabsChanged();
}

int TTabControl::TabIndex() const {
  return Handle() ? static_cast<int>(Send(Handle(), TCM_GETCURSEL)) : -1;
}

void TTabControl::SetTabIndex(int index) {
  // TCM_SETCURSEL sends no notification: a selection from code fires no event.
  Send(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index));
}

TRect TTabControl::TabRect(int index) const {
  RECT r{};
  if (index < 0 || index >= TabCount() ||
      !Send(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
    return {};
  return FromRECT(r);
}

int TTabControl::IndexOfTabAt(int x, int y) const {
  TCHITTESTINFO hit{};
  hit.pt = {x, y};
  return static_cast<int>(Send(Handle(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

TRect TTabControl::DisplayRect() const {
  RECT r = ToRECT(ClientRect());
  if (Handle()) Send(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return FromRECT(r);
}

int TTabControl::TabRowsHeight() const {
  if (!Handle()) return 0;
  // A height the display area always has room in: a short control's display area is cut.
  constexpr LONG kTall = 0x4000;
  RECT r{0, 0, ClientWidth(), kTall};
  Send(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return static_cast<int>(kTall - (r.bottom - r.top));
}

int TTabControl::TabSidesWidth() const {
  if (!Handle()) return 0;
  constexpr LONG kLong = 0x4000;
  RECT r{0, 0, kLong, kLong};
  Send(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return static_cast<int>(kLong - (r.right - r.left));
}

void TTabControl::TabsChanged() {
  // Another row of tabs changes the display area.
  Realign();
  Invalidate();
  RepaintScrollArrows();
}

void TTabControl::FitRowHeight() {
  if (!Handle() || captionMargin_ <= 0) return;
  int pictureWidth = 0, pictureHeight = 0;
  if (images_) ImageList_GetIconSize(images_, &pictureWidth, &pictureHeight);
  const int caption = MeasureText(Font(), "").Height() + 2 * captionMargin_;
  const int rowHeight = std::max(caption, pictureHeight) + 2 * kOwnerRectInset;
  // The width is the captions' own unless the tabs have a fixed width, which these never have.
  Send(Handle(), TCM_SETITEMSIZE, 0, MAKELPARAM(0, rowHeight));
  TabsChanged();
}

void TTabControl::RepaintScrollArrows() {
  // The system makes its scroll arrows, an up-down control, when tabs first go out of sight;
  // under Wine that control comes up with nothing to paint, and the tabs' own repaint does not
  // reach it, as it must not reach the hosted child (WS_CLIPCHILDREN). Unpainted, the arrows
  // would show only once the pointer passed over them.
  if (!Handle()) return;
  if (HWND arrows = FindWindowExW(Handle(), nullptr, UPDOWN_CLASSW, nullptr))
    InvalidateRect(arrows, nullptr, TRUE);
}

void TTabControl::KeepPressedWithSelection() {
  // The arrow keys move the selection without moving the pressed state; a click then finds a
  // pressed tab that is not the selected one, takes itself for the reset of a multiple
  // selection and selects nothing, and so does every click after it.
  const int selected = TabIndex();
  for (int i = 0; i < TabCount(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_STATE;
    item.dwStateMask = TCIS_BUTTONPRESSED;
    item.dwState = i == selected ? TCIS_BUTTONPRESSED : 0;
    Send(Handle(), TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

bool TTabControl::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code == TCN_SELCHANGING) {
      bool allow = true;
      if (OnChanging) OnChanging(*this, allow);
      result = allow ? FALSE : TRUE;
      return true;
    }
    if (hdr->code == TCN_SELCHANGE) {
      KeepPressedWithSelection();
      if (OnChange) OnChange(*this);
      result = 0;
      return true;
    }
    return false;
  }
  if (msg == WM_DRAWITEM) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (OnDrawTab) {
      TCanvas canvas(dis->hDC);
      canvas.SetFont(Font());
      OnDrawTab(*this, static_cast<int>(dis->itemID), canvas, FromRECT(dis->rcItem),
                (dis->itemState & ODS_SELECTED) != 0);
    }
    result = TRUE;
    return true;
  }
  return TWinControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
