/*
 * Keeps a process-wide map from timer id to TTimer. Restart registers a fresh id with SetTimer on
 * the application's utility window, and Fire looks that id up. A timer that is stopped or
 * restarted therefore leaves no entry under its old id.
 */
#include "ui/Timer.h"

#include <map>

#include "rtl/SysUtils.h"
#include "ui/Application.h"

namespace ui {

namespace {

std::map<UINT_PTR, TTimer*>& Timers() {
  static std::map<UINT_PTR, TTimer*> timers;
  return timers;
}

UINT_PTR NextId() {
  static UINT_PTR next = 1;
  return next++;
}

}  // namespace

TTimer::~TTimer() {
  Stop();
}

void TTimer::SetInterval(uint32_t ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  Restart();
}

void TTimer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Restart();
}

void TTimer::Stop() {
  if (id_ == 0) return;
  KillTimer(TApplication::Instance().UtilityWindow(), id_);
  Timers().erase(id_);
  id_ = 0;
}

void TTimer::Restart() {
  Stop();
  if (!enabled_ || interval_ == 0) return;
  // Each start takes a new id, never reused, so a WM_TIMER already queued under the previous id
  // finds no entry in Fire.
  const UINT_PTR id = NextId();
  if (SetTimer(TApplication::Instance().UtilityWindow(), id, interval_, nullptr) == 0)
    throw qx::Exception("タイマーが足りません。");
  id_ = id;
  Timers()[id_] = this;
}

void TTimer::Fire(UINT_PTR id) {
  auto it = Timers().find(id);
  if (it == Timers().end()) return;
  TTimer& timer = *it->second;
  if (timer.OnTimer) timer.OnTimer(timer);
}

}  // namespace ui
