// Runs a Program at one input position. Backtracking state lives on a heap stack of choice
// points and undo records, so neither long inputs nor deep nesting can exhaust the C++ stack,
// and every change of slots and loop state made by a failed attempt is undone exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "text-matching/RegExpr.h"
#include "text-matching/RegExprProgram.h"

namespace qx {

namespace regexpr_internal {

class Matcher {
 public:
  static constexpr int kMaxLoops = 10;

  explicit Matcher(TRegExpr& owner) : re_(owner) {}

  // Prepares a search over in[0, end) that may spend `budget` steps in all.
  void Start(const Program* program, const char16_t* in, int32_t end, int32_t* startp,
             int32_t* endp, int64_t budget);
  // One attempt at `pos`; on success the match ends at MatchEnd().
  bool Try(int32_t pos);
  int32_t MatchEnd() const { return matchEnd_; }
  // What the search has left of its budget; below 0 once it ran out.
  int64_t BudgetLeft() const { return budget_; }

 private:
  enum Kind : uint8_t {
    kBranch,     // n: branch node to try next, a: position
    kGreedy,     // n: repeat node, a: start, b: count now in use
    kLazy,       // n: repeat node, a: start, b: count now in use
    kLoopExit,   // n: loop node, a: position; try leaving the loop
    kLoopBody,   // n: loop node, a: position; try one more iteration
    kUndoStart,  // n: slot, a: old start
    kUndoEnd,    // n: slot, a: old end
    kUndoLevel,  // a: old loop level
    kUndoLoop,   // n: level, a: old counter, b: old iteration start
  };
  struct Frame {
    Kind kind;
    int32_t n;
    int32_t a;
    int32_t b;
  };

  void Push(Kind kind, int32_t n, int32_t a, int32_t b = 0);
  // Undo records matter only while some choice point could still resume below them.
  void PushUndo(Kind kind, int32_t n, int32_t a, int32_t b = 0) {
    if (choices_ > 0) Push(kind, n, a, b);
  }
  void PushChoice(Kind kind, int32_t n, int32_t a, int32_t b = 0) {
    Push(kind, n, a, b);
    ++choices_;
  }
  int32_t Count(const Node& operand, int32_t pos, int32_t max);
  bool OneMatches(const Node& operand, int32_t pos) const;
  // Length of one repetition of a repeat's operand: 1, or the referenced group's length.
  int32_t Step(const Node& operand, bool& usable) const;
  bool IsWord(int32_t pos) const { return p_->word.Has(in_[pos]); }
  bool IsSeparator(int32_t pos) const { return p_->separators.Has(in_[pos]); }
  bool LookaheadOk(const Node& repeat, int32_t pos) const;

  TRegExpr& re_;
  const Program* p_ = nullptr;
  const char16_t* in_ = nullptr;
  int32_t end_ = 0;
  int32_t* startp_ = nullptr;
  int32_t* endp_ = nullptr;
  int64_t budget_ = 0;
  int32_t matchEnd_ = 0;
  int32_t level_ = 0;
  int32_t choices_ = 0;  // choice frames on the stack
  int32_t counter_[kMaxLoops + 1] = {};
  int32_t iterStart_[kMaxLoops + 1] = {};
  std::vector<Frame> stack_;
};

}  // namespace regexpr_internal

}  // namespace qx
