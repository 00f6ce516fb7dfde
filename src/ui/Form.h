#pragma once
// A form: a top-level window registered under its own class name (tests and other programs
// find the program's windows by it), with the life cycle, keyboard handling and messages the
// program's windows share.
//
// What callers rely on:
// - Close() asks OnCloseQuery (which may refuse), then OnClose with the close action: caHide
//   (the default) hides, caFree destroys the window once the current message is done (the
//   object stays with its owner, who may hand it to TApplication::DeleteLater), caNone keeps
//   it, caMinimize minimises it. Closing the main form with any action but caNone ends the
//   program; destroying the main form's window ends it too. A form that is or was docked
//   hides instead of being destroyed.
// - OnShow fires whenever the form is about to become visible (FirstShow() is true during
//   the first), OnHide when it is hidden.
// - OnActivate and OnDeactivate follow the activation of the form's window; the form gives
//   the focus back to its active control when it is activated again. A form activated while
//   hidden (whose controls can take no focus then) does both once it shows.
// - ShowModal() disables the other windows of the program, runs the application's loop until
//   ModalResult is set (by a button or SetModalResult; closing the form sets mrCancel) or the
//   program ends (mrCancel), enables the windows again before it hides the form (so the owner,
//   not some other program, becomes active), and returns the result. Inside a TNoBoxScope it
//   shows nothing and returns mrCancel.
// - With KeyPreview the form's OnKeyDown, OnKeyPress and OnKeyUp see a key before the focused
//   control does (after the shortcuts of the actions and the dialog keys); a key set to 0
//   goes no further.
// - Dock(host) makes the form a child filling host; Float(owner, bounds) makes it a top-level
//   window owned by owner again. Both keep its controls, the focus inside it, its actions and
//   its controls' hints.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/WinControl.h"

namespace ui {

class TActionList;
class THintWindow;
class TMainMenu;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poOwnerFormCenter };

// GetWindowPlacement's data: the normal (restored) bounds in workspace coordinates and the
// show command.
struct TWindowPlacement {
  TRect NormalBounds;
  UINT ShowCmd = SW_SHOWNORMAL;
  POINT MinPosition{-1, -1};
  POINT MaxPosition{-1, -1};
};

class TForm : public TWinControl {
 public:
  explicit TForm(std::string className);
  ~TForm() override;

  const std::string& ClassName() const { return className_; }

  // Before CreateForm (the border style also after).
  void SetBorderStyle(TBorderStyle value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetPosition(TPosition value) { position_ = value; }
  // The window this one belongs to: it stays above it and goes with it.
  void SetOwnerForm(TWinControl* owner);
  // Creates the window, hidden, with the caption and size; fires OnCreate.
  void CreateForm(const std::string& caption, int width, int height);

  void SetVisible(bool value) override;
  bool FirstShow() const { return !shownOnce_ || inFirstShow_; }
  void Close();
  // Destroys the window once the current message is done (never inside its own handler).
  void Release();
  void BringToForeground();

  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  bool IsModal() const { return modal_; }

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  bool TopMost() const;
  void SetTopMost(bool value);
  TWindowPlacement Placement() const;
  void SetPlacement(const TWindowPlacement& placement);
  // The smallest size a user can give the window with its frame: the system's minimum tracking
  // size, as the window's answer to WM_GETMINMAXINFO leaves it.
  SIZE MinTrackSize() const;
  bool IsMainForm() const;
  // The application's main form: its end ends the program.
  void SetMainForm(bool value);

  // The control that has (or last had) the focus inside the form.
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* control);
  // Buttons that take Enter and Esc when the focused control does not want them.
  void SetDefaultButton(TWinControl* button);
  void SetCancelButton(TWinControl* button);
  TWinControl* DefaultButton() const { return FromHandle(defaultButton_); }
  TWinControl* CancelButton() const { return FromHandle(cancelButton_); }

  // The action lists whose shortcuts and command ids the form serves, in order.
  void AddActionList(TActionList& list);
  const std::vector<TActionList*>& ActionLists() const { return actionLists_; }
  // Runs the first enabled action of the form's lists with the shortcut.
  bool ExecuteShortCut(qx::TShortCut key);
  // WM_COMMAND(id) without a control: the action with that id (the form's lists first), else
  // a menu item with it. True when something ran.
  bool ExecuteCommand(int id);
  void SetMenu(TMainMenu* menu);

  void Dock(TWinControl& host);
  void Float(TWinControl* owner, const TRect& bounds);
  bool Docked() const { return docked_; }

  // The tooltip that shows the hints of the form's controls, made on first need; nullptr
  // while the form has no window.
  THintWindow* HintWindow();

  // A handler for one message (custom ones such as WM_USER + 100); it answers the message.
  void SetMessageHandler(UINT msg, std::function<LRESULT(TForm& sender, WPARAM, LPARAM)> handler);
  // The same for a registered message ("TaskbarCreated"); returns its number.
  UINT SetRegisteredMessageHandler(std::string_view name,
                                   std::function<LRESULT(TForm& sender, WPARAM, LPARAM)> handler);

  std::function<void(TForm& sender)> OnCreate;
  std::function<void(TForm& sender)> OnShow;
  std::function<void(TForm& sender)> OnHide;
  std::function<void(TForm& sender, bool& canClose)> OnCloseQuery;
  std::function<void(TForm& sender, TCloseAction& action)> OnClose;
  std::function<void(TForm& sender)> OnDestroy;
  std::function<void(TForm& sender)> OnActivate;
  std::function<void(TForm& sender)> OnDeactivate;
  // WM_COPYDATA: tag and the bytes sent; answer is the message's result, 0 unless set.
  std::function<void(TForm& sender, ULONG_PTR tag, std::string_view data, LRESULT& answer)>
      OnCopyData;
  // WM_HOTKEY: the hot key's id, its MOD_* modifiers and virtual key.
  std::function<void(TForm& sender, int id, UINT modifiers, UINT key)> OnHotKey;
  std::function<void(TForm& sender, bool& canEnd)> OnQueryEndSession;
  std::function<void(TForm& sender, bool ending)> OnEndSession;

 protected:
  void CreateParams(TCreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void HandleDestroyed() override;
  bool DialogKey(WORD key, TShiftState shift) override;
  bool DialogChar(wchar_t ch) override;

 private:
  friend class TWinControl;
  friend class TApplication;
  void FocusMoved(TWinControl& control);
  bool ActivateMessage(WPARAM wParam);
  void ShownWhileActive();
  void ShowMessage(WPARAM shown, LPARAM reason);
  bool CloseQuery();
  void CloseModal();
  bool SelectNext(bool backwards);
  bool OfferDialogKey(TWinControl& control, WORD key, TShiftState shift);
  bool OfferDialogChar(TWinControl& control, wchar_t ch);
  DWORD FrameStyle() const;
  DWORD FrameExStyle() const;
  HWND FocusInside() const;
  void RestoreFocus(HWND focus);

  std::string className_;
  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  TPosition position_ = TPosition::poDefault;
  HWND owner_ = nullptr;
  bool shownOnce_ = false, inFirstShow_ = false;
  bool keyPreview_ = false;
  bool modal_ = false;
  TModalResult modalResult_ = TModalResult::mrNone;
  bool docked_ = false, reparented_ = false;
  HWND activeControl_ = nullptr;
  HWND defaultButton_ = nullptr, cancelButton_ = nullptr;
  std::vector<TActionList*> actionLists_;
  TMainMenu* menu_ = nullptr;
  std::map<UINT, std::function<LRESULT(TForm&, WPARAM, LPARAM)>> messageHandlers_;
  std::unique_ptr<THintWindow> hints_;
};

}  // namespace ui
