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
  ~ProgramUnderTest();

  // Starts the program with the given command-line arguments.
  bool Start(const std::wstring& arguments);
  // Polls for a top-level window of the class that belongs to the program.
  HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;
  bool WaitForExit(DWORD timeoutMs, DWORD& exitCode);
  DWORD ProcessId() const { return info_.dwProcessId; }

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace testsupport
