/*
 * Tabbed pages built on a tab control. The control keeps its sheets as window handles, in order,
 * and rebuilds the tabs from the sheets whose tab is visible, so tab numbers and sheet numbers
 * differ once a tab is hidden. ShowActive is where the visible sheet is swapped and the selected
 * tab is synced; a click on a tab reaches it through the reflected TCN_SELCHANGE. Each sheet
 * remembers whether it was on screen, and CheckSheetsBelow fires OnShow or OnHide where that has
 * changed, after page switches, after the control is shown or hidden, and from hooks that
 * HandleCreated puts on every ancestor window.
 */
#include "ui/PageControl.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Boundary.h"

namespace ui {

namespace {

// The page control's windows above it: showing or hiding any of them (a form, a panel, the
// page a control lies on) changes what its sheets show.
LRESULT CALLBACK AncestorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR control) {
  // The default handling runs first, so the window's new visibility is in place before the sheets
  // are checked.
  const LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
  if (msg == WM_WINDOWPOSCHANGED &&
      (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
    Guarded([&] {
      // From the window that changed down, so an outer page reports before the inner ones.
      TWinControl* changed = TWinControl::FromHandle(hwnd);
      // An ancestor with no control object of its own starts the walk at the page control, which
      // was passed in as the subclass data.
      TPageControl::CheckSheetsBelow(changed ? *changed
                                             : *reinterpret_cast<TPageControl*>(control));
    });
  return result;
}

}  // namespace

// --- TTabSheet

TTabSheet::TTabSheet() {
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  // A sheet that is going reports nothing more.
  OnShow = nullptr;
  OnHide = nullptr;
  // The handle is taken out of the control's list while the window still exists, so the control
  // can pick another active page; the control is found through its handle, so nothing is done when
  // there is none.
  if (TPageControl* pc = PageControl()) pc->SheetGone(Handle());
  DestroyHandle();
}

void TTabSheet::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = L"TTabSheet";
  p.Style |= WS_CLIPCHILDREN;
  p.ExStyle |= WS_EX_CONTROLPARENT;
}

TPageControl* TTabSheet::PageControl() const {
  return dynamic_cast<TPageControl*>(FromHandle(pageControl_));
}

int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  return pc ? pc->IndexOf(Handle()) : -1;
}

// A change rebuilds every tab, since the tab positions of all later sheets shift.
void TTabSheet::SetTabVisible(bool value) {
  if (tabVisible_ == value) return;
  tabVisible_ = value;
  if (TPageControl* pc = PageControl()) pc->TabsChanged();
}

// Only a change from the last value seen fires an event; showing_ starts false, so the first check
// while the sheet is on screen fires OnShow.
void TTabSheet::CheckShowing() {
  const bool now = Showing();
  if (now == showing_) return;
  showing_ = now;
  if (now && OnShow) OnShow(*this);
  if (!now && OnHide) OnHide(*this);
}

// --- TPageControl

TPageControl::TPageControl() = default;

// AncestorProc holds this object's address as its data, so the hooks are removed before the object
// ends.
TPageControl::~TPageControl() {
  UnwatchAncestors();
  DestroyHandle();
}

// Hooks every ancestor up to the desktop, which is not hooked, with this object's address as both
// the subclass id and its data; only the windows where subclassing succeeded are recorded for
// UnwatchAncestors.
void TPageControl::HandleCreated() {
  TTabControl::HandleCreated();
  for (HWND h = GetAncestor(Handle(), GA_PARENT); h && h != GetDesktopWindow();
       h = GetAncestor(h, GA_PARENT)) {
    if (SetWindowSubclass(h, &AncestorProc, reinterpret_cast<UINT_PTR>(this),
                          reinterpret_cast<DWORD_PTR>(this)))
      watched_.push_back(h);
  }
}

void TPageControl::UnwatchAncestors() {
  // A window that has gone took its subclass with it.
  for (HWND h : watched_)
    if (IsWindow(h)) RemoveWindowSubclass(h, &AncestorProc, reinterpret_cast<UINT_PTR>(this));
  watched_.clear();
}

void TPageControl::CreateParams(TCreateParams& p) {
  TTabControl::CreateParams(p);
  if (flatButtons_) p.Style |= TCS_BUTTONS | TCS_FLATBUTTONS;
}

TTabSheet* TPageControl::Page(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return dynamic_cast<TTabSheet*>(FromHandle(sheets_[static_cast<size_t>(index)]));
}

int TPageControl::IndexOf(HWND sheet) const {
  auto it = std::find(sheets_.begin(), sheets_.end(), sheet);
  return it == sheets_.end() ? -1 : static_cast<int>(it - sheets_.begin());
}

// Counts only sheets with a visible tab: with sheets A, B (tab hidden), C, tab 1 gives sheet 2,
// and a tab past the visible ones gives -1.
int TPageControl::SheetOfTab(int tab) const {
  if (tab < 0) return -1;
  for (int i = 0, t = 0; i < PageCount(); ++i) {
    TTabSheet* s = Page(i);
    if (!s || !s->tabVisible_) continue;
    if (t++ == tab) return i;
  }
  return -1;
}

// The inverse: with the same sheets, sheet 2 has one visible-tab sheet before it and gives tab 1;
// sheet 1 has no tab and gives -1.
int TPageControl::TabOfSheet(int sheet) const {
  TTabSheet* s = Page(sheet);
  if (!s || !s->tabVisible_) return -1;
  int tab = 0;
  for (int i = 0; i < sheet; ++i)
    if (TTabSheet* before = Page(i); before && before->tabVisible_) ++tab;
  return tab;
}

// The control's handle must already exist, since the sheet records it and is created inside it.
// The first sheet added becomes the active page.
void TPageControl::AddSheet(TTabSheet& sheet, const std::string& caption) {
  sheet.SetCaption(caption);
  sheet.pageControl_ = Handle();
  sheet.SetVisible(false);
  sheet.SetAlign(TAlign::alClient);
  sheet.Create(*this);
  sheets_.push_back(sheet.Handle());
  TabsChanged();
  if (active_ < 0) ShowActive(PageCount() - 1);
}

// Tabs are rebuilt from scratch, then the pages are realigned, since hiding every tab changes
// their area (AlignRect).
void TPageControl::TabsChanged() {
  DeleteTabsFrom(0);
  for (int i = 0; i < PageCount(); ++i) {
    TTabSheet* s = Page(i);
    if (s && s->tabVisible_) AddTab(s->Caption());
  }
  SetTabIndex(TabOfSheet(active_));
  Realign();
  Invalidate();
}

TRect TPageControl::AlignRect() const {
  // Without tabs the pages take the whole control.
  return TabCount() == 0 ? ClientRect() : DisplayRect();
}

// An out-of-range index leaves no page active; when the new and the old page are the same sheet,
// it is not hidden.
void TPageControl::ShowActive(int index) {
  TTabSheet* old = Page(active_);
  TTabSheet* now = Page(index);
  active_ = now ? index : -1;
  if (now) now->SetVisible(true);
  if (old && old != now) old->SetVisible(false);
  SetTabIndex(TabOfSheet(active_));
  // The new page's events before the old one's.
  for (TTabSheet* s : {now, old})
    if (s) CheckSheetsBelow(*s);
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
  const int index = sheet ? IndexOf(sheet->Handle()) : -1;
  if (sheet && index < 0) return;
  ShowActive(index);
}

// With four sheets and sheet 3 active, removing sheet 3 activates sheet 2. active_ is cleared
// first, so ShowActive does not touch the departing sheet.
void TPageControl::SheetGone(HWND sheet) {
  const int index = IndexOf(sheet);
  if (index < 0) return;
  sheets_.erase(sheets_.begin() + index);
  if (index < active_) {
    --active_;
  } else if (index == active_) {
    active_ = -1;
    if (PageCount() > 0) ShowActive(std::min(index, PageCount() - 1));
  }
  if (HandleAllocated()) TabsChanged();
}

LRESULT TPageControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = TTabControl::WndProc(msg, wParam, lParam);
  if (msg == WM_WINDOWPOSCHANGED &&
      (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
    CheckSheetsBelow(*this);
  return result;
}

// The child list is copied before the recursion, so a handler that adds or removes controls does
// not disturb the loop.
void TPageControl::CheckSheetsBelow(TWinControl& root) {
  if (auto* sheet = dynamic_cast<TTabSheet*>(&root)) sheet->CheckShowing();
  for (TWinControl* c : std::vector<TWinControl*>(root.Controls())) CheckSheetsBelow(*c);
}

// The tab selection has already moved, so the new tab maps to the sheet to show.
bool TPageControl::Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE) {
    // The sheet first: OnChange sees the new page.
    const int index = SheetOfTab(TabIndex());
    if (index >= 0) ShowActive(index);
  }
  return TTabControl::Reflected(msg, wParam, lParam, result);
}

}  // namespace ui
