/*
 * Implements the string list as a vector of items, each holding a line and an object pointer the
 * list never frees, plus three options: sorted, case-sensitive and duplicate handling. Every
 * comparison goes through CompareStrings, so Find's binary search, IndexOf, IndexOfName and Sort
 * all share one order. While sorted, new lines enter through InsertSorted, and Put and Insert
 * refuse, so that order always holds. The text, comma-text and name=value helpers build on Add and
 * Delete, so they respect sorting and Duplicates too.
 */
#include "rtl/Classes.h"

#include <algorithm>

#include "rtl/Files.h"
#include "rtl/SysUtils.h"
#include "rtl/TextLines.h"

namespace qx {

void TStringList::CheckIndex(int Index) const {
  // Count() is an int, so a negative index and one at or past the end are both rejected by this
  // one test.
  if (Index < 0 || Index >= Count()) throw EListError();
}

void TStringList::CheckUnsorted() const {
  // Put and InsertObject call this because placing text at a chosen index could break the order
  // that Find's binary search needs; PutObject does not, since objects play no part in ordering.
  if (sorted_) throw EListError("ソート済みリストでは実行できません");
}

const std::string& TStringList::Strings(int Index) const {
  CheckIndex(Index);
  return items_[static_cast<size_t>(Index)].text;
}

void TStringList::Put(int Index, std::string S) {
  CheckUnsorted();
  CheckIndex(Index);
  items_[static_cast<size_t>(Index)].text = std::move(S);
}

void* TStringList::Objects(int Index) const {
  CheckIndex(Index);
  return items_[static_cast<size_t>(Index)].object;
}

void TStringList::PutObject(int Index, void* Object) {
  CheckIndex(Index);
  items_[static_cast<size_t>(Index)].object = Object;
}

int TStringList::CompareStrings(std::string_view A, std::string_view B) const {
  return caseSensitive_ ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

int TStringList::InsertSorted(std::string S, void* Object) {
  int index = 0;
  // Find gives the first equal line, so with dupAccept the new line goes before its equals: adding
  // "b" to "a","b","b" inserts at index 1. With dupIgnore the index of the existing line is
  // returned and nothing is added.
  if (Find(S, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError) throw EListError("リストは重複を許可しません");
  }
  items_.insert(items_.begin() + index, Item{std::move(S), Object});
  return index;
}

int TStringList::Add(std::string S) {
  return AddObject(std::move(S), nullptr);
}

int TStringList::AddObject(std::string S, void* Object) {
  if (sorted_) return InsertSorted(std::move(S), Object);
  items_.push_back(Item{std::move(S), Object});
  // The appended line is last, so its index is Count() - 1.
  return Count() - 1;
}

void TStringList::AddStrings(const TStringList& Other) {
  // Appending to itself would walk items_ while AddObject grows it and may reallocate it, so a
  // copy is walked instead.
  if (&Other == this) {
    const TStringList copy = Other;
    AddStrings(copy);
    return;
  }
  for (const Item& item : Other.items_) AddObject(item.text, item.object);
}

void TStringList::Insert(int Index, std::string S) {
  InsertObject(Index, std::move(S), nullptr);
}

void TStringList::InsertObject(int Index, std::string S, void* Object) {
  CheckUnsorted();
  // Index == Count() is allowed and appends at the end.
  if (Index < 0 || Index > Count()) throw EListError();
  items_.insert(items_.begin() + Index, Item{std::move(S), Object});
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  items_.erase(items_.begin() + Index);
}

void TStringList::Clear() {
  items_.clear();
}

void TStringList::Exchange(int A, int B) {
  CheckIndex(A);
  CheckIndex(B);
  std::swap(items_[static_cast<size_t>(A)], items_[static_cast<size_t>(B)]);
}

void TStringList::Move(int From, int To) {
  MoveListItem(items_, From, To);
}

void TStringList::Assign(const TStringList& Other) {
  // The default copy assignment copies the items and all three options.
  if (&Other != this) *this = Other;
}

int TStringList::IndexOf(std::string_view S) const {
  // Sorted lists use the binary search, which finds the first of several equal lines, as the
  // linear scan does.
  if (sorted_) {
    int index = 0;
    return Find(S, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (CompareStrings(items_[static_cast<size_t>(i)].text, S) == 0) return i;
  }
  return -1;
}

int TStringList::IndexOfObject(const void* Object) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)].object == Object) return i;
  }
  return -1;
}

bool TStringList::Find(std::string_view S, int& Index) const {
  // The first of equal lines, so that IndexOf on a list with duplicates finds the first.
  int lo = 0;
  // This is a lower bound: lo ends at the first line not less than S. Example: with "a","c" and S
  // "b", mid 1 gives hi 1, mid 0 gives lo 1, so Index is 1 and the result is false. It is only
  // meaningful while the lines are ordered by CompareStrings.
  int hi = Count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareStrings(items_[static_cast<size_t>(mid)].text, S) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  Index = lo;
  return lo < Count() && CompareStrings(items_[static_cast<size_t>(lo)].text, S) == 0;
}

void TStringList::Sort() {
  // A stable sort keeps equal lines in their current order.
  std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
    return CompareStrings(a.text, b.text) < 0;
  });
}

void TStringList::CustomSort(const TCompare& Compare) {
  // The comparer sees indexes into this list, so sort a permutation and apply it.
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return Compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  // The comparer has seen only the untouched items_; moving out of it is harmless because items_
  // is replaced whole.
  for (int i : order) sorted.push_back(std::move(items_[static_cast<size_t>(i)]));
  items_ = std::move(sorted);
}

void TStringList::SetSorted(bool Value) {
  // Only turning sorting on sorts; turning it off keeps the current order.
  if (Value && !sorted_) Sort();
  sorted_ = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == caseSensitive_) return;
  caseSensitive_ = Value;
  // Case sensitivity changes the order, so a sorted list is sorted again to keep Find valid.
  if (sorted_) Sort();
}

std::string TStringList::Text() const {
  size_t size = 0;
  // Two extra bytes per line for CR LF, so the reserve is exact.
  for (const Item& item : items_) size += item.text.size() + 2;
  std::string out;
  out.reserve(size);
  for (const Item& item : items_) {
    out += item.text;
    out += "\r\n";
  }
  return out;
}

void TStringList::SetText(std::string_view Text) {
  Clear();
  // Lines go through Add, so a sorted list places them in order and applies Duplicates.
  ForEachLine(Text, [this](std::string_view line) { Add(std::string(line)); });
}

void TStringList::LoadFromFile(const std::string& FileName) {
  SetText(ReadFileBytes(FileName));
}

void TStringList::SaveToFile(const std::string& FileName) const {
  WriteFileBytes(FileName, Text());
}

std::string TStringList::Names(int Index) const {
  const std::string& s = Strings(Index);
  const size_t p = s.find('=');
  // Only the first "=" splits: "a=b=c" has name "a" and value "b=c".
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int Index) const {
  const std::string& s = Strings(Index);
  const size_t p = s.find('=');
  return p == std::string::npos ? std::string() : s.substr(p + 1);
}

int TStringList::IndexOfName(std::string_view Name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = items_[static_cast<size_t>(i)].text;
    const size_t p = s.find('=');
    // Lines without "=" never match, even for an empty Name; the name compares as the list
    // compares.
    if (p != std::string::npos && CompareStrings(std::string_view(s).substr(0, p), Name) == 0)
      return i;
  }
  return -1;
}

std::string TStringList::Values(std::string_view Name) const {
  const int i = IndexOfName(Name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view Name, std::string_view Value) {
  const int i = IndexOfName(Name);
  if (Value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  std::string line = std::string(Name) + "=" + std::string(Value);
  if (i < 0) {
    Add(std::move(line));
  } else if (sorted_) {
    Delete(i);
    Add(std::move(line));
  } else {
    items_[static_cast<size_t>(i)].text = std::move(line);
  }
}

std::string TStringList::CommaText() const {
  std::string out;
  for (size_t k = 0; k < items_.size(); ++k) {
    if (k) out += ',';
    const std::string& s = items_[k].text;
    const bool quote = s.empty() || std::any_of(s.begin(), s.end(), [](char c) {
                         // The cast makes bytes 0x80 and above count as text, so CP932 lines are
                         // not quoted; any control byte or space forces quotes. Example: say "hi"
                         // becomes "say ""hi""".
                         return static_cast<uint8_t>(c) <= 0x20 || c == ',' || c == '"';
                       });
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

void TStringList::SetCommaText(std::string_view Text) {
  Clear();
  size_t i = 0;
  const size_t n = Text.size();
  auto skipBlanks = [&] {
    while (i < n && static_cast<uint8_t>(Text[i]) <= 0x20) ++i;
  };
  skipBlanks();
  while (i < n) {
    std::string item;
    // A doubled quote inside quotes gives one quote; an unclosed quote takes the rest of the text.
    if (Text[i] == '"') {
      ++i;
      while (i < n) {
        if (Text[i] == '"') {
          if (i + 1 < n && Text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += Text[i++];
      }
    } else {
      while (i<n&& static_cast<uint8_t>(Text[i])> 0x20 && Text[i] != ',') item += Text[i++];
    }
    Add(std::move(item));
    skipBlanks();
    // Any other byte starts the next item without a comma, so "a"b gives "a" and b.
    if (i < n && Text[i] == ',') {
      ++i;
      skipBlanks();
      // A comma with nothing after it adds a final empty line: ",," gives three empty lines.
      if (i == n) Add(std::string());
    }
  }
}

}  // namespace qx
