/*
 * Turns a filter text into terms and tests memos against them. SplitSearchText cuts the text at
 * blanks outside quotes. CompiledTerms compiles each term once: a quoted term becomes a
 * case-insensitive regular expression, any other a case-insensitive byte search. Matches runs them
 * all over one memo's categories, its title, or its title and body. Terms starting with a slash
 * are never searched for: /c and /t choose the target, and FindRandomPick reads a count from a /G
 * term.
 */
#include "memo-store/SearchTerms.h"

#include <algorithm>
#include <limits>

#include "memo-store/ByteText.h"
#include "memo-store/MemoItem.h"
#include "memo-store/ZvCommonFuncs.h"
#include "rtl/Cp932.h"
#include "text-matching/RegExpr.h"
#include "text-matching/StrSrch.h"

namespace qx {

using namespace memo_store;

void SplitSearchText(std::string_view text, std::vector<std::string>& terms) {
  std::string term;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      term += c;
    } else if (c == ' ' && !quoted) {
      // A moved-from string is unspecified, hence the clear. Two blanks in a row push an empty
      // term, which CompiledTerms skips.
      terms.push_back(std::move(term));
      term.clear();
    } else {
      term += c;
    }
  }
  terms.push_back(std::move(term));
}

namespace {

bool IsPhraseSeparator(char c) {
  return c == ',' || c == '_' || c == '.' || c == '-' || IsRegexSpace(c);
}

// Runs of separators become "\s+" (characters, so a trail byte 0x5F is no "_"), wrapped in
// word boundaries.
std::string PhraseToPattern(std::string_view phrase) {
  // Only single-byte separators count; every other character, regex metacharacters included,
  // passes unchanged. 'foo-bar' gives \bfoo\s+bar\b, which matches 'FOO  bar' but not the text
  // 'foo-bar'.
  std::string p = "\\b";
  for (size_t i = 0; i < phrase.size();) {
    const size_t len = CharLength(phrase, i);
    if (len == 1 && IsPhraseSeparator(phrase[i])) {
      while (i < phrase.size() && CharLength(phrase, i) == 1 && IsPhraseSeparator(phrase[i])) ++i;
      p += "\\s+";
      continue;
    }
    p.append(phrase.substr(i, len));
    i += len;
  }
  p += "\\b";
  return p;
}

}  // namespace

CompiledTerms::CompiledTerms(const std::vector<std::string>& terms) {
  // /c wins over /t when both occur.
  if (std::find(terms.begin(), terms.end(), "/c") != terms.end())
    target_ = Target::Categories;
  else if (std::find(terms.begin(), terms.end(), "/t") != terms.end())
    target_ = Target::Title;
  for (const std::string& raw : terms) {
    std::string_view t(raw);
    if (t.empty() || t[0] == '/') continue;
    Term term;
    if (t[0] == '-') {
      term.negated = true;
      t.remove_prefix(1);
      if (t.empty()) continue;
    }
    // '"ab' has no closing quote, so it stays a plain search for its three bytes, quote included.
    if (t.front() == '"' && t.back() == '"') {
      // A lone quote is both ends: the phrase is empty.
      const std::string_view phrase =
          t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string_view();
      term.phrase = std::make_unique<TRegExpr>();
      term.phrase->SetModifierI(true);
      term.phrase->SetExpression(Cp932ToUtf16(PhraseToPattern(phrase)));
      term.phrase->CompileProgram();  // a bad phrase fails here, before any memo is read
    } else {
      term.plain = std::make_unique<TStringSearch>(t, soIgnoreCase | soDoubleByteAware);
    }
    terms_.push_back(std::move(term));
  }
}

CompiledTerms::~CompiledTerms() = default;

bool CompiledTerms::Matches(const TMemoItem& memo) const {
  std::string built;
  std::string_view target;
  switch (target_) {
    case Target::Categories:
      target = memo.CategoryText();
      break;
    case Target::Title:
      target = memo.Title();
      break;
    case Target::TitleAndBody:
      // With no terms every memo matches; returning here spares joining the title and body.
      if (terms_.empty()) return true;
      built = memo.SearchText();
      target = built;
      break;
  }
  std::u16string wide;  // converted once, for the first phrase that needs it
  bool converted = false;
  for (const Term& term : terms_) {
    bool found;
    if (term.phrase) {
      if (!converted) {
        wide = Cp932ToUtf16(target);
        converted = true;
      }
      found = term.phrase->Exec(wide);
    } else {
      found = term.plain->Find(target.data(), target.data() + target.size()) != nullptr;
    }
    // A plain term must be found and a negated one must not; the first term that fails this
    // rejects the memo.
    if (found == term.negated) return false;
  }
  return true;
}

bool FindRandomPick(const std::vector<std::string>& terms, int64_t& count) {
  for (const std::string& t : terms) {
    if (t.size() < 2 || t[0] != '/' || t[1] != 'G') continue;
    const std::string_view rest = std::string_view(t).substr(2);
    if (!IsNumber(rest)) continue;
    size_t i = 0;
    bool negative = false;
    if (rest[0] == '-') {
      negative = true;
      i = 1;
    }
    while (rest[i] == ' ') ++i;
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < rest.size(); ++i) {
      value = value * 10 + (rest[i] - '0');
      // Capping after each digit keeps value * 10 + 9 inside int64 for any number of digits:
      // '/G99999999999' gives 2147483648.
      if (value > kLimit) value = kLimit;
    }
    count = negative ? -value : value;
    return true;
  }
  return false;
}

}  // namespace qx
