#pragma once
// The user's colouring keywords and the colour classes the editor draws them with.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "memo-store/settings/Colors.h"

namespace qx {

struct TZvKeyword {
  std::string Word = "新規強調キーワード";  // the word, or the pattern when RegExpr is set
  bool RegExpr = false;
  bool Line = false;  // colour the whole row where it occurs
  bool WholeWord = false;
  bool CaseSensitive = false;
  int32_t Color = 0;  // keyword class 0 .. 9, editor colour row 9 + Color

  void Assign(const TZvKeyword& Source) { *this = Source; }
  bool operator==(const TZvKeyword&) const = default;
};

struct TZvKeywordColor {
  TColor FwColor = 0;
  TColor BgColor = 0xFFFFFF;
  bool Transparent = false;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;  // no setting holds it
};

// A list that owns its elements.
template <typename T>
class TOwningList {
 public:
  int Count() const { return static_cast<int>(Items_.size()); }
  T& Items(int i) { return *Items_.at(static_cast<size_t>(i)); }
  const T& Items(int i) const { return *Items_.at(static_cast<size_t>(i)); }
  T& operator[](int i) { return Items(i); }
  const T& operator[](int i) const { return Items(i); }
  T& Add(std::unique_ptr<T> Item) {
    Items_.push_back(std::move(Item));
    return *Items_.back();
  }
  void Delete(int i) { Items_.erase(Items_.begin() + i); }
  void Clear() { Items_.clear(); }
  // Replaces the content with copies of Source's elements.
  void Assign(const TOwningList& Source) {
    if (&Source == this) return;
    Clear();
    for (const auto& p : Source.Items_) Add(std::make_unique<T>(*p));
  }

 private:
  std::vector<std::unique_ptr<T>> Items_;
};

using TZvKeywordList = TOwningList<TZvKeyword>;
using TZvKeywordColorList = TOwningList<TZvKeywordColor>;

}  // namespace qx
