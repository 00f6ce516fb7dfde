/*
 * Title helpers for the edit window: a title's category prefix, a one-line title from edit text,
 * the helper box height, and TTitleHelper, which cycles the title's prefix through the configured
 * entries. Cycle inserts the title's own prefix as entry 0 on its first call, and Hide removes it
 * again while the box is shown.
 */
#include "app/core/edit/TitleHelper.h"

#include <algorithm>

#include "rtl/Cp932.h"
#include "rtl/SysUtils.h"

namespace qx {

std::string TitleCategoryPrefix(std::string_view Title, std::string_view Delimiter) {
  if (Delimiter.size() != 1 || IsLeadByte(Delimiter[0])) return {};
  size_t p = LastDelimiter(Delimiter, Title);  // 1-based, by characters; 0 when none
  if (p == 0) return {};
  while (p < Title.size() && Title[p] == ' ') ++p;
  return std::string(Title.substr(0, p));
}

std::string TitleFromEdit(std::string_view Text) {
  std::string s(Text);
  std::replace(s.begin(), s.end(), '\r', ' ');
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

int32_t TitleHelperBoxHeight(int32_t EntryCount, int32_t ItemHeight, int32_t EditorHeight) {
  // One row more than the entries, capped at the editor height: 4 entries of 18 give 90, cut to 60
  // when the editor is 60 high.
  const int64_t wanted = (static_cast<int64_t>(EntryCount) + 1) * ItemHeight;
  return static_cast<int32_t>(std::min<int64_t>(wanted, EditorHeight));
}

void TTitleHelper::SetEntries(const TStringList& SettingsEntries) {
  entries_.clear();
  for (int i = 0; i < SettingsEntries.Count(); ++i) entries_.push_back(SettingsEntries[i]);
  shown_ = false;
  index_ = -1;
  prefixLength_ = 0;
}

bool TTitleHelper::Cycle(int32_t Delta, std::string_view Text, std::string_view Delimiter,
                         TStep& Step) {
  if (entries_.empty()) return false;
  Step.Opened = !shown_;
  if (!shown_) {
    const std::string prefix = TitleCategoryPrefix(Text, Delimiter);
    prefixLength_ = static_cast<int32_t>(prefix.size());
    entries_.insert(entries_.begin(), prefix);
    shown_ = true;
    index_ = 0;
  }
  // From the title's own prefix the first step goes on to the neighbouring entry.
  const int32_t n = static_cast<int32_t>(entries_.size());
  // The double modulo keeps negative steps in range: index 0 with Delta -1 among three entries
  // gives 2.
  index_ = static_cast<int32_t>(((static_cast<int64_t>(index_) + Delta) % n + n) % n);
  const std::string& entry = entries_[static_cast<size_t>(index_)];
  // The prefix placed by the previous step is replaced; the rest of the title stays.
  const size_t cut = std::min(static_cast<size_t>(prefixLength_), Text.size());
  Step.Text = entry + std::string(Text.substr(cut));
  prefixLength_ = static_cast<int32_t>(entry.size());
  Step.SelectedIndex = index_;
  Step.PrefixLength = prefixLength_;
  return true;
}

void TTitleHelper::Hide() {
  if (!shown_) return;
  entries_.erase(entries_.begin());
  shown_ = false;
  index_ = -1;
}

}  // namespace qx
