// What the editor's window tests share: a form holding an editor, driven as another program
// would drive it (messages to the window found by its class, SendInput for keys and mouse),
// the text read back through WM_GETTEXT, and pixels read from the screen.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Capture.h"
#include "Input.h"
#include "Pump.h"
#include "editor/win/HEditor.h"
#include "rtl/graphics/Graphics.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/WinText.h"

namespace edtest {

inline ui::TApplication& App() {
  return ui::TApplication::Instance();
}

// Runs the application's loop until condition holds; false when it did not within the time,
// which every caller checks.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000) {
  return testsupport::WaitUntil(condition, timeoutMs);
}
// Dispatches what waits for this thread until nothing does: the input sent before (queued for
// a window of this thread at once) and what it and the calls before posted.
inline void Pump() {
  testsupport::DispatchWaiting();
}

// The editor's text as another program reads it.
inline std::string Text(HWND editor) {
  const LRESULT n = SendMessageW(editor, WM_GETTEXTLENGTH, 0, 0);
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  const LRESULT got =
      SendMessageW(editor, WM_GETTEXT, w.size(), reinterpret_cast<LPARAM>(w.data()));
  w.resize(static_cast<size_t>(got));
  return ui::FromWide(w);
}

inline void SetText(HWND editor, const std::string& text) {
  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ui::ToWide(text).c_str()));
}

// A form at a fixed place with an editor of a known size, shown, in front, the editor focused.
template <class Editor = qx::editor::TEditor>
struct EditorForm {
  ui::TForm form{"TEditorTestForm"};
  Editor editor;

  explicit EditorForm(int width = 480, int height = 300) {
    form.SetPosition(ui::TPosition::poDesigned);
    form.SetBounds(40, 40, width + 40, height + 60);
    form.CreateForm("エディタ", width + 40, height + 60);
    ui::TFont font;
    font.SetName("Courier New");
    font.SetHeight(-13);
    font.SetColor(qx::clBlack);
    editor.SetFont(font);
    editor.SetBounds(10, 10, width, height);
    editor.Create(form);
    form.Show();
    form.BringToForeground();
    if (!PumpUntil([&] { return GetForegroundWindow() == form.Handle(); }, 2000))
      ADD_FAILURE() << "waited for the editor's form to be the foreground window";
    Focus();
  }
  ~EditorForm() { ReleaseCapture(); }

  HWND Ed() const { return editor.Handle(); }
  qx::editor::TEditorModel& Model() { return editor.Model(); }
  void Focus() {
    editor.SetFocus();
    if (!PumpUntil([&] { return GetFocus() == Ed(); }, 2000))
      ADD_FAILURE() << "waited for the focus to go to the editor";
  }
  std::string Text() const { return edtest::Text(Ed()); }
  void SetText(const std::string& text) { edtest::SetText(Ed(), text); }
  // The client point of a cell's top left.
  POINT Cell(int row, int col) {
    auto& m = Model();
    return {m.LeftMargin() + (col - m.TopCol()) * m.ColWidth(),
            m.TopMargin() + (row - m.TopRow()) * m.RowHeight()};
  }
  POINT CellCentre(int row, int col) {
    POINT p = Cell(row, col);
    p.x += Model().ColWidth() / 2;
    p.y += Model().RowHeight() / 2;
    return p;
  }
  std::pair<int, int> Caret() { return {Model().Row(), Model().Col()}; }
};

// ---- mouse through SendInput ----

inline POINT ToScreen(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

using testsupport::MouseAt;

inline bool SendMouse(std::vector<INPUT> inputs) {
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

inline void MouseDown(HWND window, POINT client) {
  const POINT s = ToScreen(window, client);
  SendMouse({MouseAt(MOUSEEVENTF_MOVE, s), MouseAt(MOUSEEVENTF_LEFTDOWN, s)});
  Pump();
}
inline void MouseMove(HWND window, POINT client) {
  SendMouse({MouseAt(MOUSEEVENTF_MOVE, ToScreen(window, client))});
  Pump();
}
// Releases the button where the mouse is, without moving it: under Wine a mouse move takes the
// modifier keys from the X server, which never saw a Ctrl sent with SendInput.
inline void MouseUp() {
  INPUT up{};
  up.type = INPUT_MOUSE;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &up, sizeof up);
  Pump();
}
// Press at from, move in a few steps to to, release there.
inline void Drag(HWND window, POINT from, POINT to) {
  MouseDown(window, from);
  for (int i = 1; i <= 3; ++i)
    MouseMove(window, {from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3});
  MouseUp();
}

// ---- pixels ----

inline COLORREF Pixel(const qx::TBitmap& b, int x, int y) {
  if (x < 0 || y < 0 || x >= b.Width() || y >= b.Height()) return CLR_INVALID;
  const auto* p = static_cast<const uint8_t*>(b.ScanLine(y)) + x * 3;
  return RGB(p[2], p[1], p[0]);
}

// Pixels of the colour inside [x1, x2) x [y1, y2).
inline int CountColor(const qx::TBitmap& b, int x1, int y1, int x2, int y2, COLORREF c) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += Pixel(b, x, y) == c;
  return n;
}

// Pixels inside [x1, x2) x [y1, y2) where two pictures differ.
inline int CountDiffering(const qx::TBitmap& a, const qx::TBitmap& b, int x1, int y1, int x2,
                          int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += Pixel(a, x, y) != Pixel(b, x, y);
  return n;
}

}  // namespace edtest
