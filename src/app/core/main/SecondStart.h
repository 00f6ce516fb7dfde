#pragma once
// The road of a start that finds the program's mutex taken. The program holds its mutex from its
// first instruction and makes its main window only later, and it lets go of the window before
// its process ends: a second start can come between. It waits for the running program's window
// and hands over as soon as there is one; if the program ends first (its mutex comes free) this
// start carries on as the program with its own parameters; otherwise it fails, and says so in
// its exit code, rather than drop its parameters and end as if they had arrived.
#include <cstdint>
#include <functional>

namespace qx {

// What the running program's main window answered a hand-over.
enum class THandOverAnswer : uint8_t {
  kTaken,     // it has the parameters (or, with none, it was only brought forward)
  kRefused,   // it is ending (or asks the user whether to end) and took nothing
  kGone,      // the window went before it answered: the program is ending
  kNoAnswer,  // the send failed with the window still there (the system refuses a send to a
              // program running with higher rights than this start's): nothing was heard of it
};

enum class TSecondStartEnd : uint8_t {
  kHandedOver,
  kRunAsProgram,  // this start holds the mutex now and runs as the program
  kFailed,
};

// A start that gives up ends with this exit code; a hand-over that arrived ends with 0.
inline constexpr int kSecondStartFailedExitCode = 1;
// How often a waiting start looks for the window again.
inline constexpr uint32_t kSecondStartPollMs = 50;

// What a second start can do and see of the running program.
struct TSecondStartWorld {
  // The running program's main window is there.
  std::function<bool()> FindWindow;
  // Brings the window found last to the foreground, hands this start's parameters to it and
  // waits for its answer as long as the window is there: a program busy with a long load, or
  // stopped a while, answers when it can, and gets them once. A send the system refuses ends
  // at once, with no answer.
  std::function<THandOverAnswer()> HandOver;
  // Waits at most waitMs for the program's mutex; true once this start holds it (the program
  // released it or ended without).
  std::function<bool(uint32_t waitMs)> TakeMutex;
  // A clock in milliseconds.
  std::function<uint64_t()> Now;
};

// Waits for a window that takes the parameters or for the mutex, looking every pollMs, and gives
// up after limitMs in which nothing answered at all. Every answer starts the limit again: a
// program that refuses is alive and ending (the user may take a while over its question), so
// the start waits, with no limit, until the program takes the parameters or ends; a program seen
// ending gets the whole limit from then to let go of the mutex. A send that got no answer says
// nothing of the program: the start sends again after the pause, within the limit that runs.
TSecondStartEnd RunSecondStart(const TSecondStartWorld& world, uint32_t limitMs,
                               uint32_t pollMs = kSecondStartPollMs);

}  // namespace qx
