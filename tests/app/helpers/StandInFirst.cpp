// A stand-in for a first instance of the program at a moment of its run that a real one passes
// too fast to meet on purpose: it holds the program's mutex, makes a hidden main window of the
// program's class when the test tells it, and ends without letting go of the mutex (as a process
// that ends does) when the test tells it.
//   stand_in_first RECORD_FILE WORDS [refuse | busy]
// The test tells it through manual-reset events named WORDS + ".window", ".end" and ".answer".
// Its window records the text of every hand-over it takes in RECORD_FILE, a line each, and
// answers 0 as the program does; every send that reaches it, answered or not, it records in
// RECORD_FILE + ".sends" as it comes. With "refuse" it is a program that ends: its window records
// and answers as the program does while it ends, and goes at the first hand-over. With "busy" it
// is a program busy for a while: it sets WORDS + ".sent" once a hand-over waits for it, and
// handles that one and every other message only when the test says ".answer". It ends with 3
// when the mutex was taken already.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "app/core/ProgramIds.h"

namespace {

std::wstring recordFile;
bool refuse = false, busy = false;
HANDLE answer = nullptr, sent = nullptr;

// The program's names, which are ASCII.
std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

void Append(const std::wstring& path, const char* bytes, DWORD count) {
  HANDLE f = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD n = 0;
  WriteFile(f, bytes, count, &n, nullptr);
  WriteFile(f, "\n", 1, &n, nullptr);
  CloseHandle(f);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!cds || cds->dwData != qx::ids::kHandOverDataTag || !cds->lpData || cds->cbData == 0)
      return 0;
    Append(recordFile + L".sends", static_cast<const char*>(cds->lpData), cds->cbData - 1);
    // Busy: the send waits for the answer, and whatever comes meanwhile waits in the queue.
    if (busy) {
      SetEvent(sent);
      WaitForSingleObject(answer, INFINITE);
    }
    Append(recordFile, static_cast<const char*>(cds->lpData), cds->cbData - 1);
    if (!refuse) return 0;
    // The user said yes to the end: the window goes, the process when the test says so.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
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
  if (!argv || argc < 3) return 2;
  recordFile = argv[1];
  const std::wstring words = argv[2];
  const std::wstring mode = argc > 3 ? argv[3] : L"";
  refuse = mode == L"refuse";
  busy = mode == L"busy";
  auto event = [&](const wchar_t* word) {
    return CreateEventW(nullptr, TRUE, FALSE, (words + word).c_str());
  };
  HANDLE window = event(L".window"), end = event(L".end");
  answer = event(L".answer");
  sent = event(L".sent");
  CreateMutexW(nullptr, TRUE, Wide(qx::ids::kSingleInstanceMutex).c_str());
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 3;

  bool windowMade = false;
  for (;;) {
    HANDLE waitFor[] = {end, window};
    const DWORD count = windowMade ? 1 : 2;
    const DWORD woke = MsgWaitForMultipleObjects(count, waitFor, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) break;
    if (woke == WAIT_OBJECT_0 + 1 && !windowMade) {
      windowMade = true;
      MakeWindow();
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // The mutex goes with the process, abandoned.
  return 0;
}
