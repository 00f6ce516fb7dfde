#pragma once
// Finding the program's windows from outside: top-level windows by process and class, children
// by their fixed control id or class, and their texts as the program's CP932.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// Top-level windows of the process (visible or not) whose class is className; every class
// when className is null.
std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className = nullptr);
HWND FindTopLevel(DWORD processId, const wchar_t* className);

// The first descendant (at any depth) with the control id, or of the class.
HWND FindChild(HWND parent, int controlId);
HWND FindChildByClass(HWND parent, const wchar_t* className);

std::wstring ClassOf(HWND window);
// The window's text through WM_GETTEXT (which another process's window answers itself, where
// GetWindowText would read only the caption Windows keeps), as CP932.
std::string TextOf(HWND window);

// The text of the hint (tooltip) window of the process that shows now; empty while none shows.
std::string ShownHintText(DWORD processId);

}  // namespace testsupport
