#include <gtest/gtest.h>

#include <climits>

#include "app/core/main/WindowSizes.h"

using namespace qx;

TEST(WindowSizes, TheWindowIsAtLeastItsMinimumTrackingSize) {
  const struct {
    int32_t stored, shown;
  } cases[] = {{-500, 112}, {INT32_MIN, 112}, {0, 112}, {111, 112}, {112, 112}, {750, 750}};
  for (const auto& c : cases) EXPECT_EQ(WindowSizeInRange(c.stored, 112), c.shown) << c.stored;
}

// A room of 400 with a minimum of 30: the pane takes 30 to 370, the one beside it the rest.
TEST(WindowSizes, APaneLeavesThePaneBesideItsSplitterItsMinimum) {
  const struct {
    int32_t stored, room, shown;
  } cases[] = {
      {-100, 400, 30},
      {0, 400, 30},
      {29, 400, 30},
      {30, 400, 30},
      {200, 400, 200},
      {370, 400, 370},
      {371, 400, 370},
      {100000, 400, 370},
      {INT32_MIN, 400, 30},
      {INT32_MAX, 400, 370},
      // A room too small for both panes, or none (a window sized to its smallest).
      {200, 59, 30},
      {200, 0, 30},
      {200, -40, 30},
      {-5, INT32_MIN, 30},
      {INT32_MAX, INT32_MAX, INT32_MAX - 30},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaneSizeInRange(c.stored, c.room, 30), c.shown) << c.stored << " in " << c.room;
}
