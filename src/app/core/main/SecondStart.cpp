#include "app/core/main/SecondStart.h"

namespace qx {

TSecondStartEnd RunSecondStart(const TSecondStartWorld& world, uint32_t limitMs, uint32_t pollMs) {
  uint64_t deadline = world.Now() + limitMs;
  for (;;) {
    if (world.FindWindow()) {
      switch (world.HandOver()) {
        case THandOverAnswer::kTaken:
          return TSecondStartEnd::kHandedOver;
        case THandOverAnswer::kNoAnswer:
          return TSecondStartEnd::kFailed;
        case THandOverAnswer::kGone:
          deadline = world.Now() + limitMs;
          break;
        case THandOverAnswer::kRefused:
          break;
      }
    }
    // The wait for the mutex is the pause between two looks.
    if (world.TakeMutex(pollMs)) return TSecondStartEnd::kRunAsProgram;
    if (world.Now() >= deadline) return TSecondStartEnd::kFailed;
  }
}

}  // namespace qx
