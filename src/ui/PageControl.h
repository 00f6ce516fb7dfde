#pragma once
// Pages: a tab control whose tabs each show one sheet (a container of controls), the sheets
// filling the area under the tabs. A sheet's tab can be hidden: the sheet is then shown only
// when made the active page from code (a settings dialog switches pages from a tree this way);
// with every tab hidden the sheets fill the whole control.
//
// What callers rely on:
// - A sheet is active from code (SetActivePage) without the control's events; a click of the
//   user fires OnChanging (which may refuse) and OnChange after the sheet has changed.
// - A sheet's OnShow fires whenever it becomes visible on the screen: when it becomes the
//   active page of a shown control, when its control (or a page it lies on) is shown, and
//   when its form is shown; OnHide when it stops being visible. Hidden sheets fire nothing.
// - Sheets and the control may end in either order.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/TabControl.h"

namespace ui {

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  TTabSheet();
  ~TTabSheet() override;

  TPageControl* PageControl() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool value);
  // The sheet's place among the control's sheets; -1 outside a control.
  int PageIndex() const;

  std::function<void(TTabSheet& sender)> OnShow;
  std::function<void(TTabSheet& sender)> OnHide;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  friend class TPageControl;
  // Fires OnShow or OnHide when the sheet's visibility on the screen has changed.
  void CheckShowing();

  HWND pageControl_ = nullptr;
  bool tabVisible_ = true;
  bool showing_ = false;
};

class TPageControl : public TTabControl {
 public:
  TPageControl();
  ~TPageControl() override;

  // Tabs drawn as flat buttons; before Create.
  void SetFlatButtons(bool value) { flatButtons_ = value; }

  // Makes sheet (not yet created) a page of this control, last, with the caption as its tab.
  void AddSheet(TTabSheet& sheet, const std::string& caption);
  int PageCount() const { return static_cast<int>(sheets_.size()); }
  TTabSheet* Page(int index) const;
  TTabSheet* ActivePage() const { return Page(active_); }
  void SetActivePage(TTabSheet* sheet);
  int ActivePageIndex() const { return active_; }
  void SetActivePageIndex(int index) { SetActivePage(Page(index)); }

  TRect AlignRect() const override;

  // Fires the show and hide events of root and every sheet below it whose visibility has
  // changed.
  static void CheckSheetsBelow(TWinControl& root);

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  friend class TTabSheet;
  void SheetGone(HWND sheet);
  void TabsChanged();
  int IndexOf(HWND sheet) const;
  // The sheet of a tab (tabs of hidden sheets are not there) and the tab of a sheet.
  int SheetOfTab(int tab) const;
  int TabOfSheet(int sheet) const;
  void ShowActive(int index);
  void UnwatchAncestors();

  std::vector<HWND> sheets_;
  std::vector<HWND> watched_;
  int active_ = -1;
  bool flatButtons_ = false;
};

}  // namespace ui
