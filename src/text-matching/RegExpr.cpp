/*
 * Implements TRegExpr: an expression, modifier bits and character sets, compiled into an immutable
 * Program that is shared through a small most-recently-used cache keyed on everything that shapes
 * it. Stored input is copied in one pass that also finds the first NUL and, when a program is
 * already at hand, marks where a match can start. ExecFrom then picks the cheapest way to reach
 * candidate starts and lets the Matcher try each one within a step budget. Split, Replace and the
 * template expansion are loops over Exec and ExecNext with 1-based positions. Errors go through
 * Error and reach callers as ERegExpr.
 */
#include "text-matching/RegExpr.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>

#include "rtl/Cp932.h"
#include "text-matching/RegExprCompiler.h"
#include "text-matching/RegExprMatcher.h"
#include "text-matching/RegExprScan.h"

namespace qx {

using regexpr_internal::Compiler;
using regexpr_internal::ContainsText;
using regexpr_internal::CopyFindNul;
using regexpr_internal::CopyFindNulMark;
using regexpr_internal::FindAnyOf;
using regexpr_internal::FindLetter;
using regexpr_internal::FindUnit;
using regexpr_internal::Matcher;
using regexpr_internal::NextMark;
using regexpr_internal::Program;
using regexpr_internal::StartProbe;

// These are the defaults each TRegExpr constructor reads, so changing them affects only engines
// built afterwards; modifiers 1 to 5 follow the order of these flags.
bool RegExprModifierI = false;
bool RegExprModifierR = true;
bool RegExprModifierS = true;
bool RegExprModifierG = true;
bool RegExprModifierM = false;
std::u16string RegExprSpaceChars = u" \t\n\r\f";
std::u16string RegExprWordChars =
    u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
// The parentheses and NUL end a line too: stored memo files and callers rely on this set.
std::u16string RegExprLineSeparators = std::u16string(u"\r\n\v\f()") + char16_t(0);
std::u16string RegExprLinePairedSeparator = u"\r\n";

namespace {
// Modifier indices run from 1 to 6, mapped to bits 0 to 5 in the letter order i, r, s, g, m, x;
// the constructor sets only 1 to 5.
constexpr uint32_t kModifierBits = 6;
// Work allowed for one search: far beyond any sane pattern, yet a run-away backtracking search
// stops within a fraction of a second.
constexpr int64_t kBudgetBase = 20'000'000;
// Each character from the start offset to the input end adds this much: with the default base, a
// search over 10,000 characters gets 20,000,000 + 200 * 10,000 = 22,000,000 steps.
constexpr int64_t kBudgetPerChar = 200;

// Programs are immutable once compiled, and the memo filter compiles the same phrase for every
// memo: recently compiled programs are shared by everything that shapes them.
struct CacheKey {
  // The key holds everything CompileProgram puts into a program, plus the modifiers, so two
  // engines share a program only when they would compile the same one.
  std::u16string expression, space, word, separators;
  uint32_t modifiers;
  bool paired;
  char16_t head, tail;
  bool operator==(const CacheKey&) const = default;
};

class ProgramCache {
 public:
  // Linear search over at most 32 entries. A hit is spliced to the front, so the back is always
  // the least recently used. A shared pointer keeps an evicted program alive while any engine
  // still holds it.
  std::shared_ptr<const Program> Find(const CacheKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().second;
      }
    }
    return nullptr;
  }
  // The newest entry goes to the front; once the list is over capacity, the back entry is dropped.
  void Add(CacheKey key, std::shared_ptr<const Program> program) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.emplace_front(std::move(key), std::move(program));
    if (entries_.size() > kCapacity) entries_.pop_back();
  }

 private:
  static constexpr size_t kCapacity = 32;
  std::mutex mutex_;
  std::list<std::pair<CacheKey, std::shared_ptr<const Program>>> entries_;
};

// The function-local static is built on first use; its initialization is thread-safe under the
// language rules, and the mutex guards every use after that.
ProgramCache& Cache() {
  static ProgramCache cache;
  return cache;
}

}  // namespace

// Starts from the global defaults; SetLinePairedSeparator raises 128 if the global pair is neither
// empty nor two different characters.
TRegExpr::TRegExpr()
    : spaceChars_(RegExprSpaceChars),
      wordChars_(RegExprWordChars),
      lineSeparators_(RegExprLineSeparators),
      stepBudget_(kBudgetBase) {
  SetModifier(1, RegExprModifierI);
  SetModifier(2, RegExprModifierR);
  SetModifier(3, RegExprModifierS);
  SetModifier(4, RegExprModifierG);
  SetModifier(5, RegExprModifierM);
  SetLinePairedSeparator(RegExprLinePairedSeparator);
  ClearMatches();
}

TRegExpr::~TRegExpr() = default;

// -1 marks a slot with no match; every GetMatch accessor tests for it.
void TRegExpr::ClearMatches() {
  std::fill(std::begin(startp_), std::end(startp_), -1);
  std::fill(std::begin(endp_), std::end(endp_), -1);
}

// Every setter that shapes the program calls this, so the next IsProgramOk finds the program in
// the cache or compiles it again.
void TRegExpr::DropProgram() {
  program_.reset();
  compiled_ = false;
  marked_ = false;  // the marks belong to the program's start characters
}

// Setting the same expression while compiled keeps the program. An empty expression leaves
// hasExpression_ false, so executing raises 1003 and compiling raises 100.
void TRegExpr::SetExpression(std::u16string_view expression) {
  if (compiled_ && hasExpression_ && expression == expression_) return;
  DropProgram();
  expression_.assign(expression);
  hasExpression_ = !expression.empty();
}

// GetModifier(2) tests bit 1 (r). An index out of range reads as false, while SetModifier raises
// for it.
bool TRegExpr::GetModifier(int index) const {
  if (index < 1 || index > static_cast<int>(kModifierBits)) return false;
  return modifiers_ & (1u << (index - 1));
}

// The program is not dropped here. IsProgramOk compares modifiers_ with the modifiers the program
// was compiled under and recompiles when they differ.
void TRegExpr::SetModifier(int index, bool on) {
  if (index < 1 || index > static_cast<int>(kModifierBits)) Raise(1013);
  const uint32_t bit = 1u << (index - 1);
  modifiers_ = on ? (modifiers_ | bit) : (modifiers_ & ~bit);
}

// Letters count in either case, and a '-' turns off every letter after it, so "i-s" sets i and
// clears s. Any other character returns false, with the letters before it already applied to
// modifiers.
bool TRegExpr::ParseModifiers(std::u16string_view text, uint32_t& modifiers) {
  static constexpr std::u16string_view kLetters[] = {u"iI", u"rR", u"sS", u"gG", u"mM", u"xX"};
  bool on = true;
  for (char16_t c : text) {
    if (c == u'-') {
      on = false;
      continue;
    }
    int found = -1;
    for (int i = 0; i < 6; ++i)
      if (kLetters[i].find(c) != std::u16string_view::npos) found = i;
    if (found < 0) return false;
    if (on)
      modifiers |= 1u << found;
    else
      modifiers &= ~(1u << found);
  }
  return true;
}

// The sets are compiled into the program, so changing one drops it; the same holds for the two
// setters below.
void TRegExpr::SetSpaceChars(std::u16string_view chars) {
  spaceChars_.assign(chars);
  DropProgram();
}

void TRegExpr::SetWordChars(std::u16string_view chars) {
  wordChars_.assign(chars);
  DropProgram();
}

void TRegExpr::SetLineSeparators(std::u16string_view chars) {
  lineSeparators_.assign(chars);
  DropProgram();
}

// Empty when no pair is set; otherwise the head character, then the tail character.
std::u16string TRegExpr::LinePairedSeparator() const {
  if (!pairedSet_) return std::u16string();
  return std::u16string{pairedHead_, pairedTail_};
}

// Only exactly two different characters, or none, are accepted. Setting the same pair again, or
// clearing an unset pair, keeps the program. Anything else, such as one character or u"\n\n",
// raises 128.
void TRegExpr::SetLinePairedSeparator(std::u16string_view pair) {
  if (pair.size() == 2 && pair[0] != pair[1]) {
    if (pairedSet_ && pairedHead_ == pair[0] && pairedTail_ == pair[1]) return;
    pairedSet_ = true;
    pairedHead_ = pair[0];
    pairedTail_ = pair[1];
    DropProgram();
  } else if (pair.empty()) {
    if (!pairedSet_) return;
    pairedSet_ = false;
    DropProgram();
  } else {
    Raise(128);
  }
}

// Raises 1008 when no input was ever stored. The const_cast is needed because Raise records the
// last error.
const std::u16string& TRegExpr::InputString() const {
  if (!hasInput_) const_cast<TRegExpr*>(this)->Raise(1008);
  return input_;
}

// The old match positions refer to the previous input, so they are cleared first.
void TRegExpr::SetInputString(std::u16string_view input) {
  ClearMatches();
  StoreInput(input);
}

void TRegExpr::StoreInput(std::u16string_view input) {
  // Copied and searched for its first NUL in one pass. An input taken from the engine's own
  // copy (InputString) starts at or after the copy's start: it is copied forward first and the
  // copy cut to length after, as cutting writes the end mark into what is still to be copied.
  const size_t n = input.size();
  const auto at = reinterpret_cast<uintptr_t>(input.data());
  const auto own = reinterpret_cast<uintptr_t>(input_.data());
  // inside is true when the view points into input_'s own buffer; only then must the resize wait
  // until after the copy.
  const bool inside = n > 0 && at >= own && at < own + input_.size() * sizeof(char16_t);
  // An outside input may be resized first, so the copy writes into a buffer that already has its
  // final length.
  if (!inside && input_.size() != n) input_.resize(n);
  // With the program at hand (a search repeated over new input, as the colouring of lines), the
  // same pass marks where a match can start, so that no search scans the copy for it again.
  const Program* p = program_ && modifiers_ == programModifiers_ ? program_.get() : nullptr;
  // Marking is done only for unanchored programs with known start characters. A program compiled
  // under other modifiers is stale and is not used.
  marked_ = p != nullptr && !p->anchored && (p->startCount != 0 || p->startAnyCount != 0);
  if (marked_) {
    StartProbe probe;
    if (p->startAnyCount != 0) {
      std::copy(std::begin(p->startAny), std::end(p->startAny), probe.any);
      probe.several = true;
    } else {
      std::fill(std::begin(probe.any), std::end(probe.any), p->startChar);
      // startCount 2 means a letter in either case. 0x20 is the bit that separates ASCII upper and
      // lower case, so 'A' (0x41) and 'a' (0x61) both mark.
      if (p->startCount == 2) probe.fold = 0x20;
    }
    // One bit per character, 64 to a word: 100 characters need (100 + 63) / 64 = 2 words.
    marks_.resize((n + 63) / 64);
    // This drops the look-ahead ExecFrom kept for the previous input.
    aheadFrom_ = INT32_MAX;
    inputEnd_ =
        static_cast<int32_t>(CopyFindNulMark(input_.data(), input.data(), n, probe, marks_.data()));
  } else {
    inputEnd_ = static_cast<int32_t>(CopyFindNul(input_.data(), input.data(), n));
  }
  if (inside) input_.resize(n);
  hasInput_ = true;
}

// Gives the number of units from the expression start to where compiling stood. It is 0 outside a
// compile, because both pointers are cleared when one ends.
int32_t TRegExpr::CompilerErrorPos() const {
  if (compileStart_ == nullptr || compilePos_ == nullptr) return 0;
  return static_cast<int32_t>(compilePos_ - compileStart_);
}

// A cache hit skips compiling. Otherwise the sets are built and normalized into a fresh program
// and the expression is compiled, and only a program that compiled is cached. Compile errors leave
// as exceptions, so every return is true.
bool TRegExpr::CompileProgram() {
  DropProgram();
  if (!hasExpression_) Raise(100);
  CacheKey key{expression_, spaceChars_, wordChars_,  lineSeparators_,
               modifiers_,  pairedSet_,  pairedHead_, pairedTail_};
  if (auto cached = Cache().Find(key)) {
    program_ = std::move(cached);
    programModifiers_ = modifiers_;
    compiled_ = true;
    return true;
  }
  auto program = std::make_shared<Program>();
  program->word.AddString(wordChars_);
  program->space.AddString(spaceChars_);
  program->separators.AddString(lineSeparators_);
  program->word.Normalize();
  program->space.Normalize();
  program->separators.Normalize();
  program->pairedSet = pairedSet_;
  program->pairedHead = pairedHead_;
  program->pairedTail = pairedTail_;
  const char16_t* begin = expression_.data();
  // Only the text before the first NUL is compiled: for u"ab\0c", find gives 2. With no NUL, npos
  // exceeds the size and min picks the size.
  const char16_t* end = begin + std::min(expression_.find(char16_t(0)), expression_.size());
  compileStart_ = compilePos_ = begin;
  try {
    Compiler(*this, *program, begin, end).Compile();
  } catch (...) {
    // The position belongs to this compile only; later messages must not report it.
    compileStart_ = compilePos_ = nullptr;
    throw;
  }
  compileStart_ = compilePos_ = nullptr;
  // program_ takes its share before the pointer is moved into the cache.
  program_ = program;
  Cache().Add(std::move(key), std::move(program));
  programModifiers_ = modifiers_;
  compiled_ = true;
  return true;
}

// Compiles lazily on first use and again after a modifier change; raises 1003 when there is no
// expression.
bool TRegExpr::IsProgramOk() {
  if (program_ && modifiers_ != programModifiers_) DropProgram();
  if (!program_) {
    if (!hasExpression_) Raise(1003);
    CompileProgram();
  }
  return program_ != nullptr;
}

// StoreInput marks start places only when a program already exists, so the first Exec on a new
// engine compiles after the copy and searches unmarked.
bool TRegExpr::Exec(std::u16string_view input) {
  StoreInput(input);  // ExecFrom clears the match slots
  return ExecFrom(1);
}

// Searches the stored input again from its start; ExecFrom raises 1005 if none was stored.
bool TRegExpr::Exec() {
  return ExecFrom(1);
}

// endp_ is 0-based, so endp_ + 1 is the 1-based offset just past the match. An empty match
// advances one more so it is not found again: an empty match at index 3 resumes at offset 5, which
// is index 4. Raises 1007 without an earlier match.
bool TRegExpr::ExecNext() {
  if (startp_[0] < 0 || endp_[0] < 0) Raise(1007);
  int32_t offset = endp_[0] + 1;
  if (endp_[0] == startp_[0]) ++offset;
  return ExecFrom(offset);
}

// Gives the steps used by the last search. It is 0 before any search and after a search that was
// refused before the budget was set.
int64_t TRegExpr::StepsSpent() const {
  return budgetGiven_ > 0 && matcher_ ? budgetGiven_ - matcher_->BudgetLeft() : 0;
}

// offset is 1-based. Starts are tried in order and the first success fills slot 0; otherwise every
// slot stays -1.
bool TRegExpr::ExecFrom(int32_t offset) {
  ClearMatches();
  budgetGiven_ = 0;
  if (!IsProgramOk()) return false;
  if (!hasInput_) Raise(1005);
  if (offset < 1) Raise(1006);
  // An offset one past the end is still searched, as an empty match can fit there: with 5 units
  // and no NUL, offset 6 tries index 5.
  if (static_cast<int64_t>(offset) > static_cast<int64_t>(input_.size()) + 1) return false;
  const int32_t from = offset - 1;
  // Text after the first NUL is never searched.
  if (from > inputEnd_) return false;
  const Program& p = *program_;
  const char16_t* in = input_.data();
  const int32_t end = inputEnd_;
  // Input without the required text cannot match: it is rejected before any try, whose
  // repeats could otherwise backtrack through every split of the input first.
  if (p.requiredOffset >= 0 &&
      !ContainsText(in, from, end,
                    std::u16string_view(p.pool.data() + p.requiredOffset, p.requiredLength),
                    p.requiredFolded))
    return false;
  // The matcher is made once and reused by every later search of this engine.
  if (!matcher_) matcher_ = std::make_unique<Matcher>(*this);
  budgetGiven_ = stepBudget_ + kBudgetPerChar * (end - from);
  matcher_->Start(&p, in, end, startp_, endp_, budgetGiven_);
  auto attempt = [&](int32_t at) {
    if (!matcher_->Try(at)) return false;
    startp_[0] = at;
    endp_[0] = matcher_->MatchEnd();
    return true;
  };
  // An anchored program can match only at the start offset, so one try decides.
  if (p.anchored) return attempt(from);
  if (marked_) {
    // The copy is long out of the cache when the tries reach a place: the next place is looked
    // up and fetched while this one is tried, and kept for the search after a match.
    const uint64_t* marks = marks_.data();
    auto nextMark = [&](int32_t at) {
      // The look-ahead from the previous try answers any place within its range. With a try at 12
      // that found the next mark at 40, any place from 13 to 40 gets 40 without a scan. This also
      // holds across ExecNext, since the fields are members.
      if (at >= aheadFrom_ && (ahead_ < 0 || at <= ahead_)) return ahead_;
      return NextMark(marks, at, end);
    };
    for (int32_t i = nextMark(from); i >= 0; i = nextMark(i + 1)) {
      aheadFrom_ = i + 1;
      ahead_ = NextMark(marks, i + 1, end);
      if (ahead_ >= 0) __builtin_prefetch(in + ahead_ - 1);
      if (attempt(i)) return true;
    }
    return false;
  }
  // One exact start unit is found by scanning for it; the next loop finds a letter in either case.
  if (p.startCount == 1) {
    for (int32_t i = FindUnit(in, from, end, p.startChar); i >= 0;
         i = FindUnit(in, i + 1, end, p.startChar))
      if (attempt(i)) return true;
    return false;
  }
  if (p.startCount == 2) {
    for (int32_t i = FindLetter(in, from, end, p.startChar); i >= 0;
         i = FindLetter(in, i + 1, end, p.startChar))
      if (attempt(i)) return true;
    return false;
  }
  // This case handles one of several start units.
  if (p.startAnyCount != 0) {
    for (int32_t i = FindAnyOf(in, from, end, p.startAny); i >= 0;
         i = FindAnyOf(in, i + 1, end, p.startAny))
      if (attempt(i)) return true;
    return false;
  }
  // A bitmap of possible first units is checked at every place before the end. The last loop tries
  // every place, the end included.
  if (!p.startBits.empty()) {
    for (int32_t i = from; i < end; ++i)
      if (p.CanStart(in[i]) && attempt(i)) return true;
    return false;
  }
  for (int32_t i = from; i <= end; ++i)
    if (attempt(i)) return true;
  return false;
}

// Slot 0 is the whole match. An unset or out-of-range slot gives an empty string, so only
// GetMatchPos (-1) tells a missing group from an empty one.
std::u16string TRegExpr::GetMatch(int slot) const {
  if (slot < 0 || slot >= NSUBEXP || !hasInput_ || startp_[slot] < 0 || endp_[slot] < startp_[slot])
    return std::u16string();
  return input_.substr(startp_[slot], endp_[slot] - startp_[slot]);
}

// The position is 1-based, or -1 for no match.
int32_t TRegExpr::GetMatchPos(int slot) const {
  if (slot < 0 || slot >= NSUBEXP || !hasInput_ || startp_[slot] < 0 || endp_[slot] < startp_[slot])
    return -1;
  return startp_[slot] + 1;
}

// Gives the length in UTF-16 units, or -1 for no match.
int32_t TRegExpr::GetMatchLen(int slot) const {
  if (slot < 0 || slot >= NSUBEXP || !hasInput_ || startp_[slot] < 0 || endp_[slot] < startp_[slot])
    return -1;
  return endp_[slot] - startp_[slot];
}

namespace {
// Reads a group reference after '$' at t[i]; returns the slot (-2 for none valid, which copies
// the '$') and moves i past it. Huge numbers are clamped: they name no slot.
int ReadGroupRef(std::u16string_view t, size_t& i) {
  // Digits are accumulated with a cap of 1000, so "$99999999999" cannot overflow; -1 means no
  // digit was read.
  auto digits = [&](size_t& k) {
    int64_t v = 0;
    size_t start = k;
    while (k < t.size() && t[k] >= u'0' && t[k] <= u'9') {
      v = std::min<int64_t>(v * 10 + (t[k] - u'0'), 1000);
      ++k;
    }
    return k == start ? int64_t(-1) : v;
  };
  // A '$' at the end of the template names nothing.
  if (i >= t.size()) return -2;
  if (t[i] == u'&') {
    ++i;
    return 0;
  }
  // "${n}", "${&}" and "${}" name slot n, 0 and 0. Without the closing brace the whole text stays
  // literal.
  if (t[i] == u'{') {
    size_t k = i + 1;
    int64_t v;
    if (k < t.size() && t[k] == u'&') {
      v = 0;
      ++k;
    } else {
      v = digits(k);
      if (v < 0) v = 0;  // "${}" is the whole match
    }
    if (k >= t.size() || t[k] != u'}') return -2;
    i = k + 1;
    return static_cast<int>(v);
  }
  // A bare reference takes every following digit: "$12" is slot 12, not slot 1 followed by '2'.
  size_t k = i;
  int64_t v = digits(k);
  if (v < 0) return -2;
  i = k;
  return static_cast<int>(v);
}
}  // namespace

// Needs a program and input but not a match: references to unset slots add nothing. Slots at or
// above NSUBEXP, such as the clamped 1000, consume their text and add nothing.
std::u16string TRegExpr::ExpandTemplate(std::u16string_view tmpl) {
  if (!IsProgramOk()) return std::u16string();
  if (!hasInput_) Raise(1005);
  std::u16string out;
  for (size_t i = 0; i < tmpl.size();) {
    const char16_t c = tmpl[i++];
    if (c == u'$') {
      size_t k = i;
      const int slot = ReadGroupRef(tmpl, k);
      if (slot == -2) {
        out.push_back(u'$');
        continue;
      }
      i = k;
      if (slot < NSUBEXP) out += GetMatch(slot);
    } else if (c == u'\\') {
      // A trailing backslash stands for itself.
      out.push_back(i < tmpl.size() ? tmpl[i++] : u'\\');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Pieces are the text between matches, appended without clearing: "a,b" split on "," gives "a" and
// "b". A match at the start gives an empty first piece. The rest after the last match is always
// added, so no match gives the whole input.
void TRegExpr::Split(std::u16string_view input, std::vector<std::u16string>& pieces) {
  int32_t prev = 1;
  if (Exec(input)) {
    do {
      pieces.push_back(input_.substr(prev - 1, GetMatchPos(0) - prev));
      prev = GetMatchPos(0) + GetMatchLen(0);
    } while (ExecNext());
  }
  pieces.push_back(input_.substr(std::min<size_t>(prev - 1, input_.size())));
}

// Each piece is converted to code page 932 and added to the list.
void TRegExpr::Split(std::u16string_view input, TStringList& pieces) {
  std::vector<std::u16string> wide;
  Split(input, wide);
  for (const std::u16string& piece : wide) pieces.Add(Utf16ToCp932(piece));
}

// result is cleared first. With useTemplate, each replacement is expanded against the current
// match; otherwise it is copied as it is. For example, "a1b2" with "\d" and "[$0]" gives
// "a[1]b[2]".
void TRegExpr::Replace(std::u16string_view input, std::u16string_view replacement,
                       std::u16string& result, bool useTemplate) {
  result.clear();
  int32_t prev = 1;
  if (Exec(input)) {
    do {
      result += input_.substr(prev - 1, GetMatchPos(0) - prev);
      prev = GetMatchPos(0) + GetMatchLen(0);
      if (useTemplate)
        result += ExpandTemplate(replacement);
      else
        result += replacement;
    } while (ExecNext());
  }
  result += input_.substr(std::min<size_t>(prev - 1, input_.size()));
}

// Error records the code and throws the exception itself, adding the compile position for codes
// below 1000.
void TRegExpr::Raise(int32_t code) {
  Error(code);
  throw ERegExpr(ErrorText(code), code, 0);
}

// Codes below 1000 are compile errors and get the position appended, as " (pos 7)"; run-time codes
// carry position 0.
void TRegExpr::Error(int32_t code) {
  lastError_ = code;
  std::string message = ErrorText(code);
  const int32_t pos = code < 1000 ? CompilerErrorPos() : 0;
  if (code < 1000) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " (pos %d)", static_cast<int>(pos));
    message += buf;
  }
  throw ERegExpr(std::move(message), code, pos);
}

// Each listed code has a fixed English message; any other code gives "Unknown error".
std::string TRegExpr::ErrorText(int32_t code) const {
  switch (code) {
    case 0:
      return "No errors";
    case 100:
      return "TRegExpr(comp): Null Argument";
    case 102:
      return "TRegExpr(comp): ParseReg Too Many ()";
    case 103:
      return "TRegExpr(comp): ParseReg Unmatched ()";
    case 104:
      return "TRegExpr(comp): ParseReg Unmatched ()";
    case 105:
      return "TRegExpr(comp): ParseReg Junk On End";
    case 106:
      return "TRegExpr(comp): *+ Operand Could Be Empty";
    case 107:
      return "TRegExpr(comp): Nested *?+";
    case 108:
      return "TRegExpr(comp): Bad Hex Digit";
    case 109:
      return "TRegExpr(comp): Invalid [] Range";
    case 110:
      return "TRegExpr(comp): Parse Atom Trailing \\";
    case 111:
      return "TRegExpr(comp): No Hex Code After \\x";
    case 112:
      return "TRegExpr(comp): Hex Code After \\x Is Too Big";
    case 113:
      return "TRegExpr(comp): Unmatched []";
    case 114:
      return "TRegExpr(comp): Internal Urp";
    case 115:
      return "TRegExpr(comp): ?+*{ Follows Nothing";
    case 116:
      return "TRegExpr(comp): Trailing \\";
    case 119:
      return "TRegExpr(comp): RarseAtom Internal Disaster";
    case 122:
      return "TRegExpr(comp): BRACES Argument Too Big";
    case 124:
      return "TRegExpr(comp): BRACE Min Param Greater then Max";
    case 125:
      return "TRegExpr(comp): Unclosed (?#Comment)";
    case 127:
      return "TRegExpr(comp): Urecognized Modifier";
    case 128:
      return "TRegExpr(comp): LinePairedSeparator must countain two different chars or no chars "
             "at all";
    case reeTooBig:
      return "TRegExpr(comp): Expression Too Big";
    case 1000:
      return "TRegExpr(exec): RegRepeat Called Inappropriately";
    case 1001:
      return "TRegExpr(exec): MatchPrim Memory Corruption";
    case 1002:
      return "TRegExpr(exec): MatchPrim Corrupted Pointers";
    case 1003:
      return "TRegExpr(exec): Not Assigned Expression Property";
    case 1004:
      return "TRegExpr(exec): Corrupted Program";
    case 1005:
      return "TRegExpr(exec): No Input String Specified";
    case 1006:
      return "TRegExpr(exec): Offset Must Be Greater Then 0";
    case 1007:
      return "TRegExpr(exec): ExecNext Without Exec[Pos]";
    case 1008:
      return "TRegExpr(exec): GetInputString Without InputString";
    case 1014:
      return "TRegExpr(exec): Loop Stack Exceeded";
    case 1015:
      return "TRegExpr(exec): Loop Without LoopEntry !";
    case reeBacktrackBudget:
      return "TRegExpr(exec): Match Too Complex";
    case reeBacktrackStack:
      return "TRegExpr(exec): Backtrack Stack Exceeded";
    default:
      return "Unknown error";
  }
}

// Each helper builds a fresh engine with the global defaults. The shared cache still spares
// compiling a repeated expression again.
bool RegExprMatches(std::u16string_view expression, std::u16string_view input) {
  TRegExpr r;
  r.SetExpression(expression);
  return r.Exec(input);
}

void SplitByRegExpr(std::u16string_view expression, std::u16string_view input,
                    std::vector<std::u16string>& pieces) {
  TRegExpr r;
  r.SetExpression(expression);
  // Unlike Split, these helpers clear the pieces before adding.
  pieces.clear();
  r.Split(input, pieces);
}

void SplitByRegExpr(std::u16string_view expression, std::u16string_view input,
                    TStringList& pieces) {
  TRegExpr r;
  r.SetExpression(expression);
  pieces.Clear();
  r.Split(input, pieces);
}

void ReplaceByRegExpr(std::u16string_view expression, std::u16string_view input,
                      std::u16string_view replacement, std::u16string& result, bool useTemplate) {
  TRegExpr r;
  r.SetExpression(expression);
  r.Replace(input, replacement, result, useTemplate);
}

// Each metacharacter gets a backslash before it so that the text matches literally: "a.b" becomes
// "a\.b". The reserve covers the case where every character is escaped.
std::u16string EscapeRegExprMetaChars(std::u16string_view text) {
  static constexpr std::u16string_view kMeta = u"^$.[()|?+*\\{]}";
  std::u16string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    if (kMeta.find(c) != std::u16string_view::npos) out.push_back(u'\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace qx
