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
