#pragma once
// The system toolbar with buttons bound to actions: flat, its buttons indented 6 pixels,
// separators 8 pixels wide, a tooltip per button.
//
// What callers rely on:
// - A button shows its action's image and is enabled, checked and visible as its action is,
//   at once when the action changes (the application's idle update keeps actions current).
// - Clicking a button runs its action's Execute (so a disabled action does nothing).
// - A button whose action goes away stays, disabled, until the buttons are rebuilt.
// - The toolbar is as high as its buttons; it is laid out by its alignment like any control.
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/WinControl.h"
#include "ui/WinText.h"
#include "ui/core/Actions.h"

namespace ui {

class TToolBar : public TWinControl {
 public:
  static constexpr int kIndent = 6;
  static constexpr int kSeparatorWidth = 8;

  TToolBar();
  ~TToolBar() override;

  // The list stays its owner's: the control's end leaves it alive.
  void SetImages(HIMAGELIST images);

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // A button for action at index (0 puts it at the front), with its tooltip text.
  void InsertActionButton(int index, TAction& action, const std::string& hint);
  void InsertSeparator(int index);
  void DeleteAll();

  bool IsSeparator(int index) const;
  // The action of a button; nullptr for a separator or an action that has gone.
  TAction* ButtonAction(int index) const;
  std::string ButtonHint(int index) const;
  // The command id Windows knows the button by.
  int ButtonCommand(int index) const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  struct TButton {
    bool Separator = true;
    int Command = 0;
    std::string Hint;
    std::unique_ptr<TActionLink> Link;
  };
  void InsertButton(int index, std::unique_ptr<TButton> button, int image);
  void ActionChanged(TButton& button);
  int IndexOfCommand(int command) const;
  void FitHeight();

  HIMAGELIST images_ = nullptr;
  std::vector<std::unique_ptr<TButton>> buttons_;
  TWideBuffer tipText_;
};

}  // namespace ui
