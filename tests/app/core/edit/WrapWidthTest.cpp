#include "app/core/edit/WrapWidth.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(WrapModeView, TheThreeModesAndNothingElse) {
  auto none = WrapModeView(0).value();
  EXPECT_FALSE(none.WordWrap);
  EXPECT_EQ(none.DownButton, TWrapMode::NoWrap);
  EXPECT_EQ(none.ScrollBars, TEditorScrollBars::Both);
  auto count = WrapModeView(1).value();
  EXPECT_TRUE(count.WordWrap);
  EXPECT_TRUE(count.UseWrapCount);
  EXPECT_FALSE(count.AdjustToWidth);
  EXPECT_EQ(count.DownButton, TWrapMode::AtWrapCount);
  EXPECT_EQ(count.ScrollBars, TEditorScrollBars::Both);
  auto edge = WrapModeView(2).value();
  EXPECT_TRUE(edge.WordWrap);
  EXPECT_TRUE(edge.AdjustToWidth);
  EXPECT_FALSE(edge.UseWrapCount);
  EXPECT_EQ(edge.DownButton, TWrapMode::AtWindowEdge);
  EXPECT_EQ(edge.ScrollBars, TEditorScrollBars::Vertical);
  EXPECT_FALSE(WrapModeView(3).has_value());
  EXPECT_FALSE(WrapModeView(255).has_value());
}

TEST(AdjustedWrapByte, WidthFormula) {
  struct Case {
    TWrapWidthInput in;
    int32_t wrap;
  };
  const Case cases[] = {
      // (500 - 20 - 4) / 8 - 1
      {{500, 20, 8, false, 17, false}, 58},
      // with the wrap mark: - 3
      {{500, 20, 8, false, 17, true}, 56},
      // (500 - 20 - 4 - 17) / 8 - 1
      {{500, 20, 8, true, 17, false}, 56},
      // odd column width: half of it rounds down
      {{400, 0, 7, false, 0, false}, (400 - 3) / 7 - 1},
      // a window narrower than the margins gives a negative width; the editor clamps it
      {{10, 40, 8, true, 17, true}, (10 - 40 - 4 - 17) / 8 - 3},
  };
  for (const auto& c : cases) EXPECT_EQ(AdjustedWrapByte(c.in).value(), c.wrap);
  // Narrower window, fewer columns.
  EXPECT_LT(AdjustedWrapByte({300, 20, 8, true, 17, false}).value(),
            AdjustedWrapByte({500, 20, 8, true, 17, false}).value());
  EXPECT_FALSE(AdjustedWrapByte({500, 20, 0, false, 17, false}).has_value());
}

TEST(Wheel, SystemSettingReadSigned) {
  EXPECT_EQ(WheelScrollLines(0), 3);
  // "One page per notch" is 0xFFFFFFFF: read unsigned it would move the top row billions.
  EXPECT_EQ(WheelScrollLines(0xFFFFFFFFu), 3);
  EXPECT_EQ(WheelScrollLines(0x80000000u), 3);
  EXPECT_EQ(WheelScrollLines(1), 1);
  EXPECT_EQ(WheelScrollLines(5), 5);
}

TEST(Wheel, TopRowMovesByTheLinesWithoutOverflow) {
  EXPECT_EQ(WheelTopRow(10, 3, true), 13);
  EXPECT_EQ(WheelTopRow(10, 3, false), 7);
  EXPECT_EQ(WheelTopRow(0x7FFFFFF0, 0x7FFFFFFF, true), 0x7FFFFFFF);
}

}  // namespace
}  // namespace qx
