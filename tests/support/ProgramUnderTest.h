#pragma once
// Runs Quirnel.exe as a separate process for window tests, and makes sure it never outlives
// the test.
#include <windows.h>

#include <string>

namespace testsupport {

class ProgramUnderTest {
 public:
  ProgramUnderTest() = default;
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
  // Ends a program that is still running (exit code 99) and waits for it.
  ~ProgramUnderTest();

  // Starts program (a full path) with the given command-line arguments and show command, in
  // the program's folder. The program gets no standard handles: a test that reads its own
  // output pipe to the end must not wait for the program to close it. creationFlags go to
  // CreateProcess (DEBUG_ONLY_THIS_PROCESS for a start the calling thread holds as debugger).
  bool Start(const std::wstring& program, const std::wstring& arguments = L"",
             int showCommand = SW_SHOWNORMAL, DWORD creationFlags = 0);
  // Polls for a top-level window of the class that belongs to the program; null when none
  // came within the time or the program ended first.
  HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;
  bool WaitForExit(DWORD timeoutMs, DWORD& exitCode);
  bool Running() const;
  DWORD ProcessId() const { return info_.dwProcessId; }
  HANDLE Process() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace testsupport
