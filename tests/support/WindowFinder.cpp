/*
 * Finds another process's windows from outside by enumeration: top-level windows are filtered by
 * process id and an optional class name, and children are the first match found by
 * EnumChildWindows. Each search struct carries its criteria in and its result out through the
 * callback's LPARAM. Texts are read with timed window messages and converted with ui::FromWide.
 */
#include "WindowFinder.h"

#include "ui/WinText.h"

namespace testsupport {

namespace {

struct TopLevelSearch {
  DWORD processId;
  const wchar_t* className;
  std::vector<HWND> found;
};

// Returning TRUE keeps EnumWindows going, so every matching window is gathered in enumeration
// order and the caller filters no further.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<TopLevelSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == s->processId && (!s->className || ClassOf(window) == s->className))
    s->found.push_back(window);
  return TRUE;
}

struct ChildSearch {
  int controlId;
  const wchar_t* className;
  HWND found;
};

// A class name, when given, decides the match and the control id is ignored; returning FALSE stops
// the walk, so found holds the first match in EnumChildWindows's order and stays null when none
// matches.
BOOL CALLBACK MatchChild(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<ChildSearch*>(param);
  bool match =
      s->className ? ClassOf(window) == s->className : GetDlgCtrlID(window) == s->controlId;
  if (!match) return TRUE;
  s->found = window;
  return FALSE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const wchar_t* className) {
  TopLevelSearch s{processId, className, {}};
  EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FindTopLevel(DWORD processId, const wchar_t* className) {
  std::vector<HWND> all = TopLevelWindows(processId, className);
  // The first in EnumWindows's order, or null when the process has no such window.
  return all.empty() ? nullptr : all.front();
}

HWND FindChild(HWND parent, int controlId) {
  ChildSearch s{controlId, nullptr, nullptr};
  EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FindChildByClass(HWND parent, const wchar_t* className) {
  ChildSearch s{0, className, nullptr};
  EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  int n = GetClassNameW(window, name, 256);
  // GetClassNameW returns 0 on failure, which gives an empty name rather than a negative length.
  return std::wstring(name, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  // SMTO_ABORTIFHUNG with a 2000 ms limit means a hung or unanswering window gives an empty text
  // instead of stalling the test.
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
    return {};
  // One more than the length leaves room for the terminating NUL that WM_GETTEXT writes; copied
  // leaves the NUL out, so the resize trims it.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 2000, &copied))
    return {};
  text.resize(copied);
  return ui::FromWide(text);
}

std::string ShownHintText(DWORD processId) {
  // Hidden tooltip windows of the process are skipped; the first visible one answers.
  for (HWND tip : TopLevelWindows(processId, L"tooltips_class32"))
    if (IsWindowVisible(tip)) return TextOf(tip);
  return {};
}

}  // namespace testsupport
