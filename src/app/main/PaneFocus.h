#pragma once
// How a pane makes its control the form's active control, shared by the panes of the main
// window (focusing it now is the control's own FocusIfCan).
#include "ui/Form.h"
#include "ui/WinControl.h"

namespace app {

// Makes control the form's active control when it can take the focus: focused now when the form
// is active, else when it is activated (a window shown minimised or in the background is not
// activated by this). False when it cannot take the focus.
inline bool ActivateIfCan(ui::TForm& form, ui::TWinControl& control) {
  if (!control.CanFocus()) return false;
  form.SetActiveControl(&control);
  return true;
}

}  // namespace app
