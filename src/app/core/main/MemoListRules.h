#pragma once
// Small rules of the memo list and the status bar.
#include <cstdint>
#include <string>

namespace qx {

// The display order: 0 newest first, 1 oldest first, 2 title A to Z, 3 title Z to A.
// A click on the title header (column 0) sorts by title, turning round when it already does;
// on the date header (column 1) likewise by date.
int32_t NextSortMode(int32_t column, int32_t sortMode);

// Status bar panel 1: "アイテム数: shown/total".
std::string ItemCountText(int32_t shown, int32_t total);
// Panel 1 is as wide as its text; panel 0 takes the rest of the window less 30 pixels.
int32_t StatusPanel0Width(int32_t clientWidth, int32_t panel1TextWidth);
// The title column fills what the date column and the vertical scroll bar leave, less 5 pixels.
int32_t TitleColumnWidth(int32_t listWidth, int32_t dateColumnWidth, int32_t scrollBarWidth);

}  // namespace qx
