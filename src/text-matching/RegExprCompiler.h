// Turns pattern text into a Program; errors go through TRegExpr::Error with the parse position.
#pragma once

#include <cstdint>

#include "text-matching/RegExpr.h"
#include "text-matching/RegExprProgram.h"

namespace qx {

namespace regexpr_internal {

class Compiler {
 public:
  Compiler(TRegExpr& owner, Program& program, const char16_t* begin, const char16_t* end)
      : re_(owner), p_(program), pos_(begin), end_(end) {}
  void Compile();

 private:
  // Bit flags that the Parse methods pass back through their int& parameters; each value is its
  // own power of two, so they can be combined with bitwise OR in one int.
  enum Flags { kWidth = 1, kSimple = 2, kStarStart = 4, kConsumes = 8 };

  // Yields 0 once pos_ reaches end_, so a literal NUL inside the pattern reads the same as the
  // end; only pos_ < end_ tells the two apart.
  char16_t Cur() const { return pos_ < end_ ? *pos_ : char16_t(0); }
  // Marked [[noreturn]], so callers need no code path after a call to it.
  [[noreturn]] void Fail(int32_t code);
  int32_t Emit(uint8_t op);
  int32_t Insert(uint8_t op, int32_t at);
  int32_t Next(int32_t node) const;
  void Tail(int32_t chain, int32_t target);
  void OpTail(int32_t node, int32_t target);
  int32_t EmitLiteral(const char16_t* chars, int32_t count);

  int32_t ParseReg(bool paren, int& flags);
  int32_t ParseBranch(int& flags);
  int32_t ParsePiece(int& flags);
  int32_t ParseAtom(int& flags);
  int32_t ParseLiteralRun(int& flags);
  int32_t ParseClass();
  char16_t DecodeEscape();  // at the character after '\'
  void Loop(int32_t atom, int32_t min, int32_t max, bool lazy);
  void CheckLinks();
  int32_t PastIdle(int32_t target) const;
  void ThreadLinks();
  void FuseGroups();
  void NoteLookaheads();
  void Specialize();
  void DeriveHints(int topFlags);
  bool StartSet(int32_t node, int& budget);
  void AddStart(const CharSet& set, bool negated);

  // Both are held by reference, so the owner and the program must outlive the Compiler.
  TRegExpr& re_;
  Program& p_;
  // Read cursor into [begin, end), moved forward as parsing goes.
  const char16_t* pos_;
  const char16_t* end_;
  // Starts at 1, not 0.
  int32_t groupCount_ = 1;
  uint32_t mods_ = 0;
};

}  // namespace regexpr_internal

}  // namespace qx
