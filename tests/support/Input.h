#pragma once
// Keys and mouse as the user gives them: through SendInput to the foreground window, so that the
// key state (GetKeyState in the handlers) is what it would be. A posted WM_KEYDOWN sets no key
// state, and a window that is not in the foreground gets nothing.
#include <windows.h>

#include <functional>
#include <string>

namespace testsupport {

enum Modifiers : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Brings window's top-level window to the foreground and waits until it is there.
bool BringToFront(HWND window, DWORD timeoutMs = 2000);

// Presses and releases vk with the modifiers held, after bringing target to the front when one
// is given (and, for a window of another thread, once the focus is in it or after a second).
// Arrow, paging, Insert and Delete keys go as extended keys.
bool Key(UINT vk, unsigned modifiers = kNone, HWND target = nullptr);
bool KeyDown(UINT vk);
bool KeyUp(UINT vk);
// Types text as Unicode characters (WM_CHAR with the characters, no key codes).
bool TypeText(const std::wstring& text, HWND target = nullptr);

enum class MouseButton { Left, Right, Middle };
// Moves the cursor to the client point of window and clicks there (twice for a double click).
bool Click(HWND window, POINT clientPoint, MouseButton button = MouseButton::Left);
bool DoubleClick(HWND window, POINT clientPoint);
// Moves the cursor to the client point of window without a button.
bool MoveMouse(HWND window, POINT clientPoint);
// Presses the left button at from, moves to to in steps and releases it there, with the
// modifiers held throughout (Ctrl for a copy), after bringing window to the front and waiting
// until it shows at from, above the windows that covered it (false when it does not). With
// pauseMs the steps come that far apart, as a hand moves: moves waiting in a queue are merged
// into the last one, so a control of another process that watches the moves itself (a list
// view's drag detection) sees them only when they come apart. Apart, the modifiers are held
// from the last move to the release. A window of another thread gets the press first and the
// rest once it has taken the mouse capture (it waits up to a second for that); so do the
// modifiers, then, from the last move on.
// With whileHeld, that runs at to, the button and the modifiers still held, before the release:
// what a window shows during the drag is read there.
bool Drag(HWND window, POINT from, POINT to, unsigned modifiers = kNone, DWORD pauseMs = 0,
          const std::function<void()>& whileHeld = nullptr);
// A mouse input at a screen point (absolute over the primary screen), for SendInput.
INPUT MouseAt(DWORD flags, POINT screen);
// The centre of the window's client area.
POINT ClientCentre(HWND window);

}  // namespace testsupport
