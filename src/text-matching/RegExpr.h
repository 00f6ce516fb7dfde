// Regular-expression engine over UTF-16 text. Callers hold code-page-932 text, convert it before
// the call and cut results out of their own bytes with Cp932ToUtf16WithMap (Cp932.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Classes.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace regexpr_internal {
struct Program;
class Matcher;
class Compiler;
}  // namespace regexpr_internal

// Raised for every engine error: codes below 1000 are pattern errors (message ends in
// " (pos n)"), 1000 and above execution errors.
class ERegExpr : public Exception {
 public:
  ERegExpr(std::string message, int32_t errorCode, int32_t compilerErrorPos)
      : Exception(std::move(message)), ErrorCode(errorCode), CompilerErrorPos(compilerErrorPos) {}

  int32_t ErrorCode;
  int32_t CompilerErrorPos;
};

// Module defaults, read by every new TRegExpr.
extern bool RegExprModifierI;
extern bool RegExprModifierR;
extern bool RegExprModifierS;
extern bool RegExprModifierG;
extern bool RegExprModifierM;
extern std::u16string RegExprSpaceChars;
extern std::u16string RegExprWordChars;
extern std::u16string RegExprLineSeparators;
extern std::u16string RegExprLinePairedSeparator;

// Execution codes beyond the classic set: a search that would run away or exhaust memory stops
// with one of these instead of freezing or crashing the program.
constexpr int32_t reeBacktrackBudget = 1016;
constexpr int32_t reeBacktrackStack = 1017;
// Pattern code for a pattern too large to compile.
constexpr int32_t reeTooBig = 129;

class TRegExpr {
 public:
  static constexpr int NSUBEXP = 15;  // slot 0 is the whole match, 1..14 the groups

  TRegExpr();
  virtual ~TRegExpr();
  TRegExpr(const TRegExpr&) = delete;
  TRegExpr& operator=(const TRegExpr&) = delete;

  const std::u16string& Expression() const { return expression_; }
  void SetExpression(std::u16string_view expression);

  // Modifier index 1..6: i r s g m x.
  bool GetModifier(int index) const;
  void SetModifier(int index, bool on);
  uint32_t Modifiers() const { return modifiers_; }
  bool ModifierI() const { return GetModifier(1); }
  bool ModifierR() const { return GetModifier(2); }
  bool ModifierS() const { return GetModifier(3); }
  bool ModifierG() const { return GetModifier(4); }
  bool ModifierM() const { return GetModifier(5); }
  bool ModifierX() const { return GetModifier(6); }
  void SetModifierI(bool on) { SetModifier(1, on); }
  void SetModifierR(bool on) { SetModifier(2, on); }
  void SetModifierS(bool on) { SetModifier(3, on); }
  void SetModifierG(bool on) { SetModifier(4, on); }
  void SetModifierM(bool on) { SetModifier(5, on); }
  void SetModifierX(bool on) { SetModifier(6, on); }
  // Reads "ismx-..." style modifier text into `modifiers`; False at the first unknown character.
  static bool ParseModifiers(std::u16string_view text, uint32_t& modifiers);

  const std::u16string& SpaceChars() const { return spaceChars_; }
  void SetSpaceChars(std::u16string_view chars);
  const std::u16string& WordChars() const { return wordChars_; }
  void SetWordChars(std::u16string_view chars);
  const std::u16string& LineSeparators() const { return lineSeparators_; }
  void SetLineSeparators(std::u16string_view chars);
  std::u16string LinePairedSeparator() const;
  void SetLinePairedSeparator(std::u16string_view pair);

  const std::u16string& InputString() const;
  void SetInputString(std::u16string_view input);

  bool Exec(std::u16string_view input);
  bool Exec();
  bool ExecNext();
  bool ExecFrom(int32_t offset);

  std::u16string GetMatch(int slot) const;
  int32_t GetMatchPos(int slot) const;
  int32_t GetMatchLen(int slot) const;

  std::u16string ExpandTemplate(std::u16string_view tmpl);
  // Appends the text between matches to `pieces` (which is not cleared), as CP932 text.
  void Split(std::u16string_view input, TStringList& pieces);
  // The same pieces as UTF-16, for callers that cut their own bytes by position.
  void Split(std::u16string_view input, std::vector<std::u16string>& pieces);
  void Replace(std::u16string_view input, std::u16string_view replacement, std::u16string& result,
               bool useTemplate);

  // Backtracking steps one search may take besides a share per input character; past them it
  // raises reeBacktrackBudget. The default is far beyond any sane pattern.
  int64_t StepBudget() const { return stepBudget_; }
  void SetStepBudget(int64_t steps) { stepBudget_ = steps; }
  // The steps the last search spent, its share per character included (past the whole budget
  // when it ran out); 0 when it tried nothing.
  int64_t StepsSpent() const;

  bool IsProgramOk();
  bool CompileProgram();
  int32_t CompilerErrorPos() const;
  int32_t LastError() const { return lastError_; }

  // Records the code and raises ERegExpr; a descendant may report errors differently, but the
  // engine never goes on after an error (Raise throws should Error return).
  virtual void Error(int32_t code);
  virtual std::string ErrorText(int32_t code) const;
  [[noreturn]] void Raise(int32_t code);

 private:
  friend class regexpr_internal::Compiler;
  void DropProgram();
  void ClearMatches();
  void StoreInput(std::u16string_view input);

  std::u16string expression_;
  bool hasExpression_ = false;
  bool compiled_ = false;
  std::shared_ptr<const regexpr_internal::Program> program_;  // shared through the compile cache
  std::unique_ptr<regexpr_internal::Matcher> matcher_;
  uint32_t modifiers_ = 0;
  uint32_t programModifiers_ = 0;
  std::u16string spaceChars_;
  std::u16string wordChars_;
  std::u16string lineSeparators_;
  bool pairedSet_ = false;
  char16_t pairedHead_ = u'\r';
  char16_t pairedTail_ = u'\n';
  const char16_t* compileStart_ = nullptr;  // set while compiling, for the error position
  const char16_t* compilePos_ = nullptr;

  std::u16string input_;
  bool hasInput_ = false;
  int32_t inputEnd_ = 0;  // index of the first NUL, or the length
  // One bit per unit of the input that can start a match of program_, set while the input was
  // copied; valid while marked_.
  std::vector<uint64_t> marks_;
  bool marked_ = false;
  int32_t aheadFrom_ = INT32_MAX;  // the first mark at or after aheadFrom_ is ahead_ (-1: none)
  int32_t ahead_ = -1;
  int32_t startp_[NSUBEXP];
  int32_t endp_[NSUBEXP];
  int32_t lastError_ = 0;
  int64_t stepBudget_;
  int64_t budgetGiven_ = 0;  // to the last search that tried a place
};

bool RegExprMatches(std::u16string_view expression, std::u16string_view input);
void SplitByRegExpr(std::u16string_view expression, std::u16string_view input, TStringList& pieces);
void SplitByRegExpr(std::u16string_view expression, std::u16string_view input,
                    std::vector<std::u16string>& pieces);
void ReplaceByRegExpr(std::u16string_view expression, std::u16string_view input,
                      std::u16string_view replacement, std::u16string& result, bool useTemplate);
std::u16string EscapeRegExprMetaChars(std::u16string_view text);

}  // namespace qx
