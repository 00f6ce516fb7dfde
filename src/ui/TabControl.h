#pragma once
// The system tab control: a row (or rows) of tabs over a display area in which one child is
// hosted (aligned children share the display area, not the whole control).
//
// What callers rely on:
// - A tab selected from code (SetTabIndex, and the selection kept by MoveTab and DeleteTab)
//   fires no event. A click or key of the user first fires OnChanging, which may refuse the
//   change, then OnChange. A click on a tab selects it, whatever chose the tabs before.
// - MoveTab keeps the selected index where it was; the caller selects what it wants after.
// - With SetOwnerDraw, OnDrawTab paints each tab inside its rectangle.
// - With an image list (SetImages) every tab is wide enough for a picture of the list's width
//   before its whole caption, in the control's font: an owner-drawn tab has that room too.
// - With a caption margin (SetCaptionMargin) every row of tabs is as tall as the rectangle
//   OnDrawTab gets needs for a caption in the control's font that far below its top, with as
//   much room below it, and for a picture of the list's height; the rows follow the font. So
//   the selected tab, which the system draws raised over the row behind it, leaves the
//   captions of that row whole.
// - Whenever tabs are out of sight the strip's scroll arrows show, without the pointer having
//   passed over them.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "ui/WinControl.h"

namespace ui {

class TTabControl : public TWinControl {
 public:
  TTabControl();
  ~TTabControl() override;

  // Before Create.
  void SetOwnerDraw(bool value) { ownerDraw_ = value; }
  // Any time.
  void SetMultiLine(bool value);
  bool MultiLine() const { return multiLine_; }
  // The list stays its owner's: the control's end leaves it alive.
  void SetImages(HIMAGELIST images);
  // Before Create: where an owner-drawn tab's caption sits below the top of its rectangle (0:
  // the rows the system makes).
  void SetCaptionMargin(int pixels) { captionMargin_ = pixels; }

  int TabCount() const;
  void AddTab(const std::string& caption) { InsertTab(TabCount(), caption); }
  void InsertTab(int index, const std::string& caption);
  void DeleteTab(int index);
  // Deletes every tab from index on.
  void DeleteTabsFrom(int index);
  void MoveTab(int from, int to);
  std::string TabCaption(int index) const;
  void SetTabCaption(int index, const std::string& caption);

  // -1 when no tab is selected.
  int TabIndex() const;
  void SetTabIndex(int index);

  TRect TabRect(int index) const;
  // The tab at a client point, -1 none.
  int IndexOfTabAt(int x, int y) const;
  // The area under the tabs, in client coordinates.
  TRect DisplayRect() const;
  TRect AlignRect() const override { return DisplayRect(); }
  // What the tabs take of the control's height: its rows of tabs (as many as its width makes
  // them) and the frame of the display area. The same however short the control is now.
  int TabRowsHeight() const;
  // What the frame of the display area takes of the control's width, however narrow it is now.
  int TabSidesWidth() const;

  std::function<void(TTabControl& sender, bool& allowChange)> OnChanging;
  std::function<void(TTabControl& sender)> OnChange;
  std::function<void(TTabControl& sender, int index, TCanvas& canvas, const TRect& rect,
                     bool active)>
      OnDrawTab;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void TabsChanged();
  void FitRowHeight();
  void RepaintScrollArrows();
  // Only the selected tab is pressed, as a selection made with the arrow keys leaves it.
  void KeepPressedWithSelection();

  bool ownerDraw_ = false;
  bool multiLine_ = false;
  int captionMargin_ = 0;
  HIMAGELIST images_ = nullptr;
};

}  // namespace ui
