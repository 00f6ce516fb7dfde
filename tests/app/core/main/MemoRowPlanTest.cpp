/*
 * Tests the planning of one memo row in the list: which colour row a list row takes, where the
 * category, caption and summary texts start, and when the icon or summary space is used. The Row
 * fixture builds default settings with fixed margins and one memo with a categorised title, two
 * lines and a date. Its Plan() calls PlanMemoRow with a fake width function, so every expected X
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "DefaultConfig.h"
#include "app/core/main/MemoRowPlan.h"
#include "memo-store/MemoFile.h"
#include "memo-store/settings/Cfg.h"

using namespace qx;

namespace {

// Every byte 6 pixels wide, bold ones 7, so the tests can say where texts go.
int32_t Width(std::string_view text, TFontStyles styles) {
  // Counts UTF-8 bytes, so "仕事" (6 bytes) is 36 wide, or 42 in bold.
  return static_cast<int32_t>(text.size()) * ((styles & fsBold) ? 7 : 6);
}

struct Row {
  // Declared before file so that it is already constructed when file takes its address, since
  // members are built in declaration order.
  TConfig settings;
  TMemoFile file{&settings};
  TMemoItem* memo;
  Row() {
    LoadDefaults(settings);
    settings.CategoryDelimiter = ":";
    settings.LeftMargin = 10;
    settings.IconMargin = 4;
    // Icons, category, summary and bold are all off, so each test turns on only what it checks and
    // plain widths stay at 6 per byte.
    settings.DrawMemoIcons = false;
    settings.DrawCategory = false;
    settings.ShowSummary = false;
    for (TColorEntry& e : settings.Colors) e.Bold = false;
    memo = file.NewMemo();
    memo->SetTitle("[仕事] 会議:議事録");
    memo->Lines = {"一行目", "二行目"};
    memo->Date = EncodeDate(2024, 3, 9) + EncodeTime(14, 5, 0, 0);
  }
  TMemoRowPlan Plan(int32_t row = 0, bool selected = false, bool focused = false,
                    int32_t labelWidth = 1000) {
    // The 2 is the list view's indent taken off LeftMargin (10 - 2 gives the X of 8 used below),
    // and 16 is the icon width.
    return PlanMemoRow(*memo, settings, row, selected, focused, labelWidth, 2, 16, Width);
  }
};

TEST(MemoRowPlan, ColourRowsFollowSelectionFocusAndParity) {
  struct Case {
    int32_t row;
    bool selected, focused;
    TMainColorRow base;
  } cases[] = {
      {0, false, false, crMemoEvenTitle},    {1, false, true, crMemoOddTitle},
      {4, false, true, crMemoEvenTitle},     {3, true, true, crMemoSelectedTitle},
      {3, true, false, crMemoInactiveTitle}, {0, true, false, crMemoInactiveTitle},
  };
  // Parity picks even or odd only for unselected rows, and focus changes only selected rows:
  // selected and focused gives Selected, selected alone gives Inactive.
  for (const Case& c : cases)
    EXPECT_EQ(MemoRowColorBase(c.row, c.selected, c.focused), c.base) << c.row;
  EXPECT_EQ(FileItemColorRow(false, true), crFileList);
  EXPECT_EQ(FileItemColorRow(true, true), crFileListHighlight);
  EXPECT_EQ(FileItemColorRow(true, false), crFileListInactive);

  Row r;
  r.settings.Colors[crMemoSelectedTitle] = {RGBToColor(1, 1, 1), RGBToColor(2, 2, 2)};
  r.settings.Colors[crMemoSelectedSummary].FwColor = RGBToColor(3, 3, 3);
  r.settings.Colors[crMemoEvenTitle].Bold = true;
  r.settings.ShowSummary = true;
  const TMemoRowPlan p = r.Plan(1, true, true);
  EXPECT_EQ(p.Background, RGBToColor(2, 2, 2));
  ASSERT_EQ(p.Texts.size(), 2u);
  EXPECT_EQ(p.Texts[0].Color, RGBToColor(1, 1, 1));
  // Text 0 is bold although only the even title row was set bold.
  EXPECT_EQ(p.Texts[0].Styles, fsBold) << "styles always come from the even rows";
  EXPECT_EQ(p.Texts[1].Color, RGBToColor(3, 3, 3));
  EXPECT_EQ(p.DateColor, RGBToColor(1, 1, 1));
  EXPECT_EQ(p.Date, "2024/03/09");
}

TEST(MemoRowPlan, TextsFollowEachOtherFromTheLeftMargin) {
  Row r;
  // The title alone, from LeftMargin less the list view's own indent.
  TMemoRowPlan p = r.Plan();
  ASSERT_EQ(p.Texts.size(), 1u);
  EXPECT_EQ(p.Texts[0], (TMemoRowText{"[仕事] 会議:議事録", 8, p.Texts[0].Color, 0}));
  EXPECT_EQ(p.IconIndex, -1);

  // Categories first, then the caption without them, then the summary.
  r.settings.DrawCategory = true;
  r.settings.ShowSummary = true;
  p = r.Plan();
  ASSERT_EQ(p.Texts.size(), 3u);
  const std::string category = r.memo->CategoryText();
  ASSERT_FALSE(category.empty());
  EXPECT_EQ(p.Texts[0].Text, category);
  EXPECT_EQ(p.Texts[0].X, 8);
  EXPECT_EQ(p.Texts[1].Text, r.memo->Caption());
  // The category is followed by one space: with "[仕事]" (8 bytes) plus the space, the caption would
  // start at 8 + 54 = 62.
  EXPECT_EQ(p.Texts[1].X, 8 + Width(category + " ", 0));
  EXPECT_EQ(p.Texts[2].Text, " - " + r.memo->GetSummary());
  EXPECT_EQ(p.Texts[2].X, p.Texts[1].X + Width(r.memo->Caption(), 0));
}

TEST(MemoRowPlan, IconSpaceIsKeptWithoutAnIconAndAnEmptyCategoryMovesNothing) {
  Row r;
  r.settings.DrawMemoIcons = true;
  r.settings.DrawCategory = true;
  r.memo->SetTitle("カテゴリなし");
  ASSERT_EQ(r.memo->IconIndex(), -1);
  const TMemoRowPlan p = r.Plan();
  EXPECT_EQ(p.IconIndex, -1);
  EXPECT_EQ(p.IconX, 8);
  ASSERT_EQ(p.Texts.size(), 2u);
  EXPECT_EQ(p.Texts[0].Text, "");
  // The icon's width and margin, and nothing for the empty category.
  EXPECT_EQ(p.Texts[0].X, 8 + 16 + 4);
  EXPECT_EQ(p.Texts[1].X, 8 + 16 + 4);
}

TEST(MemoRowPlan, ANarrowLabelLeavesTheSummaryOut) {
  Row r;
  r.settings.ShowSummary = true;
  // The title is 25 bytes, so titleEnd = 8 + 150 = 158; the summary is planned only when
  // labelWidth is above that.
  const int32_t titleEnd = 8 + Width(r.memo->Title(), 0);
  EXPECT_EQ(r.Plan(0, false, false, titleEnd + 1).Texts.size(), 2u);
  EXPECT_EQ(r.Plan(0, false, false, titleEnd).Texts.size(), 1u);
}

}  // namespace
