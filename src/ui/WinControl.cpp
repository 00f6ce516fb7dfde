#include "ui/WinControl.h"

#include <set>
#include <stdexcept>

#include "ui/Application.h"
#include "ui/WinText.h"

namespace ui {

TWinControl::~TWinControl() {
  DestroyHandle();
}

void TWinControl::DestroyHandle() {
  if (hwnd_) {
    HWND h = hwnd_;
    // Detach first: messages sent while the window dies must not reach a half-destroyed object.
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(h);
  }
}

void TWinControl::CreateHandle(const std::string& className, DWORD style, DWORD exStyle,
                               HWND parent, int x, int y, int width, int height,
                               const std::string& caption) {
  static std::set<std::wstring> registered;
  std::wstring cls = ToWide(className);
  HINSTANCE inst = TApplication::Instance().Handle();
  if (!registered.count(cls)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TWinControl::StaticWndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(inst, L"MAINICON");
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = cls.c_str();
    if (!RegisterClassExW(&wc)) throw std::runtime_error("RegisterClassEx failed");
    registered.insert(cls);
  }
  HWND h = CreateWindowExW(exStyle, cls.c_str(), ToWide(caption).c_str(), style, x, y, width,
                           height, parent, nullptr, inst, this);
  if (!h) throw std::runtime_error("CreateWindowEx failed");
}

LRESULT CALLBACK TWinControl::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    self = static_cast<TWinControl*>(cs->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);

  LRESULT result = 0;
  bool handled = false;
  Guarded([&] {
    result = self->WndProc(msg, wParam, lParam);
    handled = true;
  });
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->HandleDestroyed();
  }
  return handled ? result : DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return Default(msg, wParam, lParam);
}

LRESULT TWinControl::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

std::string TWinControl::Caption() const {
  if (!hwnd_) return {};
  int n = GetWindowTextLengthW(hwnd_);
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(hwnd_, w.data(), n + 1);
  w.resize(static_cast<size_t>(n));
  return FromWide(w);
}

void TWinControl::SetCaption(const std::string& text) {
  if (hwnd_) SetWindowTextW(hwnd_, ToWide(text).c_str());
}

bool TWinControl::Visible() const {
  return hwnd_ && IsWindowVisible(hwnd_);
}
void TWinControl::Show() {
  if (hwnd_) ShowWindow(hwnd_, SW_SHOW);
}
void TWinControl::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

}  // namespace ui
