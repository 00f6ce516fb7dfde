// The string list: lines of CP932 text with an optional object pointer per line.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/SysUtils.h"

namespace qx {

// Moves the element at From to position To, the others keeping their order; EListError when
// either index is outside Items.
template <typename T>
void MoveListItem(std::vector<T>& Items, int From, int To) {
  const int count = static_cast<int>(Items.size());
  if (From < 0 || From >= count || To < 0 || To >= count) throw EListError();
  T item = std::move(Items[static_cast<size_t>(From)]);
  Items.erase(Items.begin() + From);
  Items.insert(Items.begin() + To, std::move(item));
}

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  // Negative when A sorts before B.
  using TCompare = std::function<int(const TStringList& List, int A, int B)>;

  TStringList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  // EListError when Index is out of range.
  const std::string& Strings(int Index) const;
  const std::string& operator[](int Index) const { return Strings(Index); }
  void Put(int Index, std::string S);  // EListError on a sorted list
  // Non-owning: whoever owns the objects frees them.
  void* Objects(int Index) const;
  void PutObject(int Index, void* Object);

  // Index of the new line. A sorted list puts it in its place and follows Duplicates.
  int Add(std::string S);
  int AddObject(std::string S, void* Object);
  void AddStrings(const TStringList& Other);
  void Insert(int Index, std::string S);  // EListError on a sorted list
  void InsertObject(int Index, std::string S, void* Object);
  void Delete(int Index);
  void Clear();
  void Exchange(int A, int B);
  void Move(int From, int To);
  void Assign(const TStringList& Other);  // lines, objects and options

  // Compared as the list compares (AnsiCompareText, or bytes when CaseSensitive); -1 if none.
  int IndexOf(std::string_view S) const;
  int IndexOfObject(const void* Object) const;
  // Sorted lists: true when found; Index is where S is or would go.
  bool Find(std::string_view S, int& Index) const;

  void Sort();  // stable
  void CustomSort(const TCompare& Compare);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates Value) { duplicates_ = Value; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool Value);
  int CompareStrings(std::string_view A, std::string_view B) const;

  // Every line followed by CR LF.
  std::string Text() const;
  // One line for each line of Text (TextLines.h).
  void SetText(std::string_view Text);
  // EFileError when the file cannot be read / written.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;

  // "name=value" lines: the name is the text before the first "=" ("" when there is none).
  std::string Names(int Index) const;
  std::string ValueFromIndex(int Index) const;
  int IndexOfName(std::string_view Name) const;
  std::string Values(std::string_view Name) const;
  // An empty value deletes the line, as the class library does.
  void SetValue(std::string_view Name, std::string_view Value);

  // Comma-separated, quoting ("...", doubled quotes) any line with a blank, comma or quote.
  std::string CommaText() const;
  void SetCommaText(std::string_view Text);

 private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };
  void CheckIndex(int Index) const;
  void CheckUnsorted() const;
  int InsertSorted(std::string S, void* Object);

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

// The hashed list of the class library only speeds up look-ups; sorted lists find by
// binary search here, which serves the same purpose.
using THashedStringList = TStringList;

}  // namespace qx
