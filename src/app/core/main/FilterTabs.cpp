/*
 * Index arithmetic and edits on a memo file's filter list, where none of these functions delete,
 * lock or move index 0. Tab indexes go through ClampTabIndex, and the delete and drop functions
 * return the tab to select next (or -1), so the caller can put its tab control back in step after
 * the list changed. Saving and restoring map every file's filters beyond filter 0 to and from the
 * settings table by file name.
 */
#include "app/core/main/FilterTabs.h"

#include <algorithm>

#include "memo-store/MemoFile.h"
#include "rtl/SysUtils.h"

namespace qx {

int32_t ClampTabIndex(int32_t index, int32_t count) {
  if (count <= 0 || index < 0) return 0;
  return std::min(index, count - 1);
}

int32_t NextTabIndex(int32_t index, int32_t count) {
  if (count <= 0) return 0;
  // The index is clamped before it wraps: with count 3, index 2 gives 0, and an index of 7 is
  // clamped to 2 and also gives 0.
  return (ClampTabIndex(index, count) + 1) % count;
}

int32_t PrevTabIndex(int32_t index, int32_t count) {
  if (count <= 0) return 0;
  // Adding count before subtracting keeps the value non-negative: index 0 with count 3 gives (0 +
  // 3 - 1) % 3 = 2.
  return (ClampTabIndex(index, count) + count - 1) % count;
}

int32_t TabIndexForFile(const TMemoFile& file) {
  return ClampTabIndex(file.TabIndex, file.Filters.Count());
}

TFilter* FilterOfTab(const TMemoFile& file, int32_t tab) {
  if (file.Filters.Count() == 0) return nullptr;
  return file.Filters[ClampTabIndex(tab, file.Filters.Count())];
}

TMemoItem* MemoAtRow(const TMemoItemList& list, int32_t row) {
  if (row < 0 || row >= list.Count()) return nullptr;
  return list[row];
}

int32_t SelectableMemoRow(int32_t index, int32_t count) {
  if (index < 0 || count <= 0) return -1;
  return std::min(index, count - 1);
}

int32_t RememberedMemoRow(const TMemoItemList& filter) {
  if (filter.Count() == 0) return -1;
  // The empty check above ensures 0 <= Count() - 1, which std::clamp needs.
  return std::clamp(filter.ItemIndex, 0, filter.Count() - 1);
}

TFilter* AddFilterTab(TMemoFile& file, const std::string& text, std::string& error) {
  try {
    return file.AddFilter(text);
  } catch (const Exception& e) {
    error = e.Message();
    return nullptr;
  }
}

bool CanDeleteTab(const TMemoFile& file, int32_t tab) {
  return tab > 0 && tab < file.Filters.Count() && !file.Filters[tab]->Locked;
}

bool CanLockTab(const TMemoFile& file, int32_t tab) {
  return tab > 0 && tab < file.Filters.Count();
}

int32_t DeleteFilterTab(TMemoFile& file, int32_t tab, int32_t selected) {
  if (!CanDeleteTab(file, tab)) return -1;
  // Worked out before the delete. Deleting a tab left of the selection shifts the selection down
  // by one: with tabs 0 to 4, selected 3 and tab 1 deleted, next is 2. Deleting the selected tab
  // itself keeps the index, so the selection lands on its right neighbour, or on the last tab
  // after clamping.
  const int32_t next = tab >= selected ? selected : selected - 1;
  file.Filters.Delete(tab);
  return ClampTabIndex(next, file.Filters.Count());
}

int32_t DeleteUnlockedTabs(TMemoFile& file, int32_t selected) {
  bool deleted = false;
  // Walking down from the end means each delete shifts only tabs already visited. Stopping at k ==
  // 1 keeps filter 0.
  for (int32_t k = file.Filters.Count() - 1; k >= 1; --k) {
    if (file.Filters[k]->Locked) continue;
    file.Filters.Delete(k);
    deleted = true;
  }
  return deleted ? ClampTabIndex(selected, file.Filters.Count()) : -1;
}

bool CanDropTab(int32_t source, int32_t target, int32_t count) {
  return source >= 1 && target >= 1 && source < count && target < count && source != target;
}

int32_t DropFilterTab(TMemoFile& file, int32_t source, int32_t target) {
  if (!CanDropTab(source, target, file.Filters.Count())) return -1;
  file.Filters.Move(source, target);
  return target;
}

TFilterTabTable SaveFilterTabs(const TMemoFileList& files) {
  TFilterTabTable table;
  table.reserve(static_cast<size_t>(files.Count()));
  for (int32_t i = 0; i < files.Count(); ++i) {
    const TMemoFile& file = *files[i];
    std::vector<TFilterTabEntry>& entry = table.emplace_back();
    for (int32_t k = 1; k < file.Filters.Count(); ++k) {
      const TFilter& f = *file.Filters[k];
      // Only a file's first record carries its name, which RestoreFilterTabs looks up through
      // entry.front().FileName. A file with nothing beyond filter 0 still gets an empty entry, and
      // restoring skips it.
      entry.push_back(MakeFilterTabEntry(k == 1 ? file.GetName() : "", f.FilterText, f.Locked));
    }
  }
  return table;
}

void RestoreFilterTabs(TMemoFileList& files, const TFilterTabTable& table,
                       std::vector<std::string>& errors) {
  for (const std::vector<TFilterTabEntry>& entry : table) {
    if (entry.empty()) continue;
    // An entry whose file is no longer in the list is skipped as a whole.
    const int32_t i = files.IndexOfName(entry.front().FileName);
    if (i < 0) continue;
    for (const TFilterTabEntry& record : entry) {
      std::string error;
      TFilter* filter = AddFilterTab(*files[i], record.Filter, error);
      if (filter)
        filter->Locked = record.Locked;
      else
        errors.push_back(error + "\r\n" + record.Filter);
    }
  }
}

}  // namespace qx
