/*
 * Builds the search box strip and the owner-drawn tab control, routing their control events
 * through the pane's private handlers to the std::function events its owner sets. Tab captions and
 * lock pictures are read through ShownFile each time a tab is drawn, so the pane holds no copy of
 * the filters. contextTab_ follows the last tab pressed or selected and is what the tab menu and
 * the middle click act on. The insertion mark is drawn with an inverting pen, so one routine both
 * shows and erases it, and markShown_ tracks which. Create must run before the other methods;
 * until SetConfig is given settings, the box keeps its colours.
 */
#include "app/main/SearchPane.h"

#include "app/components/ProgramImageLists.h"
#include "app/core/ProgramIds.h"
#include "app/core/main/MemoRowPlan.h"
#include "app/core/main/SearchText.h"
#include "ui/Canvas.h"

namespace app {

namespace {

// Where a tab's caption sits in its rectangle; a locked tab shows its picture before it.
constexpr int kCaptionX = 6, kLockedCaptionX = 22, kCaptionY = 4;
// kLockedCaptionX moves the caption to the right of the picture drawn at kImageX.
constexpr int kImageX = 6, kImageY = 2;
// The insertion mark between tabs: a vertical bar drawn inverted, so drawing it twice erases it.
constexpr int kMarkWidth = 4;

}  // namespace

// The tab menu is kept only as a pointer, so the menu must outlive the pane.
void TSearchPane::Create(ui::TWinControl& parent, ui::TPopupMenu& tabMenu) {
  tabMenu_ = &tabMenu;
  boxPanel_.SetAlign(ui::TAlign::alTop);
  boxPanel_.SetHeight(26);
  boxPanel_.SetBevelOuter(ui::TBevelCut::bvNone);
  boxPanel_.Create(parent);
  box_.SetControlId(qx::ids::idcSearchBox);
  // The box is first sized at 200, then resized once its panel exists to leave 2 pixels on each
  // side. With a panel client width of 300, the box is 296 wide from x=2; the right anchor keeps
  // it stretching after that.
  box_.SetBounds(2, 2, 200, 22);
  box_.SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  box_.SetWantKeys(ui::wkReturn | ui::wkEscape);
  box_.Create(boxPanel_);
  box_.SetBounds(2, 2, boxPanel_.ClientWidth() - 4, 22);
  box_.SetHint(qx::kSearchBoxHint);
  box_.OnKeyDown = [this](ui::TWinControl&, WORD& key, ui::TShiftState shift) {
    BoxKeyDown(key, shift);
  };
  // Line breaks and Esc are keys here, not characters: no beep.
  box_.OnKeyPress = [](ui::TWinControl&, wchar_t& ch) {
    if (ch == L'\n' || ch == L'\r' || ch == 27) ch = 0;
  };
  box_.OnEnter = [this](ui::TWinControl&) {
    BoxColors(true);
    if (OnEnter) OnEnter(*this);
  };
  box_.OnExit = [this](ui::TWinControl&) { BoxColors(false); };

  tabs_.SetControlId(qx::ids::idcFilterTab);
  tabs_.SetOwnerDraw(true);
  // With the pictures' list the control makes every tab wide enough for a picture before its
  // caption, as a locked tab draws it (DrawTab).
  tabs_.SetImages(images_.Handle());
  // Rows tall enough for the captions where DrawTab puts them.
  tabs_.SetCaptionMargin(kCaptionY);
  tabs_.SetAlign(ui::TAlign::alTop);
  tabs_.SetHeight(200);
  // Docked, the height is the user's: a short window takes it from the tabs before the editor.
  tabs_.SetGivesWay(true);
  tabs_.Create(parent);
  // Tab 0 is the fixed all-memos tab. ShowTabsOf never removes it.
  tabs_.AddTab(qx::kAllMemosTabCaption);
  tabs_.SetTabIndex(0);
  tabs_.SetPopupMenu(&tabMenu);
  tabs_.OnChanging = [this](ui::TTabControl&, bool& allow) {
    if (OnTabChanging) OnTabChanging(*this, allow);
  };
  tabs_.OnChange = [this](ui::TTabControl&) {
    if (OnTabChange) OnTabChange(*this);
  };
  tabs_.OnDrawTab = [this](ui::TTabControl&, int index, ui::TCanvas& canvas, const ui::TRect& rect,
                           bool) { DrawTab(index, canvas, rect); };
  tabs_.OnMouseDown = [this](ui::TWinControl&, ui::TMouseButton button, ui::TShiftState, int x,
                             int y) { MouseDown(button, x, y); };
  tabs_.OnMouseUp = [this](ui::TWinControl&, ui::TMouseButton button, ui::TShiftState, int x,
                           int y) { MouseUp(button, x, y); };
  tabs_.OnEnter = [this](ui::TWinControl&) {
    if (OnEnter) OnEnter(*this);
  };
  // The menu pops up on the release of the right button (MouseUp).
  tabs_.OnContextPopup = [](ui::TWinControl&, POINT pos, bool& handled) {
    // A point of (-1,-1) is the Windows sign of a menu asked for from the keyboard, and that one
    // is left to the default handling. Menus asked for with the mouse are marked handled here and
    // shown by MouseUp instead.
    handled = pos.x != -1 || pos.y != -1;
  };

  drag_ = std::make_unique<ui::TDragSource>(tabs_);
  drag_->OnStartDrag = [this](ui::TWinControl& sender, std::unique_ptr<ui::TDragObject>& o) {
    // AllowCopy lets the target accept the dragged tab as a copy.
    o = std::make_unique<ui::TDragObject>(sender);
    o->AllowCopy = true;
    if (OnDragStarted) OnDragStarted(*this);
  };
  drag_->OnEndDrag = [this](ui::TWinControl&, ui::TWinControl*, int, int) {
    if (OnEndDrag) OnEndDrag(*this);
  };
  drop_ = std::make_unique<ui::TDragTarget>(tabs_);
  drop_->OnDragOver = [this](ui::TWinControl&, ui::TDragObject& object, int x, int y,
                             ui::TDragState state, bool& accept) {
    // Over no tab, IndexOfTabAt gives -1, which is passed on as is.
    if (OnDragOver) OnDragOver(*this, object, tabs_.IndexOfTabAt(x, y), state, accept);
  };
  drop_->OnDragDrop = [this](ui::TWinControl&, ui::TDragObject&, int, int) {
    if (OnDrop) OnDrop(*this);
  };
}

void TSearchPane::LoadImages(const std::string& folder) {
  LoadImageListFromBitmap(images_, folder + qx::TabIconsFileName);
}

void TSearchPane::ApplyOptions() {
  tabs_.SetMultiLine(config_->MultiLineTab);
  BoxColors(box_.Focused());
}

void TSearchPane::SetDockedHeight(int height) {
  tabs_.SetAlign(ui::TAlign::alTop);
  tabs_.SetHeight(height);
}

void TSearchPane::FillClient() {
  tabs_.SetAlign(ui::TAlign::alClient);
}

// --- The search box

void TSearchPane::BoxKeyDown(WORD& key, ui::TShiftState shift) {
  // Enter or Esc with any modifier held is not acted on.
  if (shift != 0) return;
  if (key == VK_RETURN) {
    key = 0;
    if (OnSearchEnter) OnSearchEnter(*this);
  } else if (key == VK_ESCAPE) {
    key = 0;
    if (OnSearchEscape) OnSearchEscape(*this);
  }
}

// With no settings, nothing changes. The normal and focused states get the same colours, so the
// colour follows the focus passed in rather than the control's own state. The font style comes
// from the same colour row.
void TSearchPane::BoxColors(bool focused) {
  if (!config_) return;
  const qx::TColorEntry& row = config_->Colors[focused ? qx::crSearchActive : qx::crSearch];
  box_.SetStateColors(ui::TEditState::esNormal, row.BgColor, row.FwColor);
  box_.SetStateColors(ui::TEditState::esFocused, row.BgColor, row.FwColor);
  ui::TFont font = box_.Font();
  font.SetStyles(qx::TConfig::ColorStyles(row));
  box_.SetFont(font);
}

void TSearchPane::FocusSearchBox() {
  if (box_.FocusIfCan()) box_.SelectAll();
}

// --- The tabs

void TSearchPane::SelectTab(int32_t tab) {
  // The tab menu works on this tab from now on. This call raises no OnTabChange.
  tabs_.SetTabIndex(tab);
  contextTab_ = tab;
}

void TSearchPane::ShowTabsOf(const qx::TMemoFile& file) {
  // Every tab from 1 on is deleted, and then one tab is added per filter from index 1. For
  // example, a file with three filters ends with tabs 0, 1 and 2.
  tabs_.DeleteTabsFrom(1);
  for (int32_t k = 1; k < file.Filters.Count(); ++k) tabs_.AddTab(file.Filters[k]->FilterText);
}

void TSearchPane::DrawTab(int index, ui::TCanvas& canvas, const ui::TRect& rect) {
  // A missing file or an index outside the filters draws the all-memos caption and no lock.
  qx::TMemoFile* file = ShownFile ? ShownFile(*this) : nullptr;
  const qx::TFilter* filter =
      file && index >= 0 && index < file->Filters.Count() ? file->Filters[index] : nullptr;
  const std::string caption =
      index == 0 || !filter ? std::string(qx::kAllMemosTabCaption) : filter->FilterText;
  const bool locked = index == 0 || (filter && filter->Locked);
  canvas.FillRect(rect, ui::clBtnFace);
  if (locked)
    images_.Draw(canvas.Handle(), rect.Left + kImageX, rect.Top + kImageY,
                 index == 0 ? qx::tiAllMemos : qx::tiLocked);
  canvas.SetTextColor(ui::clWindowText);
  canvas.TextOut(rect.Left + (locked ? kLockedCaptionX : kCaptionX), rect.Top + kCaptionY, caption);
}

void TSearchPane::MouseDown(ui::TMouseButton button, int x, int y) {
  const int tab = tabs_.IndexOfTabAt(x, y);
  // A press on no tab keeps the previous contextTab_.
  if (tab >= 0) contextTab_ = tab;
  // A tab other than tab 0 is dragged once the mouse moves far enough.
  if (button != ui::TMouseButton::mbLeft || tabs_.TabIndex() == 0) return;
  bool allow = true;
  if (OnDragQuery) OnDragQuery(*this, allow);
  if (allow) drag_->BeginDrag(false);
}

void TSearchPane::MouseUp(ui::TMouseButton button, int x, int y) {
  const int tab = tabs_.IndexOfTabAt(x, y);
  // The menu opens at the cursor's screen position. The tab it acts on was set by the press in
  // MouseDown.
  if (button == ui::TMouseButton::mbRight) {
    POINT pt;
    GetCursorPos(&pt);
    tabMenu_->SetPopupComponent(&tabs_);
    tabMenu_->Popup(pt.x, pt.y);
  } else if (button == ui::TMouseButton::mbMiddle && tab >= 0 && tab == contextTab_) {
    if (OnTabMiddleClick) OnTabMiddleClick(*this);
  }
}

// --- The insertion mark of a tab dragged among the tabs

void TSearchPane::ShowInsertMark(int32_t tab, bool after) {
  // Only one mark exists at a time. A second call while it is shown is ignored, so HideInsertMark
  // must come before the mark moves.
  if (markShown_) return;
  const ui::TRect r = tabs_.TabRect(tab);
  const int x = after ? r.Right : r.Left;
  mark_ = {x, r.Top, x, r.Bottom};
  ToggleInsertMark();
}

void TSearchPane::HideInsertMark() {
  if (markShown_) ToggleInsertMark();
}

// The mark is drawn straight onto the control's device context, outside painting. If GetDC fails,
// markShown_ stays as it was.
void TSearchPane::ToggleInsertMark() {
  HDC dc = GetDC(tabs_.Handle());
  if (!dc) return;
  {
    // The canvas is scoped so that it is gone before ReleaseDC.
    ui::TCanvas canvas(dc);
    canvas.SetPen(ui::clBlack, kMarkWidth);
    // R2_NOT inverts the pixels, so the same line drawn again restores them. For this reason mark_
    // must not change between showing and hiding the mark.
    canvas.SetPenMode(R2_NOT);
    canvas.MoveTo(mark_.Left, mark_.Top);
    canvas.LineTo(mark_.Left, mark_.Bottom);
  }
  ReleaseDC(tabs_.Handle(), dc);
  markShown_ = !markShown_;
}

}  // namespace app
