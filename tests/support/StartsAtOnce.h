#pragma once
// Starts of a program that meet at its single-instance check, as starts the user makes at the
// same moment (a double click that came twice, a shortcut and a hot key) can: each start runs
// under the calling thread as its debugger until it is about to create the named mutex, and
// waits there; once every start waits there, or the time is up, all go on together and run on
// their own, no longer debugged. Which of them takes the mutex is then up to the program's own
// check alone, however long each start-up took before it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramUnderTest.h"

namespace testsupport {

// Starts program starts.size() times into starts (each not started yet), start i with
// arguments[i] (none past the list's end). Answers how many reached the mutex and were held there
// before all went on.
int StartAtOnceAtMutex(std::vector<std::unique_ptr<ProgramUnderTest>>& starts,
                       const std::wstring& program, const std::wstring& mutexName,
                       DWORD timeoutMs = 30000, const std::vector<std::wstring>& arguments = {});

}  // namespace testsupport
