/*
 * TFilter::Update rebuilds a tab's memo list from its source list. It uses the compiled search
 * terms and, when the terms ask for one, a random pick. TFilterList owns the filters and checks
 * every index it is given.
 */
#include "memo-store/Filter.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include "memo-store/SearchTerms.h"
#include "rtl/Classes.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

// A fresh seed for every pick, so two quick picks differ.
std::mt19937_64 FreshGenerator() {
  std::random_device device;
  const uint64_t ticks = MonotonicNanoseconds();
  // The seed mixes device entropy with both halves of the tick count.
  std::seed_seq seq{static_cast<uint64_t>(device()), ticks, ticks >> 32};
  return std::mt19937_64(seq);
}

}  // namespace

void TFilter::Update() {
  if (!Dirty) return;
  std::vector<TMemoItem*>& result = Raw();
  if (FilterText.empty()) {
    // An empty search text shows the whole source list.
    result = source_->Raw();
    Dirty = false;
    return;
  }
  std::vector<std::string> terms;
  SplitSearchText(FilterText, terms);
  // Matches are gathered apart from the result, so an ERegExpr thrown while matching leaves the
  // old result and Dirty untouched.
  std::vector<TMemoItem*> matches;
  {
    const CompiledTerms compiled(terms);
    for (TMemoItem* memo : source_->Raw())
      if (compiled.Matches(*memo)) matches.push_back(memo);
  }
  int64_t pick = 0;
  if (!FindRandomPick(terms, pick)) {
    result = std::move(matches);
  } else if (!result.empty()) {
    // An earlier pick stays, less the memos that no longer match.
    const std::unordered_set<TMemoItem*> still(matches.begin(), matches.end());
    // Any result already held is only pruned, so later updates do not draw again.
    std::erase_if(result, [&](TMemoItem* m) { return !still.count(m); });
  } else if (pick >= static_cast<int64_t>(matches.size())) {
    result = std::move(matches);
  } else if (pick > 0) {
    std::mt19937_64 gen = FreshGenerator();
    std::uniform_int_distribution<size_t> draw(0, matches.size() - 1);
    std::vector<bool> taken(matches.size(), false);
    std::vector<TMemoItem*> picked;
    picked.reserve(static_cast<size_t>(pick));
    for (int64_t n = 0; n < pick; ++n) {
      size_t idx = draw(gen);
      while (taken[idx]) idx = (idx + 1) % matches.size();
      taken[idx] = true;
      picked.push_back(matches[idx]);
    }
    result = std::move(picked);
  }
  Dirty = false;
}

TFilter* TFilterList::Items(int32_t i) const {
  if (i < 0 || i >= Count()) throw EListError();
  return filters_[static_cast<size_t>(i)].get();
}

void TFilterList::Delete(int32_t i) {
  if (i < 0 || i >= Count()) throw EListError();
  filters_.erase(filters_.begin() + i);
}

void TFilterList::Move(int32_t from, int32_t to) {
  MoveListItem(filters_, from, to);
}

}  // namespace qx
