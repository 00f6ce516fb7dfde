#pragma once
// A timer of the GUI thread: OnTimer runs from the message loop every Interval milliseconds
// while the timer is enabled, inside the exception boundary (a handler that throws is
// reported and the timer goes on). The timers share one hidden window of the application;
// a timer that ends or is disabled never fires again, not even from a message already queued.
#include <windows.h>

#include <cstdint>
#include <functional>

namespace ui {

class TTimer {
 public:
  TTimer() = default;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  ~TTimer();

  uint32_t Interval() const { return interval_; }
  // Restarts the count when the timer runs; 0 stops it.
  void SetInterval(uint32_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  std::function<void(TTimer& sender)> OnTimer;

  // WM_TIMER of the application's hidden window.
  static void Fire(UINT_PTR id);

 private:
  void Restart();
  void Stop();

  uint32_t interval_ = 1000;
  bool enabled_ = false;
  UINT_PTR id_ = 0;
};

}  // namespace ui
