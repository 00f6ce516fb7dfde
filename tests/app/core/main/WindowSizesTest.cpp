#include <gtest/gtest.h>

#include <climits>

#include "app/core/main/WindowSizes.h"

using namespace qx;

namespace {

std::string Text(const TWindowBox& b) {
  return std::to_string(b.Left) + "," + std::to_string(b.Top) + " " + std::to_string(b.Width) +
         "x" + std::to_string(b.Height);
}

}  // namespace

// A work area of 1024 x 738 below a strip 30 high; the default 750 x 590, the smallest 112 x 27.
TEST(WindowSizes, AWindowStartsWhollyOnTheWorkArea) {
  const TRect work{0, 30, 1024, 768};
  const struct {
    TWindowBox stored, shown;
  } cases[] = {
      // In range: kept.
      {{100, 100, 750, 590}, {100, 100, 750, 590}},
      {{0, 30, 1024, 738}, {0, 30, 1024, 738}},
      {{0, 30, 112, 27}, {0, 30, 112, 27}},
      // No size a user could give: the default, then moved onto the area.
      {{-300, -200, -500, -300}, {0, 30, 750, 590}},
      {{120, 90, 0, 0}, {120, 90, 750, 590}},
      {{120, 90, INT32_MIN, INT32_MIN}, {120, 90, 750, 590}},
      // Below the smallest a user can size it to: that smallest.
      {{120, 90, 5, 1}, {120, 90, 112, 27}},
      // Larger than the work area: the work area's.
      {{20, 20, INT32_MAX, INT32_MAX}, {0, 30, 1024, 738}},
      {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, {0, 30, 1024, 738}},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 30, 1024, 738}},
      {{100, 100, 2147483600, 590}, {0, 100, 1024, 590}},
      // Partly or wholly off the area: moved by the least distance, the size kept.
      {{900, 700, 500, 480}, {524, 288, 500, 480}},
      {{-20, 10, 500, 480}, {0, 30, 500, 480}},
      {{INT32_MIN, INT32_MAX, 500, 480}, {0, 288, 500, 480}},
      {{INT32_MAX, INT32_MIN, 500, 480}, {524, 30, 500, 480}},
  };
  for (const auto& c : cases) {
    const TWindowBox shown = WindowBoxOnWorkArea(c.stored, {750, 590}, {112, 27}, work);
    EXPECT_EQ(Text(shown), Text(c.shown)) << Text(c.stored);
  }
}

// A work area smaller than the window's smallest size cuts even that: the window fits on it.
TEST(WindowSizes, AWorkAreaSmallerThanTheSmallestWindowHoldsItAll) {
  const TWindowBox shown =
      WindowBoxOnWorkArea({-300, -200, -500, -300}, {500, 480}, {112, 27}, {-100, 0, 0, 20});
  EXPECT_EQ(Text(shown), Text({-100, 0, 100, 20}));
}

TEST(WindowSizes, AStoredBoxsRectangleEndsAtTheLargestCoordinate) {
  const TRect r = BoxRect({2147483000, -5, 2147483647, 10});
  EXPECT_EQ(r.Left, 2147483000);
  EXPECT_EQ(r.Right, INT32_MAX);
  EXPECT_EQ(r.Top, -5);
  EXPECT_EQ(r.Bottom, 5);
  EXPECT_EQ(BoxRect({INT32_MIN, 0, INT32_MIN, 0}).Right, INT32_MIN);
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
      // A room too small for both panes, or none.
      {200, 59, 30},
      {200, 0, 30},
      {200, -40, 30},
      {-5, INT32_MIN, 30},
      {INT32_MAX, INT32_MAX, INT32_MAX - 30},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaneSizeInRange(c.stored, c.room, 30), c.shown) << c.stored << " in " << c.room;
}

// The room of the largest window: a work area 738 high less a frame of 50 (caption, menu,
// borders), a status bar of 20, the search strip of 24 and a splitter of 3.
TEST(WindowSizes, ThePanesRoomIsThatOfAWindowAsLargeAsTheWorkArea) {
  EXPECT_EQ(RoomInLargestWindow(738, {50, 20, 24, 3}), 641);
  EXPECT_EQ(RoomInLargestWindow(738, {}), 738);
  // Strips that take it all leave none, not a negative room.
  EXPECT_EQ(RoomInLargestWindow(60, {50, 20}), 0);
  EXPECT_EQ(RoomInLargestWindow(INT32_MIN, {INT32_MAX}), 0);
  EXPECT_EQ(RoomInLargestWindow(INT32_MAX, {INT32_MIN, INT32_MIN}), INT32_MAX);
}

TEST(WindowSizes, TheMemoPaneHoldsItsTabRowsAndAListThatShowsOneRow) {
  const struct {
    TMemoPaneParts parts;
    int32_t height;
  } cases[] = {
      {{26, 4, 20, 21}, 71},
      // Two rows of tabs and a larger font.
      {{48, 4, 26, 30}, 108},
      // A part no control could tell counts none.
      {{-1, 4, 20, 21}, 45},
      {{INT32_MAX, INT32_MAX, 0, 0}, INT32_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MemoPaneMinHeight(c.parts), c.height)
        << c.parts.TabRows << " " << c.parts.ListFrame << " " << c.parts.ColumnHeader << " "
        << c.parts.Row;
}
