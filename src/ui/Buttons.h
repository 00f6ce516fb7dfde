#pragma once
// Buttons: the push button, the flat speed button with a picture, the check box and the radio
// button.
//
// What callers rely on:
// - A push button bound to an action shows the action's caption, enabled state, visibility
//   and hint, and a press runs the action's Execute (so a disabled action does nothing);
//   OnClick, when set, runs instead of the action. A button with a modal result sets it on
//   its form before either runs, so a handler may take it back.
// - Default and Cancel make the button the one the form presses for Enter and for Esc.
// - A speed button of a group (GroupIndex > 0) is Down until another of its group (same
//   parent) goes down; pressing a down button raises it only with AllowAllUp. Bound to an
//   action it is Down exactly while the action is checked.
// - Setting a check box's Checked from code fires OnClick, as a click does, every time (so
//   what depends on the box is set up at once, whatever the box showed before). A radio
//   button fires OnClick when it becomes checked, by a click or from code, and unchecks the
//   radio buttons beside it (same parent) without firing theirs.
#include <windows.h>

#include <string>

#include "rtl/graphics/Graphics.h"
#include "ui/Dialogs.h"
#include "ui/WinControl.h"
#include "ui/core/Actions.h"

namespace ui {

class TButton : public TWinControl {
 public:
  TButton();
  ~TButton() override;

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value);
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  TAction* Action() const { return link_.Action(); }
  void SetAction(TAction* action) { link_.SetAction(action); }

  // What a press does.
  void Click();
  // The width that shows the whole caption in the button's font.
  int FitWidth() const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void ActionChanged(TAction& action);
  void RegisterWithForm();

  bool default_ = false, cancel_ = false;
  TModalResult modalResult_ = TModalResult::mrNone;
  TActionLink link_;
};

class TSpeedButton : public TWinControl {
 public:
  TSpeedButton();
  ~TSpeedButton() override;

  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool value) { allowAllUp_ = value; }
  bool Down() const { return down_; }
  // Down in a group raises the others of the group.
  void SetDown(bool value);
  // Drawn centred with its transparency; greyed while the button is disabled.
  const qx::TBitmap& Glyph() const { return glyph_; }
  void SetGlyph(qx::TBitmap glyph);
  TAction* Action() const { return link_.Action(); }
  void SetAction(TAction* action) { link_.SetAction(action); }

  // What a press does: the group's Down rules, then OnClick or the action.
  void Click();

 protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void Paint(TCanvas& canvas) override;

 private:
  void ActionChanged(TAction& action);
  void SetHot(bool value);

  bool flat_ = false;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  bool pressed_ = false;  // the left button is held on it
  bool hot_ = false;      // the mouse is over it
  qx::TBitmap glyph_;
  TActionLink link_;
};

// What check boxes and radio buttons share: a system button that shows a checked state.
class TCheckableButton : public TWinControl {
 public:
  bool Checked() const;
  // The width that shows the box and the whole caption beside it in the button's font.
  int FitWidth() const;

 protected:
  TCheckableButton(DWORD buttonStyle, int width);
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  // Shows the state without any event.
  void StoreChecked(bool value);

 private:
  DWORD buttonStyle_;
  mutable bool checked_ = false;
};

class TCheckBox : public TCheckableButton {
 public:
  TCheckBox();
  void SetChecked(bool value);

 protected:
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

class TRadioButton : public TCheckableButton {
 public:
  TRadioButton();
  void SetChecked(bool value);

 protected:
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void UncheckSiblings();
};

}  // namespace ui
