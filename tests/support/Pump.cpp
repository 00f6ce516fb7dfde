/*
 * Waits on the test thread that keep its messages moving. WaitUntil and DispatchWaiting go through
 * ProcessMessages. LoopUntil drives HandleMessage, with a 10 ms thread timer so its waits cannot
 * block for long. LoopUntilIdlePass wraps the application's OnIdle for the call and puts the old
 * handler back.
 */
#include "Pump.h"

#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/Timer.h"

namespace testsupport {

bool WaitUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    ui::TApplication::Instance().ProcessMessages();
    if (pred()) return true;
    DWORD elapsed = GetTickCount() - start;
    // pred is asked once more at the deadline, so a condition met during the last wait still
    // counts.
    if (elapsed >= timeoutMs) return pred();
    // Sleeps at most 10 ms or the time left, waking early when any message arrives.
    DWORD wait = timeoutMs - elapsed < 10 ? timeoutMs - elapsed : 10;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

void DispatchWaiting() {
  ui::TApplication::Instance().ProcessMessages();
}

bool PumpPastTimer(DWORD ms) {
  bool fired = false;
  ui::TTimer timer;
  timer.SetInterval(ms);
  timer.OnTimer = [&](ui::TTimer& t) {
    fired = true;
    t.SetEnabled(false);
  };
  timer.SetEnabled(true);
  // The timer gets 10 s beyond its own interval before the wait counts as failed.
  if (WaitUntil([&] { return fired; }, ms + 10000)) return true;
  ADD_FAILURE() << "waited for a timer of " << ms << " ms to fire";
  return false;
}

bool LoopUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  // With no window and id 0 the system picks the id, which KillTimer needs below.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
  bool met = condition();
  while (!met && GetTickCount() - start < timeoutMs) {
    ui::TApplication::Instance().HandleMessage();
    met = condition();
  }
  KillTimer(nullptr, timer);
  return met;
}

bool LoopUntilIdlePass(const std::function<bool()>& condition, DWORD timeoutMs) {
  ui::TApplication& app = ui::TApplication::Instance();
  const auto onIdle = app.OnIdle;
  bool idle = false;
  // The handler set before the call still runs first, then the idle pass is noted.
  app.OnIdle = [&](ui::TApplication& sender, bool& done) {
    if (onIdle) onIdle(sender, done);
    idle = true;
  };
  const bool met = LoopUntil([&] { return idle && (!condition || condition()); }, timeoutMs);
  // The earlier handler is put back whether or not the condition was met.
  app.OnIdle = onIdle;
  return met;
}

}  // namespace testsupport
