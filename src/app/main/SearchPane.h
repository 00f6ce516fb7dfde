#pragma once
// The search pane over the memo list: the search box and the filter tabs, whose client area
// holds the memo list. The pane colours the box by its focus, draws the tabs (a locked tab and
// tab 0 with their picture), keeps the tab last pointed at for the tab menu, shows the menu on
// the release of the right button, and is a drag source and a drop target for whole tabs with
// an insertion mark between them; what a search, a tab change, a key or a drop means is the
// main window's, told by events. Selecting a tab from code fires no change event.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/ProgramPictures.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"
#include "ui/DragDrop.h"
#include "ui/Edits.h"
#include "ui/ImageList.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/TabControl.h"

namespace app {

class TSearchPane {
 public:
  TSearchPane() = default;
  TSearchPane(const TSearchPane&) = delete;
  TSearchPane& operator=(const TSearchPane&) = delete;

  // Makes the search box's strip and the tabs, aligned top in parent; only tab 0 is there.
  void Create(ui::TWinControl& parent, ui::TPopupMenu& tabMenu);
  // The settings its colours read; none until they are loaded.
  void SetConfig(const qx::TConfig* config) { config_ = config; }
  // The tab pictures beside the program.
  void LoadImages(const std::string& folder);
  // The tabs' line mode and the box's colours of the settings.
  void ApplyOptions();
  // The memo list lives in the tabs' client area.
  ui::TWinControl& ListParent() { return tabs_; }
  // The tabs over the docked edit window, this high, or filling what is left.
  void SetDockedHeight(int height);
  void FillClient();
  // The least the tabs keep over the docked edit window when the window is too short for both.
  void SetLeastHeight(int height) { tabs_.SetLeastSize({0, height}); }
  // The tabs' own height over the docked edit window, however little of it a short window shows.
  int DockedHeight() const { return tabs_.OwnBounds().Height(); }
  // The search box's strip above the tabs, its own height however short the window is.
  int BoxHeight() const { return boxPanel_.OwnBounds().Height(); }
  // What the tabs take of the pane's height above the memo list: their rows and frame.
  int TabRowsHeight() const { return tabs_.TabRowsHeight(); }
  // What the tabs take of the pane's width beside the memo list: their frame.
  int TabSidesWidth() const { return tabs_.TabSidesWidth(); }
  // The room the tabs' scroll arrows take when the tabs do not fit in one row.
  static int ScrollArrowsWidth() { return 2 * GetSystemMetrics(SM_CXHSCROLL); }

  // ---- the search box ----
  std::string SearchText() const { return box_.Text(); }
  void SetSearchText(const std::string& text) { box_.SetText(text); }
  bool SearchBoxFocused() const { return box_.Focused(); }
  // Focuses the box with its text selected, when it can take the focus.
  void FocusSearchBox();

  // ---- the tabs ----
  bool TabsFocused() const { return tabs_.Focused(); }
  int32_t TabIndex() const { return tabs_.TabIndex(); }
  int32_t TabCount() const { return tabs_.TabCount(); }
  // Selects the tab, which the tab menu works on from now; no change event.
  void SelectTab(int32_t tab);
  // The tab the tab menu works on: the one last pressed or selected.
  int32_t ContextTab() const { return contextTab_; }
  void AddTab(const std::string& caption) { tabs_.AddTab(caption); }
  void DeleteTab(int32_t tab) { tabs_.DeleteTab(tab); }
  void MoveTab(int32_t from, int32_t to) { tabs_.MoveTab(from, to); }
  // The tabs of the file's filters after tab 0.
  void ShowTabsOf(const qx::TMemoFile& file);
  // Paints the tabs again (a tab was locked or unlocked).
  void RedrawTabs() { tabs_.Invalidate(); }
  // The insertion mark on the tab's right edge (after) or its left; shown once until hidden.
  void ShowInsertMark(int32_t tab, bool after);
  void HideInsertMark();

  // ---- queries and events ----
  // The file whose filters the tabs show (for their captions and locks).
  std::function<qx::TMemoFile*(TSearchPane& sender)> ShownFile;
  // Enter or Esc in the search box (no modifier).
  std::function<void(TSearchPane& sender)> OnSearchEnter;
  std::function<void(TSearchPane& sender)> OnSearchEscape;
  // The box or the tabs took the focus.
  std::function<void(TSearchPane& sender)> OnEnter;
  // A user's choice of a tab, before and after.
  std::function<void(TSearchPane& sender, bool& allow)> OnTabChanging;
  std::function<void(TSearchPane& sender)> OnTabChange;
  // The middle button released on the tab it was pressed on.
  std::function<void(TSearchPane& sender)> OnTabMiddleClick;
  // The left button pressed on the tabs while a tab other than tab 0 is selected: may it be
  // dragged once the mouse moves far enough?
  std::function<void(TSearchPane& sender, bool& allow)> OnDragQuery;
  std::function<void(TSearchPane& sender)> OnDragStarted;
  std::function<void(TSearchPane& sender)> OnEndDrag;
  // Something dragged over the tab (-1 for none).
  std::function<void(TSearchPane& sender, ui::TDragObject& object, int32_t tab,
                     ui::TDragState state, bool& accept)>
      OnDragOver;
  std::function<void(TSearchPane& sender)> OnDrop;

 private:
  void BoxColors(bool focused);
  void BoxKeyDown(WORD& key, ui::TShiftState shift);
  void DrawTab(int index, ui::TCanvas& canvas, const ui::TRect& rect);
  void MouseDown(ui::TMouseButton button, int x, int y);
  void MouseUp(ui::TMouseButton button, int x, int y);
  void ToggleInsertMark();

  const qx::TConfig* config_ = nullptr;
  ui::TPopupMenu* tabMenu_ = nullptr;
  int32_t contextTab_ = 0;
  bool markShown_ = false;
  ui::TRect mark_;
  ui::TImageList images_{qx::StripImageSize, qx::StripImageSize};
  ui::TPanel boxPanel_;
  ui::TEdit box_;
  ui::TTabControl tabs_;
  // The drag source and target go before their control.
  std::unique_ptr<ui::TDragSource> drag_;
  std::unique_ptr<ui::TDragTarget> drop_;
};

}  // namespace app
