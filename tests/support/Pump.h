#pragma once
// Waiting for the window system without long sleeps: the calling thread's messages go on being
// dispatched (through the application's loop, so its key routing runs) while a condition is
// polled.
#include <windows.h>

#include <functional>

namespace testsupport {

// Dispatches until pred() holds or timeoutMs passed; answers pred() at the end.
bool WaitUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);
// Dispatches the messages that wait for this thread, and what they post, until none waits.
void DispatchWaiting();
// Dispatches until a timer of this thread, started now for ms, has fired: a timer of the thread
// started before it for no longer has fired by then, and its message came first (the thread's
// timers fire in the order they are due). For a check that what the thread does a time after
// something did not happen. A timer that never fires fails the test.
bool PumpPastTimer(DWORD ms);

// Runs the application's loop itself (HandleMessage: messages, then the idle pass and a wait)
// until condition holds; a thread timer ends each wait. False when it did not within the time.
bool LoopUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// Runs the loop until an idle pass (the actions' updates) has run since the call and, with one,
// condition holds. These waits fail no test themselves (a false answer can be what a test wants
// to see): every caller checks what they answer.
bool LoopUntilIdlePass(const std::function<bool()>& condition = nullptr, DWORD timeoutMs = 10000);

}  // namespace testsupport
