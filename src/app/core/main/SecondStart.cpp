#include "app/core/main/SecondStart.h"

namespace qx {

TSecondStartEnd RunSecondStart(const TSecondStartWorld& world, uint32_t limitMs, uint32_t pollMs) {
  uint64_t deadline = world.Now() + limitMs;
  for (;;) {
    if (world.FindWindow()) {
      const THandOverAnswer answer = world.HandOver();
      if (answer == THandOverAnswer::kTaken) return TSecondStartEnd::kHandedOver;
      if (answer != THandOverAnswer::kNoAnswer) deadline = world.Now() + limitMs;
    }
    // The wait for the mutex is the pause between two looks.
    if (world.TakeMutex(pollMs)) return TSecondStartEnd::kRunAsProgram;
    if (world.Now() >= deadline) return TSecondStartEnd::kFailed;
  }
}

}  // namespace qx
