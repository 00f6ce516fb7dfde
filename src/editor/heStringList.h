// Row lists: each item carries the row text, a second string, an integer and two flag words
// that the row store packs its per-row state into.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/heClasses.h"

namespace qx::editor {

class TheStringList : public TObject {
 public:
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

  TheStringList() = default;
  ~TheStringList() override;
  TheStringList(const TheStringList&) = delete;
  TheStringList& operator=(const TheStringList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  int Capacity() const { return capacity_; }
  // Refuses a capacity below Count: the rows would be lost silently.
  void SetCapacity(int n);

  const std::string& Get(int index) const { return At(index).S; }
  const std::string& operator[](int index) const { return Get(index); }
  void Put(int index, std::string s);
  const std::string& GetDataStr(int index) const { return At(index).DataStr; }
  void PutDataStr(int index, std::string s) { At(index).DataStr = std::move(s); }
  int32_t GetData(int index) const { return At(index).Data; }
  void PutData(int index, int32_t v) { At(index).Data = v; }
  uint32_t GetFlags1(int index) const { return At(index).Flags1; }
  void PutFlags1(int index, uint32_t v) { At(index).Flags1 = v; }
  uint32_t GetFlags2(int index) const { return At(index).Flags2; }
  void PutFlags2(int index, uint32_t v) { At(index).Flags2 = v; }

  virtual int Add(std::string s);
  virtual void Insert(int index, std::string s);
  virtual void Delete(int index);
  virtual void Exchange(int index1, int index2);
  virtual void Clear();

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // The whole item (text, second string, integer and both flag words) copied from another list.
  void CopyItem(int index, const TheStringList& from, int fromIndex);

 protected:
  virtual void Changed();
  virtual void Changing();
  virtual void SetUpdateState(bool updating);

  struct Item {
    std::string S;
    std::string DataStr;
    int32_t Data = 0;
    uint32_t Flags1 = 0;
    uint32_t Flags2 = 0;
  };
  Item& At(int index);
  const Item& At(int index) const;
  void Grow();

  std::vector<Item> items_;
  int capacity_ = 0;
  int updateCount_ = 0;
};

class TRowAttributeStringList : public TheStringList {
 public:
  int GetRowAttribute(int i) const { return GetFlags1(i) & 3; }
  void SetRowAttribute(int i, int v) { SetBits1(i, 0, 2, static_cast<uint32_t>(v)); }
  // The attribute of the row above, kept with the row's parse state.
  int GetPrevRowAttribute(int i) const { return (GetFlags1(i) >> 2) & 3; }
  void SetPrevRowAttribute(int i, int v) { SetBits1(i, 2, 2, static_cast<uint32_t>(v)); }
  int GetBracketIndex(int i) const { return static_cast<int>((GetFlags1(i) >> 4) & 15) - 2; }
  void SetBracketIndex(int i, int v) { SetBits1(i, 4, 4, static_cast<uint32_t>(v + 2)); }
  int GetRowByte1(int i) const { return (GetFlags1(i) >> 8) & 255; }
  void SetRowByte1(int i, int v) { SetBits1(i, 8, 8, static_cast<uint32_t>(v)); }
  int GetRowByte2(int i) const { return (GetFlags1(i) >> 16) & 255; }
  void SetRowByte2(int i, int v) { SetBits1(i, 16, 8, static_cast<uint32_t>(v)); }
  int GetRowByte3(int i) const { return (GetFlags1(i) >> 24) & 255; }
  void SetRowByte3(int i, int v) { SetBits1(i, 24, 8, static_cast<uint32_t>(v)); }
  int GetRowByte4(int i) const { return GetFlags2(i) & 255; }
  void SetRowByte4(int i, int v) { SetBits2(i, 0, 8, static_cast<uint32_t>(v)); }
  int GetRowByte5(int i) const { return (GetFlags2(i) >> 8) & 255; }
  void SetRowByte5(int i, int v) { SetBits2(i, 8, 8, static_cast<uint32_t>(v)); }
  uint16_t GetRowMarks(int i) const { return static_cast<uint16_t>(GetFlags2(i) >> 16); }
  void SetRowMarks(int i, uint16_t v) { SetBits2(i, 16, 16, v); }

 private:
  // Every setter masks its value to its width, so a bad value never spills into a neighbour.
  void SetBits1(int i, int shift, int width, uint32_t v) {
    PutFlags1(i, Replace(GetFlags1(i), shift, width, v));
  }
  void SetBits2(int i, int shift, int width, uint32_t v) {
    PutFlags2(i, Replace(GetFlags2(i), shift, width, v));
  }
  static uint32_t Replace(uint32_t word, int shift, int width, uint32_t v) {
    const uint32_t mask = (width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1)) << shift;
    return (word & ~mask) | ((v << shift) & mask);
  }
};

// Used for the store itself and for the temporary row lists that wrapping fills.
class TEditorStringList : public TRowAttributeStringList {};

// Replaces the list's content with the lines of text (CR, LF or CR LF end a line).
void TextToStrings(std::string_view text, TheStringList& list);
void TextToStrings(std::string_view text, TStringList& list);

}  // namespace qx::editor
