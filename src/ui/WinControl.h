#pragma once
// Base of every window of ours: owns the HWND, routes its messages to a virtual handler and
// keeps exceptions from crossing the window procedure.
#include <windows.h>

#include <string>

namespace ui {

class TWinControl {
 public:
  TWinControl() = default;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;
  virtual ~TWinControl();

  HWND Handle() const { return hwnd_; }
  bool HandleAllocated() const { return hwnd_ != nullptr; }

  std::string Caption() const;
  void SetCaption(const std::string& text);
  bool Visible() const;
  void Show();
  void Hide();

 protected:
  // Registers the class under className once per process, then creates the window.
  void CreateHandle(const std::string& className, DWORD style, DWORD exStyle, HWND parent, int x,
                    int y, int width, int height, const std::string& caption);
  // Destroys the window without telling this object (for destructors, where virtual calls
  // would reach a half-destroyed object).
  void DestroyHandle();

  // Every message of the window; the default passes it to DefWindowProcW.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);
  // The window is gone: nothing may touch hwnd_ any more.
  virtual void HandleDestroyed() {}

 private:
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace ui
