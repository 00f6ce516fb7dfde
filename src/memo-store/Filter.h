#pragma once
// One search tab of a memo file: the memos of the file that satisfy its search text.
#include <memory>
#include <string>
#include <vector>

#include "memo-store/MemoItem.h"

namespace qx {

class TFilter : public TMemoItemList {
 public:
  explicit TFilter(const TMemoItemList* source) : source_(source) {}

  std::string FilterText;
  bool Dirty = true;
  bool Locked = false;
  const TMemoItemList* Source() const { return source_; }

  // Recomputes the result when dirty. A bad phrase throws ERegExpr and leaves the
  // previous result and the dirty mark in place.
  void Update();

 private:
  const TMemoItemList* source_;
};

class TFilterList {
 public:
  int32_t Count() const { return static_cast<int32_t>(filters_.size()); }
  TFilter* Items(int32_t i) const;  // throws EListError
  TFilter* operator[](int32_t i) const { return Items(i); }
  void Add(std::unique_ptr<TFilter> filter) { filters_.push_back(std::move(filter)); }
  void Delete(int32_t i);
  // Filter from moves to position to, the others keep their order; throws EListError.
  void Move(int32_t from, int32_t to);

 private:
  std::vector<std::unique_ptr<TFilter>> filters_;
};

}  // namespace qx
