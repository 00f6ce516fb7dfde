/*
 * Decides for each action which keys apply with the current focus. PaneMaskOf turns the focus into
 * pane bits. ShortCutsForPane parses an "A|B|…" text, and PaneShortCuts runs it over the whole
 * action list. ShortCutOwner returns the first action claiming a key, so action order settles a
 * clash.
 */
#include "app/core/main/PaneShortCuts.h"

#include <algorithm>
#include <string>

namespace qx {

int32_t PaneMaskOf(TFocusPane pane) {
  switch (pane) {
    case TFocusPane::kFileList:
      return paneFileList;
    case TFocusPane::kMemoList:
      // The memo list sets both bits, so an action tagged for either the list or the tabs gets its
      // keys there.
      return paneMemoList | paneMemoTabs;
    case TFocusPane::kSearchBox:
      return paneSearchBox;
    case TFocusPane::kEditor:
      return paneEditor;
    case TFocusPane::kNone:
      break;
  }
  return 0;
}

TActionShortCuts ShortCutsForPane(int32_t tag, int32_t paneMask, std::string_view texts) {
  TActionShortCuts r;
  // An action with no bit in common gets no shortcut, which leaves the key free for an action of
  // the focused pane.
  if ((tag & paneMask) == 0) return r;
  bool first = true;
  for (;;) {
    const size_t bar = texts.find('|');  // "|" ends no kanji in a shortcut text
    const std::string_view text = texts.substr(0, bar);
    const TShortCut key = TextToShortCut(text);
    // The first part is the primary shortcut even when it names no key; later parts are kept only
    // when non-zero, so an empty first part leaves primary 0 and the secondary keys intact.
    if (first)
      r.ShortCut = key;
    else if (key != 0)
      r.Secondary.push_back(key);
    first = false;
    if (bar == std::string_view::npos) break;
    texts.remove_prefix(bar + 1);
  }
  return r;
}

std::vector<TActionShortCuts> PaneShortCuts(const std::vector<TActionItem>& actions,
                                            int32_t paneMask, TAssocArrayString& keyMap) {
  std::vector<TActionShortCuts> r;
  r.reserve(actions.size());
  for (const TActionItem& a : actions)
    r.push_back(
        ShortCutsForPane(a.Tag, paneMask, keyMap.Contains(a.Name) ? keyMap.GetValue(a.Name) : ""));
  return r;
}

int32_t ShortCutOwner(const std::vector<TActionShortCuts>& shortCuts, TShortCut key) {
  // Key 0 never matches, even though every action without a shortcut holds 0.
  if (key == 0) return -1;
  for (size_t i = 0; i < shortCuts.size(); ++i) {
    const TActionShortCuts& s = shortCuts[i];
    if (s.ShortCut == key ||
        std::find(s.Secondary.begin(), s.Secondary.end(), key) != s.Secondary.end())
      return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace qx
