/*
 * Turns a memo and the settings into a TMemoRowPlan. A colour base taken from the row's state
 * picks three consecutive colour rows. An x position then moves left to right through icon,
 * category, title and summary, advanced by widths that the caller's textWidth measures. Font
 * styles always come from the even rows; only the colours depend on the state.
 */
#include "app/core/main/MemoRowPlan.h"

#include "memo-store/MemoItem.h"
#include "memo-store/settings/Cfg.h"
#include "rtl/DateUtils.h"

namespace qx {

namespace {

// The date column shows the day only: "YYYY/MM/DD" of "YYYY/MM/DD hh:mm".
constexpr size_t kDateLength = 10;

TFontStyles StylesOfRow(const TConfig& settings, int32_t row) {
  // Indexes Colors directly by the enum value, so row must lie within the colour table.
  return TConfig::ColorStyles(settings.Colors[static_cast<size_t>(row)]);
}

}  // namespace

TMainColorRow MemoRowColorBase(int32_t row, bool selected, bool listFocused) {
  if (selected) return listFocused ? crMemoSelectedTitle : crMemoInactiveTitle;
  // Unselected rows alternate by index: row 3 gives crMemoOddTitle (3), and its summary and
  // category are rows 4 and 5.
  return row % 2 == 0 ? crMemoEvenTitle : crMemoOddTitle;
}

TMainColorRow FileItemColorRow(bool selected, bool listFocused) {
  if (!selected) return crFileList;
  return listFocused ? crFileListHighlight : crFileListInactive;
}

TMemoRowPlan PlanMemoRow(const TMemoItem& memo, const TConfig& settings, int32_t row, bool selected,
                         bool listFocused, int32_t labelWidth, int32_t indentWidth,
                         int32_t iconWidth, const TTextWidth& textWidth) {
  const int32_t base = MemoRowColorBase(row, selected, listFocused);
  auto colour = [&](int32_t part) {
    // part is the offset from base (0 title, 1 summary, 2 category); a selected row in the focused
    // list gives 6 + 2 = crMemoSelectedCategory.
    return settings.Colors[static_cast<size_t>(base + part)].FwColor;
  };
  // Styles always come from the even rows.
  const TFontStyles titleStyle = StylesOfRow(settings, crMemoEvenTitle);
  const TFontStyles summaryStyle = StylesOfRow(settings, crMemoEvenSummary);
  const TFontStyles categoryStyle = StylesOfRow(settings, crMemoEvenCategory);

  TMemoRowPlan plan;
  plan.Background = settings.Colors[static_cast<size_t>(base)].BgColor;
  // x can start negative: a LeftMargin of 4 and an indent of 16 give -12.
  int32_t x = settings.LeftMargin - indentWidth;
  if (settings.DrawMemoIcons) {
    // Space for the icon is added whenever icons are drawn, even for a memo without one, so the
    // titles line up.
    plan.IconIndex = memo.IconIndex();
    plan.IconX = x;
    x += iconWidth + settings.IconMargin;
  }
  if (settings.DrawCategory) {
    const std::string& category = memo.CategoryText();
    plan.Texts.push_back({category, x, colour(2), categoryStyle});
    // The category is measured with a trailing space; an empty category is still pushed but moves
    // nothing.
    if (!category.empty()) x += textWidth(category + " ", categoryStyle);
  }
  // When the category is drawn, Caption is shown instead of Title.
  const std::string& title = settings.DrawCategory ? memo.Caption() : memo.Title();
  plan.Texts.push_back({title, x, colour(0), titleStyle});
  x += textWidth(title, titleStyle);
  // The summary goes in only if the title ends short of the label's width, and it starts right
  // where the title ends.
  if (settings.ShowSummary && labelWidth > x)
    plan.Texts.push_back({" - " + memo.GetSummary(), x, colour(1), summaryStyle});
  // Keeps the first 10 characters, the day part.
  plan.Date = FormatMemoDateTime(memo.Date).substr(0, kDateLength);
  plan.DateColor = colour(0);
  return plan;
}

}  // namespace qx
