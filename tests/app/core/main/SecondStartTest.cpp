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
// answers a hand-over in a time of its own (it may be busy loading, or stopped), it refuses
// hand-overs until a moment (it is ending, or asks the user whether to end), its window goes
// while a hand-over after a moment waits for its answer, and its mutex comes free at a moment.
// The system may refuse every send to it at once (it runs with higher rights than the start).
// Only waits and hand-overs move the clock.
struct FakeProgram {
  uint64_t windowFrom = kNever, windowUntil = kNever;
  bool sendsRefused = false;
  uint64_t answerMs = kSend;
  uint64_t refusesUntil = 0;
  uint64_t mutexFreeAt = kNever;
  uint64_t goneAt = kNever;

  uint64_t now = 0;
  int handOvers = 0;

  TSecondStartWorld World() {
    return {
        [this] { return windowFrom <= now && now < windowUntil; },
        [this] {
          ++handOvers;
          if (sendsRefused) return THandOverAnswer::kNoAnswer;
          // The send waits while the window is there.
          const uint64_t answered = answerMs == kNever ? kNever : now + answerMs,
                         gone = std::min(goneAt, windowUntil);
          if (gone <= answered) {
            now = std::max(now, gone);
            windowUntil = std::min(windowUntil, now);
            return THandOverAnswer::kGone;
          }
          now = answered;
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
  FakeProgram there, late, endsWithoutWindow, neverWindow, answersLate, answersAfterAnHour,
      goesUnanswered, refusesThenTakes, asksLongThenTakes, asksLongThenEnds, refusesThenNeverEnds,
      goneThenEnds, goneNeverEnds, sendsRefused, sendsRefusedThenEnds;
  there.windowFrom = 0;
  late.windowFrom = 2000;
  endsWithoutWindow.mutexFreeAt = 3000;
  // Busy with a long load, or stopped a while: the send waits for it.
  answersLate.windowFrom = 0;
  answersLate.answerMs = 12000;
  answersAfterAnHour.windowFrom = 0;
  answersAfterAnHour.answerMs = 3600000;
  // Its window goes while the send waits, and the process ends a moment later.
  goesUnanswered.windowFrom = 0;
  goesUnanswered.answerMs = kNever;
  goesUnanswered.windowUntil = 15000;
  goesUnanswered.mutexFreeAt = 15400;
  // The program asks whether to end without saving; the user says no after 3 s.
  refusesThenTakes.windowFrom = 0;
  refusesThenTakes.refusesUntil = 3000;
  // The user takes 30 s over the question: no, or yes (the window goes, the process ends a
  // moment later).
  asksLongThenTakes.windowFrom = 0;
  asksLongThenTakes.refusesUntil = 30000;
  asksLongThenEnds.windowFrom = 0;
  asksLongThenEnds.windowUntil = 30000;
  asksLongThenEnds.refusesUntil = kNever;
  asksLongThenEnds.mutexFreeAt = 30400;
  // Its window goes after the refusals, and the mutex stays held.
  refusesThenNeverEnds = asksLongThenEnds;
  refusesThenNeverEnds.mutexFreeAt = kNever;
  // Seen going at the end of the limit: the program gets the whole limit again to end.
  goneThenEnds.windowFrom = 0;
  goneThenEnds.refusesUntil = kNever;
  goneThenEnds.goneAt = kLimit - kPoll;
  goneThenEnds.mutexFreeAt = 19000;
  goneNeverEnds = goneThenEnds;
  goneNeverEnds.mutexFreeAt = kNever;
  // The system refuses every send to the window, which stays: nothing is heard of the program,
  // which may run for hours yet; or ends within the limit.
  sendsRefused.windowFrom = 0;
  sendsRefused.sendsRefused = true;
  sendsRefused.mutexFreeAt = 3600000;
  sendsRefusedThenEnds = sendsRefused;
  sendsRefusedThenEnds.mutexFreeAt = 4000;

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
      {"answers after 12 s: sent once", answersLate, TSecondStartEnd::kHandedOver, 12000, 12000, 1},
      {"answers after an hour", answersAfterAnHour, TSecondStartEnd::kHandedOver, 3600000, 3600000,
       1},
      {"window goes unanswered, ends", goesUnanswered, TSecondStartEnd::kRunAsProgram, 15400, 15400,
       1},
      {"refuses, then takes", refusesThenTakes, TSecondStartEnd::kHandedOver, 3000,
       3000 + kPoll + 2 * kSend, kSeveral},
      {"refuses 30 s, then takes", asksLongThenTakes, TSecondStartEnd::kHandedOver, 30000,
       30000 + kPoll + 2 * kSend, kSeveral},
      {"refuses 30 s, then ends", asksLongThenEnds, TSecondStartEnd::kRunAsProgram, 30400, 30400,
       kSeveral},
      {"refuses 30 s, window goes, mutex held", refusesThenNeverEnds, TSecondStartEnd::kFailed,
       30000 + kLimit - kPoll - kSend, 30000 + kLimit + kPoll, kSeveral},
      {"gone at the limit, ends later", goneThenEnds, TSecondStartEnd::kRunAsProgram, 19000, 19000,
       kSeveral},
      {"gone at the limit, never ends", goneNeverEnds, TSecondStartEnd::kFailed,
       kLimit - kPoll + kLimit, kLimit + kLimit + kPoll + kSend, kSeveral},
      {"sends refused, window stays", sendsRefused, TSecondStartEnd::kFailed, kLimit,
       kLimit + kPoll, kSeveral},
      {"sends refused, ends after 4 s", sendsRefusedThenEnds, TSecondStartEnd::kRunAsProgram, 4000,
       4000, kSeveral},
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
