#pragma once
// Hints: the tooltip window of a form, which shows the hint of the control under the mouse.
// Forms make theirs on first need; controls join and leave it by themselves (WinControl.h).
//
// What callers rely on:
// - The text is the control's Hint at the moment it shows (a control bound to an action has
//   the action's), up to a "|" when there is one; line breaks in it make several lines.
// - An empty hint shows nothing.
// - The hint window and the controls may end in either order.
#include <windows.h>

#include <string>

#include "ui/WinControl.h"
#include "ui/WinText.h"

namespace ui {

// The part of a hint the tooltip shows: the text before the first "|".
std::string ShortHint(const std::string& hint);

class THintWindow : public TWinControl {
 public:
  THintWindow();
  ~THintWindow() override;

  // Makes the tooltip window, a top-level window owned by form's window (not its child).
  void CreateFor(TWinControl& form);
  // The window that owns the tooltip from now on (a form docked or floated again).
  void SetOwnerWindow(HWND owner);
  // The control must exist; its parent must be a control of ours (it passes the tooltip's
  // questions on).
  void AddControl(TWinControl& control);
  void RemoveControl(HWND control);
  // Lines wider than this break (and line breaks in a hint take effect).
  void SetMaxWidth(int pixels);

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  int maxWidth_ = 400;
  TWideBuffer text_;
};

}  // namespace ui
