#pragma once
// Keys and mouse as the user gives them: through SendInput to the foreground window, so that the
// key state (GetKeyState in the handlers) is what it would be. A posted WM_KEYDOWN sets no key
// state, and a window that is not in the foreground gets nothing.
//
// Where a wait of these helpers gives up (the foreground, the window on top at a point, the
// focus, the mouse capture, a paint), or the system refuses the input, the test fails there
// with what was waited for, and the helper returns false without sending the rest: a caller
// need not say it again, but stops with ASSERT_TRUE where going on makes no sense.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

enum Modifiers : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Brings window's top-level window to the foreground and waits until it is there; false when
// it did not come within the time. This alone fails no test: a caller may ask again (the system
// refuses a request now and then while another program handles its input), and checks it.
bool BringToFront(HWND window, DWORD timeoutMs = 2000);

// Presses and releases vk with the modifiers held, after bringing target to the front when one
// is given (and, for a window of another thread, once the focus is in it, within a second).
// Arrow, paging, Insert and Delete keys go as extended keys.
bool Key(UINT vk, unsigned modifiers = kNone, HWND target = nullptr);
bool KeyDown(UINT vk);
bool KeyUp(UINT vk);
// Types text as Unicode characters (WM_CHAR with the characters, no key codes).
bool TypeText(const std::wstring& text, HWND target = nullptr);

enum class MouseButton { Left, Right, Middle };
// Moves the cursor to the client point of window and clicks there (twice for a double click),
// after bringing window to the front and once it is on top at that point (a window of another
// thread is raised when its thread handles the activation; it waits up to two seconds).
bool Click(HWND window, POINT clientPoint, MouseButton button = MouseButton::Left);
bool DoubleClick(HWND window, POINT clientPoint);
// Moves the cursor to the client point of window without a button.
bool MoveMouse(HWND window, POINT clientPoint);
// How the steps of a drag come: at once, where moves waiting in a queue are merged into the
// last one, or apart, as a hand moves: each once the window's thread has taken the one before
// (InputTaken).
enum class Steps { AtOnce, Apart };
// Presses the left button at from, moves to to in steps and releases it there, with the
// modifiers held throughout (Ctrl for a copy), after bringing window to the front and once it
// is on top at from (as a click waits for it). Apart, the modifiers are
// held from the last move to the release. A window of another thread gets the press and a move just
// past the drag distance first (where a list view starts its drag), and the rest once it has taken
// the mouse capture (it waits up to a second for that); so do the modifiers, then, from the last
// move on. For such a window Drag returns once it has handled the release: it has let the capture
// go and answered a message. With whileHeld, that runs at to, the button and the modifiers still
// held, before the release: what a window shows during the drag is read there.
bool Drag(HWND window, POINT from, POINT to, unsigned modifiers = kNone,
          Steps steps = Steps::AtOnce, const std::function<void()>& whileHeld = nullptr);
// The same drag through several points: pressed at the first, moved in steps to each next one
// and released at the last. atPoint runs at each point after the first (its index), the button
// still held: what a window shows on the way is read there.
bool DragThrough(HWND window, const std::vector<POINT>& points, unsigned modifiers = kNone,
                 const std::function<void(size_t point)>& atPoint = nullptr);
// Waits until the thread of window has taken every input sent before it was called: a thread
// paints a window only when no posted message and no input waits for it, so once a part of
// window made invalid here is painted, that input has been taken and handled (a handler that
// shows a box or a menu runs its loop, where the paint comes too). window must show on the
// screen, not covered by another. False when it does not show, or (a test failure too) when it
// was not painted within the time.
bool InputTaken(HWND window, DWORD timeoutMs = 10000);
// A mouse input at a screen point (absolute over the primary screen), for SendInput.
INPUT MouseAt(DWORD flags, POINT screen);
// A key going down or up, for SendInput (arrows, paging, Insert and Delete as extended keys).
INPUT KeyInput(UINT vk, bool up);
// The centre of the window's client area.
POINT ClientCentre(HWND window);

}  // namespace testsupport
