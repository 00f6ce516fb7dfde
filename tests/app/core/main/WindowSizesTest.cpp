#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/core/main/WindowSizes.h"

using namespace qx;

namespace {

std::string Text(const TWindowBox& b) {
  return std::to_string(b.Left) + "," + std::to_string(b.Top) + " " + std::to_string(b.Width) +
         "x" + std::to_string(b.Height);
}

std::string Corners(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Right) +
         "," + std::to_string(r.Bottom);
}

}  // namespace

// One monitor of 1024 x 768 whose work area lies right of a taskbar 60 wide and below a strip 30
// high: it starts at 60,30, not at 0,0. The default 750 x 590, the smallest 112 x 27, a caption
// strip 26 high.
TEST(WindowSizes, AWindowTheUserCanReachStaysWhereItIsOneOutOfReachComesOntoTheWorkArea) {
  const TRect work[] = {{60, 30, 1024, 768}};
  const TRect desktop{0, 0, 1024, 768};
  const struct {
    TWindowBox stored, shown;
  } cases[] = {
      // On the work area: kept.
      {{100, 100, 750, 590}, {100, 100, 750, 590}},
      {{60, 30, 964, 738}, {60, 30, 964, 738}},
      // Partly off the screen, the caption partly on the work area: kept, size and all.
      {{-100, 100, 750, 590}, {-100, 100, 750, 590}},
      {{900, 100, 750, 590}, {900, 100, 750, 590}},
      {{300, 700, 500, 480}, {300, 700, 500, 480}},
      {{1023, 767, 500, 480}, {1023, 767, 500, 480}},
      // The caption only over the taskbar or the strip above the work area, or off the screen:
      // moved the least distance to lie whole on the work area.
      {{-700, 100, 750, 590}, {60, 100, 750, 590}},
      {{-52, 100, 112, 400}, {60, 100, 112, 400}},
      {{0, 0, 1024, 768}, {60, 30, 1024, 768}},
      {{200, 4, 500, 480}, {200, 30, 500, 480}},
      {{200, -500, 500, 480}, {200, 30, 500, 480}},
      {{1024, 700, 500, 480}, {524, 288, 500, 480}},
      {{INT32_MIN, INT32_MAX, 500, 480}, {60, 288, 500, 480}},
      {{INT32_MAX, INT32_MIN, 500, 480}, {524, 30, 500, 480}},
      // No size a user could give: the default, placed by the same rule.
      {{120, 90, 0, 0}, {120, 90, 750, 590}},
      {{120, 90, INT32_MIN, INT32_MIN}, {120, 90, 750, 590}},
      {{-300, -200, -500, -300}, {60, 30, 750, 590}},
      // Below the smallest a user can size it to: that smallest.
      {{120, 90, 5, 1}, {120, 90, 112, 27}},
      // Larger than the work area but not than the desktop: kept.
      {{40, 40, 1000, 760}, {40, 40, 1000, 760}},
      // Larger than the desktop: cut to it, and placed by the same rule.
      {{20, 40, INT32_MAX, INT32_MAX}, {20, 40, 1024, 768}},
      {{100, 100, 2147483600, 590}, {100, 100, 1024, 590}},
      {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, {60, 30, 1024, 768}},
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {60, 30, 1024, 768}},
  };
  for (const auto& c : cases) {
    const TWindowBox shown =
        WindowBoxOnWorkAreas(c.stored, {750, 590}, {112, 27}, 26, work, desktop);
    EXPECT_EQ(Text(shown), Text(c.shown)) << Text(c.stored);
  }
}

// Two monitors side by side: the left one 1280 x 1024 with a taskbar 40 high at its bottom, the
// right one 1024 x 768 whose top edge lies 256 below the left one's. The desktop is the box
// around both, 2304 x 1024, whose bottom right the right monitor does not cover.
TEST(WindowSizes, AWindowAcrossTwoWorkAreasStaysOneOffBothComesOntoTheNearest) {
  const TRect work[] = {{0, 0, 1280, 984}, {1280, 256, 2304, 1024}};
  const TRect desktop{0, 0, 2304, 1024};
  const struct {
    TWindowBox stored, shown;
  } cases[] = {
      // Across both work areas, or on the right one only: kept.
      {{1000, 300, 750, 590}, {1000, 300, 750, 590}},
      {{1500, 400, 750, 590}, {1500, 400, 750, 590}},
      // The caption above the right monitor, its left end still on the left work area: kept.
      {{1200, 100, 750, 590}, {1200, 100, 750, 590}},
      // The caption above the right monitor only: onto the right work area, the nearest.
      {{1500, 100, 750, 590}, {1500, 256, 750, 590}},
      // The caption over the left monitor's taskbar: onto the left work area.
      {{200, 990, 500, 480}, {200, 504, 500, 480}},
      // Far right of both: onto the right work area, the nearest.
      {{5000, 500, 500, 400}, {1804, 500, 500, 400}},
      // Wider than either work area but not than the desktop: kept where the user left it.
      {{100, 100, 2000, 800}, {100, 100, 2000, 800}},
      // Wider than the desktop: cut to it; the caption stays on a work area.
      {{100, 100, 3000, 800}, {100, 100, 2304, 800}},
  };
  for (const auto& c : cases) {
    const TWindowBox shown =
        WindowBoxOnWorkAreas(c.stored, {750, 590}, {112, 27}, 26, work, desktop);
    EXPECT_EQ(Text(shown), Text(c.shown)) << Text(c.stored);
  }
}

// The box stored in workspace coordinates, which start at the primary work area's top left; the
// work areas and the desktop as the system tells them, on the screen. A taskbar at the left or
// the top of the primary monitor puts that start off 0,0: the box is weighed against the work
// areas where it lies, and comes to the screen shifted back.
TEST(WindowSizes, AStoredBoxIsPlacedInWorkspaceCoordinatesAndShownOnTheScreen) {
  struct TScreen {
    const char* name;
    std::vector<TRect> work;
    TRect desktop;
    TWorkspaceOrigin origin;
  };
  // One monitor of 1024 x 768, a taskbar 60 wide at its left.
  const TScreen taskbarLeft{"taskbar left", {{60, 0, 1024, 768}}, {0, 0, 1024, 768}, {60, 0}};
  // One monitor of 1280 x 1024, a taskbar 30 high at its top.
  const TScreen taskbarTop{"taskbar top", {{0, 30, 1280, 1024}}, {0, 0, 1280, 1024}, {0, 30}};
  // The primary monitor 1280 x 1024 with a taskbar 60 wide at its left, a second monitor of
  // 1024 x 768 left of it.
  const TScreen twoMonitors{
      "two monitors", {{60, 0, 1280, 1024}, {-1024, 0, 0, 768}}, {-1024, 0, 1280, 1024}, {60, 0}};
  const TScreen noTaskbar{"no taskbar", {{0, 0, 1024, 768}}, {0, 0, 1024, 768}, {0, 0}};
  const struct {
    const TScreen& screen;
    TWindowBox stored, placed;
    TRect shown;
  } cases[] = {
      {taskbarLeft, {100, 100, 750, 590}, {100, 100, 750, 590}, {160, 100, 910, 690}},
      // The caption's right end over the work area's left edge: reachable, kept.
      {taskbarLeft, {-720, 100, 750, 590}, {-720, 100, 750, 590}, {-660, 100, 90, 690}},
      // Beyond the work area's right edge, the screen's: moved back onto it.
      {taskbarLeft, {970, 100, 500, 400}, {464, 100, 500, 400}, {524, 100, 1024, 500}},
      // The caption under the taskbar: moved down; near the bottom but on the area: kept.
      {taskbarTop, {100, -30, 500, 400}, {100, 0, 500, 400}, {100, 30, 600, 430}},
      {taskbarTop, {100, 980, 500, 400}, {100, 980, 500, 400}, {100, 1010, 600, 1410}},
      // Below the second monitor, a caption whose right end is 10 short of the primary's work
      // area is nearest that one, not the second monitor's 32 above it.
      {twoMonitors, {-510, 800, 500, 400}, {0, 624, 500, 400}, {60, 624, 560, 1024}},
      // On the second monitor: kept, and shown there.
      {twoMonitors, {-1000, 100, 500, 400}, {-1000, 100, 500, 400}, {-940, 100, -440, 500}},
      // The workspace at the screen's origin: the two are one.
      {noTaskbar, {1024, 700, 500, 480}, {524, 288, 500, 480}, {524, 288, 1024, 768}},
  };
  for (const auto& c : cases) {
    const TScreen& screen = c.screen;
    const TPlacedBox placed = WindowBoxOnScreen(c.stored, {750, 590}, {112, 27}, 26, screen.work,
                                                screen.desktop, screen.origin);
    EXPECT_EQ(Text(placed.Box), Text(c.placed)) << screen.name << " " << Text(c.stored);
    EXPECT_EQ(Corners(placed.Screen), Corners(c.shown)) << screen.name << " " << Text(c.stored);
  }
}

// A desktop smaller than the window's smallest size cuts even that: the window fits on it. No
// work area at all is the desktop's.
TEST(WindowSizes, ADesktopSmallerThanTheSmallestWindowHoldsItAll) {
  const TRect work[] = {{-100, 0, 0, 20}};
  EXPECT_EQ(Text(WindowBoxOnWorkAreas({-300, -200, -500, -300}, {500, 480}, {112, 27}, 26, work,
                                      {-100, 0, 0, 20})),
            Text({-100, 0, 100, 20}));
  EXPECT_EQ(Text(WindowBoxOnWorkAreas({-300, -200, 50, 50}, {500, 480}, {20, 20}, 26, {},
                                      {10, 10, 810, 610})),
            Text({10, 10, 50, 50}));
}

TEST(WindowSizes, AStoredBoxsRectangleEndsAtTheLargestCoordinate) {
  const TRect r = BoxRect({2147483000, -5, 2147483647, 10});
  EXPECT_EQ(r.Left, 2147483000);
  EXPECT_EQ(r.Right, INT32_MAX);
  EXPECT_EQ(r.Top, -5);
  EXPECT_EQ(r.Bottom, 5);
  EXPECT_EQ(BoxRect({INT32_MIN, 0, INT32_MIN, 0}).Right, INT32_MIN);
}

// A work area 1280 wide of which the window's frame and the strips across it take 80: the file
// list, its splitter of 3 and the side beyond it, which keeps 120, share 1200; the file list keeps
// 30. Its range is 30 to 1077.
TEST(WindowSizes, APaneLeavesItsSplitterAndTheSideBeyondItTheirRoom) {
  const TPaneRoom room{1280, 80, 3, 30, 120};
  const struct {
    int32_t stored;
    TPaneRoom room;
    int32_t shown;
  } cases[] = {
      {-100, room, 30},
      {0, room, 30},
      {29, room, 30},
      {30, room, 30},
      {200, room, 200},
      {1077, room, 1077},
      {1078, room, 1077},
      {5000, room, 1077},
      {INT32_MIN, room, 30},
      {INT32_MAX, room, 1077},
      // The memo list's pane over the editor: a work area 984 high less a frame of 50, a status
      // bar of 20 and the search box of 26; a splitter of 3, the editor keeping 60, the pane 90.
      {5000, {984, 96, 3, 90, 60}, 825},
      {100067, {984, 96, 3, 90, 60}, 825},
      {-50, {984, 96, 3, 90, 60}, 90},
      // Strips that take the whole work area, or a room too small for both sides: the pane keeps
      // its least size.
      {200, {1280, 1280, 3, 30, 120}, 30},
      {200, {150, 0, 3, 30, 120}, 30},
      {200, {0, 0, 0, 30, 0}, 30},
      {-5, {INT32_MIN, INT32_MAX, 3, 30, 120}, 30},
      {INT32_MAX, {INT32_MAX, 0, 0, 30, 0}, INT32_MAX},
      {INT32_MAX, {INT32_MAX, INT32_MIN, 0, 30, 0}, INT32_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaneSizeInRange(c.stored, c.room), c.shown)
        << c.stored << " in " << c.room.WorkArea << " less " << c.room.Taken << ", "
        << c.room.Splitter << " and " << c.room.OtherLeast;
}

// The memo list's pane at its least: the tabs' rows, the list's border, its column header and a
// whole row, and the scroll bar under them when its columns are wider than it shows them beside
// a vertical scroll bar (a part a control could not tell, below zero, counts none). A list 600
// wide fits its columns of 578 in the 579 it shows; at the side's least width, 54, the date
// column of 70 alone does not, with ten rows of tabs above.
TEST(WindowSizes, TheMemoPaneHoldsTheTabRowsTheHeaderAWholeRowAndASidewaysScrollBar) {
  const auto parts = [](int32_t tabRows, int32_t header, int32_t row, int32_t listWidth,
                        int32_t columns) {
    TMemoPaneParts p;
    p.TabRows = tabRows;
    p.ListFrameWidth = 4;
    p.ListFrameHeight = 4;
    p.ColumnHeader = header;
    p.Row = row;
    p.ListWidth = listWidth;
    p.ColumnsWidth = columns;
    p.ScrollBarWidth = 17;
    p.ScrollBarHeight = 17;
    return p;
  };
  const struct {
    const char* what;
    TMemoPaneParts parts;
    int32_t least;
  } cases[] = {
      {"columns that fit", parts(33, 17, 21, 600, 578), 75},
      {"columns as wide as the list shows", parts(33, 17, 21, 600, 579), 75},
      {"columns a pixel wider", parts(33, 17, 21, 600, 580), 92},
      {"every tab a row of its own beside the widest file list", parts(304, 17, 21, 54, 70), 363},
      {"the largest font and line height", parts(33, 147, 234, 1198, 1176), 418},
      {"a list that shows no column: its border and the scroll bar", parts(-1, -1, -1, 0, 0), 21},
      {"columns that could not be told", parts(33, 17, 21, 600, -1), 75},
      {"parts beyond any window", parts(INT32_MAX, INT32_MAX, 21, 0, INT32_MAX), INT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoPaneMinHeight(c.parts), c.least) << c.what;
}

// The side right of the file list keeps room for the tabs' scroll arrows, and for the start of a
// title inside the tabs' frame, whichever is wider.
TEST(WindowSizes, TheMemoSideKeepsTheTabsScrollArrowsAndTheStartOfATitle) {
  const auto parts = [](int32_t arrows, int32_t sides, int32_t title) {
    TMemoPaneParts p;
    p.ScrollArrows = arrows;
    p.TabSides = sides;
    p.TitleStart = title;
    return p;
  };
  EXPECT_EQ(MemoSideLeastWidth(parts(34, 8, 58)), 66);
  EXPECT_EQ(MemoSideLeastWidth(parts(80, 8, 58)), 80);
  EXPECT_EQ(MemoSideLeastWidth(parts(-1, -1, -1)), 0);
  EXPECT_EQ(MemoSideLeastWidth(parts(0, INT32_MAX, INT32_MAX)), INT32_MAX);
}
