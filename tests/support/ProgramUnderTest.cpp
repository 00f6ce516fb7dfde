/*
 * Owns one child process started by CreateProcessW, with its process and thread handles. Start
 * fills info_ once, the waits poll the process handle, and the destructor ends a still-running
 * child with code 99 before closing both handles.
 */
#include "ProgramUnderTest.h"

#include "WindowFinder.h"

namespace testsupport {

ProgramUnderTest::~ProgramUnderTest() {
  if (info_.hProcess) {
    // A zero wait tells a running process from an ended one without blocking.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 99);
      WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
}

bool ProgramUnderTest::Start(const std::wstring& program, const std::wstring& arguments,
                             int showCommand, DWORD creationFlags) {
  // A second Start on the same object is refused and leaves the first process alone.
  if (info_.hProcess) return false;
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  // The working folder is the program's folder with its trailing separator; a bare file name gives
  // an empty folder, and the caller's current folder is used.
  std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  si.wShowWindow = static_cast<WORD>(showCommand);
  si.hStdInput = si.hStdOutput = si.hStdError = nullptr;
  // The program is quoted as the command line's first word so a path with blanks stays whole;
  // commandLine.data() gives the writable buffer that CreateProcessW takes.
  return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, creationFlags,
                        nullptr, folder.empty() ? nullptr : folder.c_str(), &si, &info_) != 0;
}

HWND ProgramUnderTest::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = FindTopLevel(info_.dwProcessId, className)) return found;
    if (GetTickCount() - start > timeoutMs) return nullptr;
    // This wait is also the 50 ms pause between polls, and it ends the search at once when the
    // child exits.
    if (WaitForSingleObject(info_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
  }
}

bool ProgramUnderTest::WaitForExit(DWORD timeoutMs, DWORD& exitCode) {
  if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(info_.hProcess, &exitCode) != 0;
}

bool ProgramUnderTest::Running() const {
  return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

}  // namespace testsupport
