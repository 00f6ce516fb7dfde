#pragma once
// What a row of the memo list and an item of the file list show, as data: which colour row of
// the settings applies, and where each text of a memo row goes. The windows measure texts with
// their fonts (the callback) and draw the plan.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "memo-store/settings/Colors.h"

namespace qx {

class TConfig;
class TMemoItem;

// The rows of the main window's colour table.
enum TMainColorRow : int32_t {
  crMemoEvenTitle = 0,
  crMemoEvenSummary,
  crMemoEvenCategory,
  crMemoOddTitle,
  crMemoOddSummary,
  crMemoOddCategory,
  crMemoSelectedTitle,
  crMemoSelectedSummary,
  crMemoSelectedCategory,
  crMemoInactiveTitle,
  crMemoInactiveSummary,
  crMemoInactiveCategory,
  crInfo,
  crInfoActive,
  crInfoLabel,
  crFileList,
  crFileListHighlight,
  crFileListInactive,
  crSearch,
  crSearchActive,
};

// The first row of the three (title, summary, category) a memo row is drawn with: a selected
// row in the focused list, a selected row in a list without the focus, an even or odd row.
TMainColorRow MemoRowColorBase(int32_t row, bool selected, bool listFocused);
// The colour row of a file list item.
TMainColorRow FileItemColorRow(bool selected, bool listFocused);

struct TMemoRowText {
  std::string Text;
  int32_t X = 0;  // from the label's left edge
  TColor Color = 0;
  TFontStyles Styles = 0;
  bool operator==(const TMemoRowText&) const = default;
};

struct TMemoRowPlan {
  TColor Background = 0;   // fills the row's whole selection rectangle
  int32_t IconIndex = -1;  // an image of the memo icons at IconX, or none
  int32_t IconX = 0;
  std::vector<TMemoRowText> Texts;  // category, title, summary, as far as they are drawn
  std::string Date;                 // YYYY/MM/DD, right of the label, plain, title colour
  TColor DateColor = 0;
};

using TTextWidth = std::function<int32_t(std::string_view text, TFontStyles styles)>;

// The plan of one memo row. labelWidth is the width of the row's label (the title column less
// the indent the list view keeps for its small images, indentWidth); iconWidth is the width of
// the memo icons. Settings: LeftMargin, IconMargin, DrawMemoIcons, DrawCategory, ShowSummary and
// the colour rows. Rows without an icon keep the icon's space when icons are drawn, so titles
// line up; an empty category text moves nothing; the summary is left out where the texts before
// it already fill the label.
TMemoRowPlan PlanMemoRow(const TMemoItem& memo, const TConfig& settings, int32_t row, bool selected,
                         bool listFocused, int32_t labelWidth, int32_t indentWidth,
                         int32_t iconWidth, const TTextWidth& textWidth);

}  // namespace qx
