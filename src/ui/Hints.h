#pragma once
// Hints: one tooltip window for the controls of a form, showing each control's hint when the
// mouse rests on it.
//
// What callers rely on:
// - The text is the control's Hint at the moment it shows (a control bound to an action has
//   the action's), up to a "|" when there is one; line breaks in it make several lines.
// - A control shows its hint while its ShowHint is on (AddControl turns it on); an empty hint
//   shows nothing.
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

  // Makes the tooltip window owned by form's window.
  void CreateFor(TWinControl& form);
  // The control must exist; its parent must be a control of ours (it passes the tooltip's
  // questions on).
  void AddControl(TWinControl& control);
  void RemoveControl(TWinControl& control);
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
