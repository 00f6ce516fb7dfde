#pragma once
// One memo: a title line (with its categories), a date and body lines.
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/DateUtils.h"

namespace qx {

class TMemoFile;
class TConfig;

// A number never handed out twice in a run, shared by memos and memo files: whoever keeps a memo
// or file without owning it (history, plug-ins, the external editor) keeps this number and finds
// the object again among the live ones, so a freed object's reused address can never be taken
// for it. Never 0.
uint32_t NewMemoStoreId();

class TMemoItem {
 public:
  // A new memo is "新規メモ", dated now, and marks its file modified.
  explicit TMemoItem(TMemoFile* owner);
  // A memo as read from a file: title and date given, not modified, its file untouched.
  TMemoItem(TMemoFile* owner, const std::string& title, TDateTime date);
  TMemoItem(const TMemoItem&) = delete;
  TMemoItem& operator=(const TMemoItem&) = delete;

  // Title, date and body of source; categories and icon are derived anew from the title.
  void Assign(const TMemoItem& source);

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value);
  const std::string& Caption() const { return caption_; }
  const std::vector<std::string>& Categories() const { return categories_; }
  const std::string& CategoryText() const { return categoryText_; }
  bool IsPrior() const { return isPrior_; }
  int32_t IconIndex() const { return iconIndex_; }

  TDateTime Date = 0;
  std::vector<std::string> Lines;

  uint32_t Id() const { return id_; }

  TMemoFile* Owner() const { return owner_; }
  void SetOwner(TMemoFile* file) { owner_ = file; }

  bool Modified() const { return modified_; }
  // Sets the flag of the memo and of its file (False clears both).
  void SetModified(bool value);
  void ClearModified() { modified_ = false; }

  // The first 100 bytes of the body without line breaks and TABs, for the memo list.
  std::string GetSummary() const;

  // Whether the memo satisfies every term, as split by SplitSearchText.
  bool Matches(const std::vector<std::string>& terms) const;

  // Title, then every body line followed by CR LF: the text plain searches run over.
  std::string SearchText() const;

 private:
  const TConfig* Settings() const;
  void ParseCategories(const TConfig* settings);
  void UpdatePriority(const TConfig* settings);
  void UpdateIcon(const TConfig* settings);

  const uint32_t id_ = NewMemoStoreId();
  TMemoFile* owner_;
  std::string title_;
  std::string caption_;
  std::vector<std::string> categories_;
  std::string categoryText_;
  bool modified_ = false;
  bool isPrior_ = false;
  int32_t iconIndex_ = -1;
};

// An ordered list of memos it does not own, with the selected one.
class TMemoItemList {
 public:
  int32_t ItemIndex = 0;

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TMemoItem* Items(int32_t i) const;  // throws EListError
  TMemoItem* operator[](int32_t i) const { return Items(i); }
  int32_t IndexOf(const TMemoItem* memo) const;
  void Add(TMemoItem* memo) { items_.push_back(memo); }
  void Insert(int32_t index, TMemoItem* memo);
  void Remove(const TMemoItem* memo);
  void Clear() { items_.clear(); }
  std::vector<TMemoItem*>& Raw() { return items_; }
  const std::vector<TMemoItem*>& Raw() const { return items_; }

 private:
  std::vector<TMemoItem*> items_;
};

}  // namespace qx
