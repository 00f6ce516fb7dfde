#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/core/main/SecondStart.h"

using namespace qx;

namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
constexpr uint32_t kLimit = 10000, kPoll = 50;
// A hand-over takes this long to be answered.
constexpr uint64_t kSend = 10;
constexpr int kSeveral = -1;

// A running program on a clock of its own: its window is there from one moment to another, it
// refuses hand-overs until a moment (it is ending, or asks the user whether to end), its window
// goes while a hand-over after a moment waits for its answer, and its mutex comes free at a
// moment. Only waits and hand-overs move the clock.
struct FakeProgram {
  uint64_t windowFrom = kNever, windowUntil = kNever;
  uint64_t refusesUntil = 0;
  bool answers = true;
  uint64_t mutexFreeAt = kNever;
  uint64_t goneAt = kNever;

  uint64_t now = 0;
  int handOvers = 0;

  TSecondStartWorld World() {
    return {
        [this] { return windowFrom <= now && now < windowUntil; },
        [this] {
          ++handOvers;
          if (!answers) {
            now += kLimit;
            return THandOverAnswer::kNoAnswer;
          }
          now += kSend;
          if (now >= goneAt || now >= windowUntil) {
            windowUntil = std::min(windowUntil, now);
            return THandOverAnswer::kGone;
          }
          return now < refusesUntil ? THandOverAnswer::kRefused : THandOverAnswer::kTaken;
        },
        [this](uint32_t waitMs) {
          if (mutexFreeAt <= now + waitMs) {
            now = std::max(now, mutexFreeAt);
            return true;
          }
          now += waitMs;
          return false;
        },
        [this] { return now; },
    };
  }
};

}  // namespace

TEST(SecondStart, HandsOverOnceTheWindowIsThereAndRunsAsTheProgramOnceTheMutexIsFree) {
  FakeProgram there, late, endsWithoutWindow, neverWindow, neverAnswers, refusesThenTakes,
      refusesThenEnds, refusesAlways, goneThenEnds, goneNeverEnds;
  there.windowFrom = 0;
  late.windowFrom = 2000;
  endsWithoutWindow.mutexFreeAt = 3000;
  neverAnswers.windowFrom = 0;
  neverAnswers.answers = false;
  // The program asks whether to end without saving; the user says no after 3 s.
  refusesThenTakes.windowFrom = 0;
  refusesThenTakes.refusesUntil = 3000;
  // The user says yes after 3 s: the window goes, the process ends a moment later.
  refusesThenEnds.windowFrom = 0;
  refusesThenEnds.windowUntil = 3000;
  refusesThenEnds.refusesUntil = kNever;
  refusesThenEnds.mutexFreeAt = 3400;
  refusesAlways.windowFrom = 0;
  refusesAlways.refusesUntil = kNever;
  // Seen going at the end of the limit: the program gets the whole limit again to end.
  goneThenEnds.windowFrom = 0;
  goneThenEnds.refusesUntil = kNever;
  goneThenEnds.goneAt = kLimit - kPoll;
  goneThenEnds.mutexFreeAt = 19000;
  goneNeverEnds = goneThenEnds;
  goneNeverEnds.mutexFreeAt = kNever;

  const struct Case {
    const char* what;
    FakeProgram& program;
    TSecondStartEnd end;
    uint64_t earliest, latest;  // when it ends
    int handOvers;
  } cases[] = {
      {"window there", there, TSecondStartEnd::kHandedOver, 0, kSend, 1},
      {"window 2 s late", late, TSecondStartEnd::kHandedOver, 2000, 2000 + kPoll + kSend, 1},
      {"no window, ends after 3 s", endsWithoutWindow, TSecondStartEnd::kRunAsProgram, 3000, 3000,
       0},
      {"no window, mutex held", neverWindow, TSecondStartEnd::kFailed, kLimit, kLimit + kPoll, 0},
      {"never answers: sent once", neverAnswers, TSecondStartEnd::kFailed, kLimit, kLimit, 1},
      {"refuses, then takes", refusesThenTakes, TSecondStartEnd::kHandedOver, 3000,
       3000 + kPoll + 2 * kSend, kSeveral},
      {"refuses, then ends", refusesThenEnds, TSecondStartEnd::kRunAsProgram, 3400, 3400, kSeveral},
      {"refuses until the limit", refusesAlways, TSecondStartEnd::kFailed, kLimit,
       kLimit + kPoll + kSend, kSeveral},
      {"gone at the limit, ends later", goneThenEnds, TSecondStartEnd::kRunAsProgram, 19000, 19000,
       kSeveral},
      {"gone at the limit, never ends", goneNeverEnds, TSecondStartEnd::kFailed,
       kLimit - kPoll + kLimit, kLimit + kLimit + kPoll + kSend, kSeveral},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunSecondStart(c.program.World(), kLimit, kPoll), c.end);
    EXPECT_GE(c.program.now, c.earliest);
    EXPECT_LE(c.program.now, c.latest);
    if (c.handOvers == kSeveral)
      EXPECT_GT(c.program.handOvers, 1);
    else
      EXPECT_EQ(c.program.handOvers, c.handOvers);
  }
}
