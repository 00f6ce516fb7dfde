/*
 * A bounds-checked list of rows, each holding its text plus a second string, an integer and two
 * flag words. Every edit is bracketed by OnChanging before it and OnChange after it, and a nesting
 * update count can hold both back. TextToStrings refills a list from text split into lines.
 */
#include "editor/heStringList.h"

#include <utility>

#include "rtl/TextLines.h"

namespace qx::editor {

TheStringList::~TheStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
}

TheStringList::Item& TheStringList::At(int index) {
  if (index < 0 || index >= Count()) throw EStringListError();
  return items_[static_cast<size_t>(index)];
}

const TheStringList::Item& TheStringList::At(int index) const {
  if (index < 0 || index >= Count()) throw EStringListError();
  return items_[static_cast<size_t>(index)];
}

void TheStringList::SetCapacity(int n) {
  if (n < Count()) throw EStringListError();
  capacity_ = n;
  items_.reserve(static_cast<size_t>(n));
}

void TheStringList::Grow() {
  // Steps grow with size: from 0 to 8 by 4 (8 becomes 12), from 9 to 64 by 16, and above 64 by a
  // quarter (100 becomes 125).
  int delta = capacity_ > 64 ? capacity_ / 4 : (capacity_ > 8 ? 16 : 4);
  SetCapacity(capacity_ + delta);
}

void TheStringList::Put(int index, std::string s) {
  // At runs first, so a bad index throws before OnChanging fires and listeners see no change.
  Item& item = At(index);
  Changing();
  item.S = std::move(s);
  Changed();
}

int TheStringList::Add(std::string s) {
  const int index = Count();
  Insert(index, std::move(s));
  return index;
}

void TheStringList::Insert(int index, std::string s) {
  if (index < 0 || index > Count()) throw EStringListError();
  Changing();
  if (Count() == capacity_) Grow();
  Item item;
  item.S = std::move(s);
  items_.insert(items_.begin() + index, std::move(item));
  Changed();
}

void TheStringList::Delete(int index) {
  // Called only for its range check; a bad index throws before any notification.
  At(index);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TheStringList::Exchange(int index1, int index2) {
  Item& a = At(index1);
  Item& b = At(index2);
  Changing();
  std::swap(a, b);
  Changed();
}

void TheStringList::Clear() {
  if (Count() == 0) return;
  Changing();
  items_.clear();
  items_.shrink_to_fit();
  // The counted capacity goes back to 0 with the vector's, so the next Insert grows it to 4 again.
  capacity_ = 0;
  Changed();
}

void TheStringList::BeginUpdate() {
  SetUpdateState(true);
}
void TheStringList::EndUpdate() {
  SetUpdateState(false);
}

void TheStringList::Changed() {
  if (updateCount_ == 0 && OnChange) OnChange(this);
}

void TheStringList::Changing() {
  if (updateCount_ == 0 && OnChanging) OnChanging(this);
}

// Only the outermost BeginUpdate (count 0) fires OnChanging, and only the EndUpdate that brings
// the count back to 0 fires OnChange. Begin, Begin, End, End therefore notifies once each way,
// whether or not anything changed in between.
void TheStringList::SetUpdateState(bool updating) {
  if (updating) {
    Changing();
    ++updateCount_;
  } else {
    --updateCount_;
    Changed();
  }
}

void TheStringList::CopyItem(int index, const TheStringList& from, int fromIndex) {
  // The whole item is assigned with no OnChanging or OnChange.
  At(index) = from.At(fromIndex);
}

void TextToStrings(std::string_view text, TheStringList& list) {
  UpdateGuard<TheStringList> guard(list);
  list.Clear();
  for (auto& line : SplitLines(text)) list.Add(std::move(line));
}

void TextToStrings(std::string_view text, TStringList& list) {
  list.Clear();
  for (auto& line : SplitLines(text)) list.Add(std::move(line));
}

}  // namespace qx::editor
