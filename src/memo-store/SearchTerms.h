#pragma once
// The search-term language of filters: a text split into terms, and the terms compiled once so
// that many memos can be tested against them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TMemoItem;
class TRegExpr;
class TStringSearch;

// Appends the terms of text to terms: blanks separate terms except inside double quotes, which
// stay in the term; two blanks give an empty term and an empty text one empty term.
void SplitSearchText(std::string_view text, std::vector<std::string>& terms);

class CompiledTerms {
 public:
  explicit CompiledTerms(const std::vector<std::string>& terms);  // throws ERegExpr
  ~CompiledTerms();
  CompiledTerms(const CompiledTerms&) = delete;
  CompiledTerms& operator=(const CompiledTerms&) = delete;

  bool Matches(const TMemoItem& memo) const;

 private:
  enum class Target { TitleAndBody, Categories, Title };
  struct Term {
    std::unique_ptr<TStringSearch> plain;
    std::unique_ptr<TRegExpr> phrase;
    bool negated = false;
  };
  Target target_ = Target::TitleAndBody;
  std::vector<Term> terms_;
};

// The random pick of a search text: the first "/G" term followed by a number. Numbers beyond
// 32 bits saturate, so a huge pick keeps every match.
bool FindRandomPick(const std::vector<std::string>& terms, int64_t& count);

}  // namespace qx
