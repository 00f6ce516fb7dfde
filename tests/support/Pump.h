#pragma once
// Waiting for the window system without long sleeps: the calling thread's messages go on being
// dispatched (through the application's loop, so its key routing runs) while a condition is
// polled.
#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches until pred() holds or timeoutMs passed; answers pred() at the end.
bool WaitUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);
// Dispatches for ms milliseconds (for checking that something does not happen).
void PumpFor(DWORD ms);

}  // namespace testsupport
