#pragma once
// What the window-layer tests share: the application's own loop as a pump (idle passes
// included, which the harness's WaitUntil leaves out), and small controls over system classes
// (wrapped as any control of ours is).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Pump.h"
#include "WindowFinder.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/WinControl.h"
#include "ui/WinText.h"

namespace uitest {

inline ui::TApplication& App() {
  return ui::TApplication::Instance();
}

// Runs the application's loop (HandleMessage: messages, then the idle pass and a wait) until
// condition holds; false when it did not within the time, which every caller checks.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
  return testsupport::LoopUntil(condition, timeoutMs);
}

// Runs the loop until nothing waits for it (input, which SendInput queues for a window of this
// thread at once, posted and sent messages, paints; timers aside) and an idle pass has run:
// what the calls and the input before set going is done. Fails the test when that does not
// come within the time.
inline void Settle(DWORD timeoutMs = 10000) {
  if (!testsupport::LoopUntilIdlePass(
          [] { return HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) == 0; }, timeoutMs))
    ADD_FAILURE() << "waited for an idle pass with no input, message or paint waiting";
}

// A top-level form at a known place.
inline void MakeForm(ui::TForm& form, const ui::TRect& bounds, const char* caption = "フォーム") {
  form.SetPosition(ui::TPosition::poDesigned);
  form.SetBoundsRect(bounds);
  form.CreateForm(caption, bounds.Width(), bounds.Height());
}

// Shows the form and waits until it is the foreground window (failing the test when it does
// not come there).
inline void ShowActive(ui::TForm& form) {
  form.Show();
  form.BringToForeground();
  if (!PumpUntil([&] { return GetForegroundWindow() == form.Handle(); }, 2000))
    ADD_FAILURE() << "waited for the form \"" << ui::ToWide(form.Caption())
                  << "\" to be the foreground window";
}

// Gives control the focus and waits until it has it (failing the test when it does not).
inline void Focus(ui::TWinControl& control) {
  control.SetFocus();
  if (!PumpUntil([&] { return GetFocus() == control.Handle(); }, 2000))
    ADD_FAILURE() << "waited for the focus to go to the control of window class "
                  << testsupport::ClassOf(control.Handle());
}

// A single-line EDIT, focusable with Tab.
class TTestEdit : public ui::TWinControl {
 public:
  TTestEdit() { SetTabStop(true); }

 protected:
  void CreateParams(ui::TCreateParams& p) override {
    TWinControl::CreateParams(p);
    p.ClassName = L"EDIT";
    p.SystemClass = true;
    p.Style |= ES_AUTOHSCROLL;
    p.ExStyle |= WS_EX_CLIENTEDGE;
  }
};

// A push BUTTON that records the clicks reflected to it.
class TTestButton : public ui::TWinControl {
 public:
  TTestButton() { SetTabStop(true); }
  int clicks = 0;

 protected:
  void CreateParams(ui::TCreateParams& p) override {
    TWinControl::CreateParams(p);
    p.ClassName = L"BUTTON";
    p.SystemClass = true;
    p.Style |= BS_PUSHBUTTON;
  }
  bool Reflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      ++clicks;
      if (OnClick) OnClick(*this);
      result = 0;
      return true;
    }
    return TWinControl::Reflected(msg, wParam, lParam, result);
  }
};

}  // namespace uitest
