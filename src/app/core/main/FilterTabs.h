#pragma once
// The filter tabs of the selected memo file as numbers: which tab and which memo row a
// selection lands on, deleting, locking and reordering tabs, and storing every file's tabs in
// the settings. Tab k shows the file's filter k; tab 0 shows all of its memos and is locked.
// The window keeps its tab control in step with the file's filters and selects what these
// return.
#include <cstdint>
#include <string>
#include <vector>

#include "memo-store/settings/Cfg.h"

namespace qx {

class TFilter;
class TMemoFile;
class TMemoFileList;
class TMemoItem;
class TMemoItemList;

// The tab a selection lands on: negative gives 0, beyond the last the last (0 without tabs).
// Every selection goes through it, also while files are dragged.
int32_t ClampTabIndex(int32_t index, int32_t count);
int32_t NextTabIndex(int32_t index, int32_t count);
int32_t PrevTabIndex(int32_t index, int32_t count);
// The tab a file shows when it is selected: its remembered tab, clamped to its tabs, so the memo
// list never keeps the previous file's filter.
int32_t TabIndexForFile(const TMemoFile& file);
// The filter of a tab, the index clamped; none for a file without filters.
TFilter* FilterOfTab(const TMemoFile& file, int32_t tab);

// The memo at a row of a list, or none for a row outside it (a row left over from before a
// refresh, a move or a tab reorder).
TMemoItem* MemoAtRow(const TMemoItemList& list, int32_t row);
// The row a selection of index lands on: clamped to the last row; -1 (none) for a negative index
// or an empty list.
int32_t SelectableMemoRow(int32_t index, int32_t count);
// The row a tab shows selected when it is selected: the filter's remembered row clamped into
// the list, -1 for an empty filter.
int32_t RememberedMemoRow(const TMemoItemList& filter);

// A new tab for a search text. A text that cannot be searched (a bad phrase) adds nothing and
// gives none, with the reason in error.
TFilter* AddFilterTab(TMemoFile& file, const std::string& text, std::string& error);

// Whether the tab commands apply to tab (the one under the mouse or the selected one).
bool CanDeleteTab(const TMemoFile& file, int32_t tab);
bool CanLockTab(const TMemoFile& file, int32_t tab);
// Frees the filter of tab; the tab to select afterwards (the same filter as selected where it
// still exists), or -1 when the tab cannot be deleted (tab 0, a locked tab, no such tab).
int32_t DeleteFilterTab(TMemoFile& file, int32_t tab, int32_t selected);
// Frees every unlocked filter but filter 0, from the last down; the tab to select afterwards, or
// -1 when none was deleted.
int32_t DeleteUnlockedTabs(TMemoFile& file, int32_t selected);
// A dragged tab may be dropped on another tab; tab 0 neither moves nor takes a drop.
bool CanDropTab(int32_t source, int32_t target, int32_t count);
// Moves the filter of source to target; the tab to select is the dropped one, so the selection
// and the memo list show the same filter. -1 when the drop is refused.
int32_t DropFilterTab(TMemoFile& file, int32_t source, int32_t target);

// The stored table: one entry per memo file in list order (trash included), with one record per
// filter beyond filter 0; the first record carries the file's name.
TFilterTabTable SaveFilterTabs(const TMemoFileList& files);
// Adds the stored tabs to the files found by name (ignoring case). A stored tab that cannot be
// searched is dropped and reported once in errors; the others are restored.
void RestoreFilterTabs(TMemoFileList& files, const TFilterTabTable& table,
                       std::vector<std::string>& errors);

}  // namespace qx
