/*
 * Pure arithmetic and text for sort-header clicks, the item-count panel and column widths, with no
 * window state.
 */
#include "app/core/main/MemoListRules.h"

#include <algorithm>

#include "rtl/SysUtils.h"

namespace qx {

int32_t NextSortMode(int32_t column, int32_t sortMode) {
  // On the title header, 2 turns into 3 and any other mode into 2; for example, date mode 1
  // becomes 2.
  if (column == 0) return sortMode == 2 ? 3 : 2;
  return sortMode == 0 ? 1 : 0;
}

std::string ItemCountText(int32_t shown, int32_t total) {
  return Format("アイテム数: %d/%d", static_cast<int>(shown), static_cast<int>(total));
}

int32_t StatusPanel0Width(int32_t clientWidth, int32_t panel1TextWidth) {
  // Clamped at 0: a client width of 200 and a text width of 190 give 0, not -20.
  return std::max(0, clientWidth - 30 - panel1TextWidth);
}

int32_t TitleColumnWidth(int32_t listWidth, int32_t dateColumnWidth, int32_t scrollBarWidth) {
  // Not clamped, so a narrow list gives a negative width.
  return listWidth - dateColumnWidth - scrollBarWidth - 5;
}

}  // namespace qx
