#include "Pump.h"

#include "ui/Application.h"

namespace testsupport {

bool WaitUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    ui::TApplication::Instance().ProcessMessages();
    if (pred()) return true;
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return pred();
    DWORD wait = timeoutMs - elapsed < 10 ? timeoutMs - elapsed : 10;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  WaitUntil([] { return false; }, ms);
}

}  // namespace testsupport
