// What scripts/run needs of the Wine desktop its program runs on, which it cannot ask Wine's
// own tools for:
//   WineDesktop find DESKTOP CLASS
//     exits with 0 when a top-level window of the class is on the desktop (shown or not), else 1
//   WineDesktop start DESKTOP PROGRAM [ARGUMENTS...]
//     starts the program on the desktop, waits for it and exits with its exit code
// A second start of Quirnel.exe finds the running window only from the desktop that window is
// on. Wine's explorer starts a program on a desktop that is there already, but ends at once
// with 0, without waiting. Everything after the desktop's name is handed to the program as it
// stands, quotes included, so the program splits its arguments as from its own command line.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t';
}

// The argument at p without its quotes; p moves past it and the blanks after it.
std::wstring TakeArgument(const wchar_t*& p) {
  std::wstring argument;
  bool quoted = false;
  for (; *p && (quoted || !IsBlank(*p)); ++p) {
    if (*p == L'"')
      quoted = !quoted;
    else
      argument += *p;
  }
  while (IsBlank(*p)) ++p;
  return argument;
}

int Find(const std::wstring& desktopName, const std::wstring& windowClass) {
  HDESK desktop = OpenDesktopW(desktopName.c_str(), 0, FALSE, GENERIC_ALL);
  if (!desktop || !SetThreadDesktop(desktop)) return 1;
  return FindWindowW(windowClass.c_str(), nullptr) ? 0 : 1;
}

int Start(std::wstring desktop, std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = desktop.data();
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "WineDesktop: the program could not be started (error %lu)\n",
                 GetLastError());
    return 255;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 255;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}

}  // namespace

int main() {
  const wchar_t* rest = GetCommandLineW();
  while (IsBlank(*rest)) ++rest;
  TakeArgument(rest);
  const std::wstring command = TakeArgument(rest);
  const std::wstring desktop = TakeArgument(rest);
  if (!desktop.empty() && *rest) {
    if (command == L"find") return Find(desktop, TakeArgument(rest));
    if (command == L"start") return Start(desktop, rest);
  }
  std::fputs(
      "usage: WineDesktop find DESKTOP CLASS\n"
      "       WineDesktop start DESKTOP PROGRAM [ARGUMENTS...]\n",
      stderr);
  return 2;
}
