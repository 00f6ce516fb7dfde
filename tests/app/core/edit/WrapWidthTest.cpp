#include "app/core/edit/WrapWidth.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(WrapModeView, TheThreeModesAndNothingElse) {
  const struct {
    uint8_t mode;
    bool wordWrap, useWrapCount, adjustToWidth;
    TWrapMode down;
    TEditorScrollBars scrollBars;
  } cases[] = {
      {0, false, false, false, TWrapMode::NoWrap, TEditorScrollBars::Both},
      {1, true, true, false, TWrapMode::AtWrapCount, TEditorScrollBars::Both},
      {2, true, false, true, TWrapMode::AtWindowEdge, TEditorScrollBars::Vertical},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const TWrapModeView view = WrapModeView(c.mode).value();
    EXPECT_EQ(view.WordWrap, c.wordWrap);
    EXPECT_EQ(view.UseWrapCount, c.useWrapCount);
    EXPECT_EQ(view.AdjustToWidth, c.adjustToWidth);
    EXPECT_EQ(view.DownButton, c.down);
    EXPECT_EQ(view.ScrollBars, c.scrollBars);
  }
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
