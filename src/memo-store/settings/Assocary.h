#pragma once
// A small map from names to values, kept sorted by name ignoring case (AnsiCompareText): the
// settings hold the shortcut texts per action name and the plug-in commands per action name in it,
// and every enumeration (reading and writing the settings file, making the plug-in actions) walks
// it in that sorted order.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/SysUtils.h"

namespace qx {

class EAssocArrayOutOfRange : public Exception {
 public:
  EAssocArrayOutOfRange() : Exception("Index is Invalid") {}
};

template <typename V>
class TAssocArray {
 public:
  TAssocArray() = default;
  TAssocArray(const TAssocArray&) = delete;
  TAssocArray& operator=(const TAssocArray&) = delete;

  int Count() const { return static_cast<int>(Items_.size()); }

  const std::string& GetKey(int Index) const {
    if (Index < 0 || Index >= Count()) throw EAssocArrayOutOfRange();
    return Items_[static_cast<size_t>(Index)].first;
  }

  // The value of Key, added empty when absent.
  V& FindOrAdd(std::string_view Key) {
    // Keys often come in sorted order (an enumeration copied): those go at the end.
    if (Items_.empty() || AnsiCompareText(Items_.back().first, Key) < 0) {
      Items_.emplace_back(std::string(Key), V{});
      return Items_.back().second;
    }
    auto it = LowerBound(Key);
    if (it == Items_.end() || AnsiCompareText(it->first, Key) != 0)
      it = Items_.insert(it, {std::string(Key), V{}});
    return it->second;
  }

  // Index of Key in sorted order, or -1; does not add.
  int IndexOf(std::string_view Key) const {
    auto it = std::lower_bound(Items_.begin(), Items_.end(), Key, Less);
    if (it == Items_.end() || AnsiCompareText(it->first, Key) != 0) return -1;
    return static_cast<int>(it - Items_.begin());
  }
  bool Contains(std::string_view Key) const { return IndexOf(Key) >= 0; }

  void Clear() { Items_.clear(); }

 protected:
  using Item = std::pair<std::string, V>;
  const std::vector<Item>& Items() const { return Items_; }

 private:
  static bool Less(const Item& A, std::string_view B) { return AnsiCompareText(A.first, B) < 0; }
  typename std::vector<Item>::iterator LowerBound(std::string_view Key) {
    return std::lower_bound(Items_.begin(), Items_.end(), Key, Less);
  }
  std::vector<Item> Items_;
};

// Action name -> shortcut texts ("Ctrl+A|Ctrl+B").
class TAssocArrayString : public TAssocArray<std::string> {
 public:
  // Reading an absent key adds it with an empty value. A copy, as adding keys moves the others.
  std::string GetValue(std::string_view Key) { return FindOrAdd(Key); }
  void SetValue(std::string_view Key, std::string Value) { FindOrAdd(Key) = std::move(Value); }
  // Sets every pair, a later one of the same key winning. Sorted first, they are added at the
  // end instead of each moving the keys after it.
  void SetValues(std::vector<std::pair<std::string, std::string>> Pairs) {
    std::stable_sort(Pairs.begin(), Pairs.end(), [](const auto& A, const auto& B) {
      return AnsiCompareText(A.first, B.first) < 0;
    });
    for (auto& [key, value] : Pairs) SetValue(key, std::move(value));
  }
  void Assign(const TAssocArrayString& Source) {
    if (&Source == this) return;
    Clear();
    for (const auto& [key, value] : Source.Items()) SetValue(key, value);
  }
};

// Name -> object the map owns. T provides Assign(const T&) for deep copies.
template <typename T>
class TAssocArrayPointer : public TAssocArray<std::unique_ptr<T>> {
 public:
  // Reading an absent key adds it with no object.
  T* GetValue(std::string_view Key) { return this->FindOrAdd(Key).get(); }
  // Replacing a value frees the object it held.
  void SetValue(std::string_view Key, std::unique_ptr<T> Value) {
    this->FindOrAdd(Key) = std::move(Value);
  }
  // The object at Index in sorted order (may be none).
  T* ValueAt(int Index) const { return this->Items().at(static_cast<size_t>(Index)).second.get(); }
  void Assign(const TAssocArrayPointer& Source) {
    if (&Source == this) return;
    this->Clear();
    for (const auto& [key, value] : Source.Items()) {
      std::unique_ptr<T> copy;
      if (value) {
        copy = std::make_unique<T>();
        copy->Assign(*value);
      }
      SetValue(key, std::move(copy));
    }
  }
};

}  // namespace qx
