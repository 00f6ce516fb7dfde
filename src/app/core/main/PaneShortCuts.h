#pragma once
// Shortcuts follow the focus: whenever the focus moves into the file list, the memo list or
// tabs, the search box, or the editor or title box, every action (the main window's and the
// edit window's) takes its shortcut texts from the settings, but only where its pane mask has
// the focused pane's bit. "A|B" gives the shortcut A and the secondary shortcut B. So one key
// can serve two actions in different panes (Ctrl+Tab: the next tab in the memo list, the next
// control in the editor).
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/core/PaneMasks.h"
#include "app/core/settings/KeyAssignment.h"
#include "memo-store/settings/Assocary.h"
#include "rtl/ShortCut.h"

namespace qx {

enum class TFocusPane { kNone, kFileList, kMemoList, kSearchBox, kEditor };
// kMemoList stands for the memo list and the tab control, kEditor for the editor and the title
// box; kNone (another control) gives no pane bit, so no action has a shortcut.
int32_t PaneMaskOf(TFocusPane pane);

struct TActionShortCuts {
  TShortCut ShortCut = 0;
  std::vector<TShortCut> Secondary;  // texts that name no key are left out
  bool operator==(const TActionShortCuts&) const = default;
};

// The shortcuts of an action with tag for the focused paneMask, from its settings text.
TActionShortCuts ShortCutsForPane(int32_t tag, int32_t paneMask, std::string_view texts);

// The shortcuts of every action, in the order given (the main window's list, then the edit
// window's), from the settings' key map.
std::vector<TActionShortCuts> PaneShortCuts(const std::vector<TActionItem>& actions,
                                            int32_t paneMask, TAssocArrayString& keyMap);
// The first action that owns key (as shortcut or secondary shortcut), or -1. The key belongs
// to that action alone: when it is disabled the key goes on to the focused control.
int32_t ShortCutOwner(const std::vector<TActionShortCuts>& shortCuts, TShortCut key);

}  // namespace qx
