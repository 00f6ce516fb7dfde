// A stand-in for a first instance of the program at a moment of its run that a real one passes
// too fast to meet on purpose: it holds the program's mutex and, after WINDOW_MS (never when
// negative), makes a hidden main window of the program's class; after END_MS (never when
// negative) it ends without letting go of the mutex, as a process that ends does.
//   stand_in_first WINDOW_MS END_MS RECORD_FILE [refuse]
// Its window records the text of every hand-over it receives in RECORD_FILE, a line each, and
// answers 0 as the program does. With "refuse" it is a program that ends: its window answers as
// the program does while it ends, goes at the first hand-over, and the process ends END_MS after
// that. It ends with 3 when the mutex was taken already.
#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "app/core/ProgramIds.h"

namespace {

std::wstring recordFile;

// The program's names, which are ASCII.
std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}
bool refuse = false;
int endMs = -1;
UINT_PTR endTimer = 0;

void Append(const std::wstring& path, const char* bytes, DWORD count) {
  HANDLE f = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD n = 0;
  WriteFile(f, bytes, count, &n, nullptr);
  WriteFile(f, "\n", 1, &n, nullptr);
  CloseHandle(f);
}

// Timers of no window get their ids from the system.
UINT_PTR StartTimer(int ms) {
  return SetTimer(nullptr, 0, static_cast<UINT>(ms), nullptr);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!cds || cds->dwData != qx::ids::kHandOverDataTag || !cds->lpData || cds->cbData == 0)
      return 0;
    Append(recordFile, static_cast<const char*>(cds->lpData), cds->cbData - 1);
    if (!refuse) return 0;
    // The user said yes to the end: the window goes, and the process a moment later.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (!endTimer && endMs >= 0) endTimer = StartTimer(endMs);
    return qx::ids::kHandOverRefusedAnswer;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void MakeWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  const std::wstring name = Wide(qx::ids::kMainWindowClass);
  wc.lpszClassName = name.c_str();
  RegisterClassW(&wc);
  CreateWindowW(name.c_str(), L"Quirnel", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                wc.hInstance, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 4) return 2;
  const int windowMs = _wtoi(argv[1]);
  endMs = _wtoi(argv[2]);
  recordFile = argv[3];
  refuse = argc > 4 && std::wstring(argv[4]) == L"refuse";
  CreateMutexW(nullptr, TRUE, Wide(qx::ids::kSingleInstanceMutex).c_str());
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 3;

  UINT_PTR windowTimer = 0;
  if (windowMs == 0) MakeWindow();
  if (windowMs > 0) windowTimer = StartTimer(windowMs);
  if (endMs >= 0 && !refuse) endTimer = StartTimer(endMs);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == nullptr) {
      KillTimer(nullptr, msg.wParam);
      if (msg.wParam == windowTimer) MakeWindow();
      if (msg.wParam == endTimer) break;
      continue;
    }
    DispatchMessageW(&msg);
  }
  // The mutex goes with the process, abandoned.
  return 0;
}
