// The layout arithmetic as tables: where aligned and anchored children go in a client area.
#include <gtest/gtest.h>

#include <vector>

#include "ui/core/Layout.h"

namespace {

using ui::TAlign;
using ui::TLayoutItem;
using ui::TRect;

// Builds a visible or hidden child docked by align, its bounds at the origin; w and h only matter
// across the dock direction, the height of a top or bottom strip and the width of a left or right
// one, and the layout fills in the rest.
TLayoutItem Aligned(TAlign align, int w, int h, bool visible = true) {
  TLayoutItem it;
  it.Align = align;
  it.Visible = visible;
  it.Bounds = {0, 0, w, h};
  return it;
}

// A docked strip allowed to shrink below its wanted size so that the client keeps its least size,
// but no lower than its own least width and height.
TLayoutItem GivingWay(TAlign align, int w, int h, int leastW = 0, int leastH = 0) {
  TLayoutItem it = Aligned(align, w, h);
  it.GivesWay = true;
  it.LeastWidth = leastW;
  it.LeastHeight = leastH;
  return it;
}

// An alClient child of no size whose least width and height are the room the strips must leave it;
// zero in a direction asks for nothing there.
TLayoutItem Least(int w, int h) {
  TLayoutItem it = Aligned(TAlign::alClient, 0, 0);
  it.LeastWidth = w;
  it.LeastHeight = h;
  return it;
}

// Each case gives the client area, the children in creation order, the bounds each must get and
// the rest rectangle ArrangeChildren returns for the remaining room.
TEST(Layout, DockedChildrenTakeStripsTopBottomLeftRightThenTheRest) {
  struct Case {
    const char* name;
    TRect client;
    std::vector<TLayoutItem> items;
    std::vector<TRect> expected;
    TRect rest;
  };
  // Worked trace for the giving-way cases: with 500 high, a 26 top, a 3 splitter and a client of
  // least 60, the giving strip gets 500 - 26 - 3 - 60 = 411 (26..437); with its own least 450 it
  // keeps 26..476 instead and the client gets only 479..500, 21 rows.
  const Case cases[] = {
      {"one top strip",
       {0, 0, 200, 100},
       {Aligned(TAlign::alTop, 50, 30)},
       {{0, 0, 200, 30}},
       {0, 30, 200, 100}},
      {"two tops in creation order",
       {0, 0, 200, 100},
       {Aligned(TAlign::alTop, 0, 10), Aligned(TAlign::alTop, 0, 20)},
       {{0, 0, 200, 10}, {0, 10, 200, 30}},
       {0, 30, 200, 100}},
      {"a top created after a left still spans the width",
       {0, 0, 200, 100},
       {Aligned(TAlign::alLeft, 40, 0), Aligned(TAlign::alTop, 0, 25)},
       {{0, 25, 40, 100}, {0, 0, 200, 25}},
       {40, 25, 200, 100}},
      {"all five kinds (tool bar, status bar, file list, splitter, client)",
       {0, 0, 630, 593},
       {Aligned(TAlign::alTop, 0, 26), Aligned(TAlign::alBottom, 0, 19),
        Aligned(TAlign::alLeft, 150, 0), Aligned(TAlign::alLeft, 3, 0),
        Aligned(TAlign::alRight, 20, 0), Aligned(TAlign::alClient, 1, 1)},
       {{0, 0, 630, 26},
        {0, 574, 630, 593},
        {0, 26, 150, 574},
        {150, 26, 153, 574},
        {610, 26, 630, 574},
        {153, 26, 610, 574}},
       {153, 26, 610, 574}},
      {"hidden children take no room",
       {0, 0, 200, 100},
       {Aligned(TAlign::alTop, 0, 30, false), Aligned(TAlign::alClient, 0, 0)},
       {{0, 0, 0, 30}, {0, 0, 200, 100}},
       {0, 0, 200, 100}},
      {"strips larger than the room are cut, never negative",
       {0, 0, 100, 50},
       {Aligned(TAlign::alTop, 0, 40), Aligned(TAlign::alBottom, 0, 40),
        Aligned(TAlign::alLeft, 500, 0), Aligned(TAlign::alClient, 0, 0)},
       {{0, 0, 100, 40}, {0, 40, 100, 50}, {0, 40, 100, 40}, {100, 40, 100, 40}},
       {100, 40, 100, 40}},
      {"inside a panel's bevel",
       {2, 2, 198, 98},
       {Aligned(TAlign::alTop, 0, 20), Aligned(TAlign::alClient, 0, 0)},
       {{2, 2, 198, 22}, {2, 22, 198, 98}},
       {2, 22, 198, 98}},
      // A file list of 5000 beside its splitter, and the tabs of 5000 between the search box and
      // their splitter, over a client that keeps 100 wide and 60 high.
      {"a strip that gives way leaves the client its least width, the splitter its own",
       {0, 0, 750, 500},
       {GivingWay(TAlign::alLeft, 5000, 0), Aligned(TAlign::alLeft, 3, 0), Least(100, 0)},
       {{0, 0, 647, 500}, {647, 0, 650, 500}, {650, 0, 750, 500}},
       {650, 0, 750, 500}},
      {"a strip that gives way is cut before those placed ahead of it",
       {0, 0, 300, 500},
       {Aligned(TAlign::alTop, 0, 26), GivingWay(TAlign::alTop, 0, 5000),
        Aligned(TAlign::alTop, 0, 3), Least(0, 60)},
       {{0, 0, 300, 26}, {0, 26, 300, 437}, {0, 437, 300, 440}, {0, 440, 300, 500}},
       {0, 440, 300, 500}},
      // The tabs keep their least, 450, a row of memos below their rows: the client keeps what
      // is left.
      {"a strip that gives way is cut no further than its own least",
       {0, 0, 300, 500},
       {Aligned(TAlign::alTop, 0, 26), GivingWay(TAlign::alTop, 0, 5000, 0, 450),
        Aligned(TAlign::alTop, 0, 3), Least(0, 60)},
       {{0, 0, 300, 26}, {0, 26, 300, 476}, {0, 476, 300, 479}, {0, 479, 300, 500}},
       {0, 479, 300, 500}},
      {"a room shorter than the least of a strip that gives way: the strip keeps what there is",
       {0, 0, 300, 400},
       {Aligned(TAlign::alTop, 0, 26), GivingWay(TAlign::alTop, 0, 5000, 0, 450),
        Aligned(TAlign::alTop, 0, 3), Least(0, 60)},
       {{0, 0, 300, 26}, {0, 26, 300, 400}, {0, 400, 300, 400}, {0, 400, 300, 400}},
       {0, 400, 300, 400}},
      {"with room for both nothing gives way",
       {0, 0, 750, 500},
       {GivingWay(TAlign::alLeft, 200, 0), Aligned(TAlign::alLeft, 3, 0), Least(100, 60)},
       {{0, 0, 200, 500}, {200, 0, 203, 500}, {203, 0, 750, 500}},
       {203, 0, 750, 500}},
      {"a room too small for the strips that stay: the one that gives way is gone, the others "
       "cut as before",
       {0, 0, 50, 500},
       {GivingWay(TAlign::alLeft, 200, 0), Aligned(TAlign::alLeft, 3, 0), Least(100, 0)},
       {{0, 0, 0, 500}, {0, 0, 3, 500}, {3, 0, 50, 500}},
       {3, 0, 50, 500}},
      {"a client without a least size leaves the strips as they are",
       {0, 0, 100, 50},
       {GivingWay(TAlign::alLeft, 500, 0), Aligned(TAlign::alClient, 0, 0)},
       {{0, 0, 100, 50}, {100, 0, 100, 50}},
       {100, 0, 100, 50}},
      {"an empty client area",
       {0, 0, 0, 0},
       {Aligned(TAlign::alRight, 30, 0), Aligned(TAlign::alClient, 0, 0)},
       {{0, 0, 0, 0}, {0, 0, 0, 0}},
       {0, 0, 0, 0}},
  };
  // The cases are const and ArrangeChildren writes each child's Bounds in place, so every case
  // works on a copy of its children.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TLayoutItem> items = c.items;
    const TRect rest = ui::ArrangeChildren(items, c.client);
    // Stops this case before the loop below indexes expected past its end.
    ASSERT_EQ(items.size(), c.expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
      // A hidden child's bounds are left as they were and not compared, so its expected entry only
      // fills its place.
      if (!items[i].Visible) continue;
      EXPECT_EQ(items[i].Bounds, c.expected[i]) << "child " << i;
    }
    EXPECT_EQ(rest, c.rest);
  }
}

// An anchored child's new bounds come from its origin: the bounds and the parent size they were
// set in, compared with the parent's new size.
TEST(Layout, AnchoredChildrenKeepTheirDistancesToTheirSides) {
  // A 20 x 10 child at (150, 80) in a 200 x 100 parent that becomes w x h.
  const ui::TAnchorOrigin origin{{150, 80, 170, 90}, 200, 100};
  struct Case {
    const char* name;
    ui::TAnchors anchors;
    int w, h;
    TRect expected;
  };
  using namespace ui;
  // Traces: right and bottom at 300 x 150 move by the growth, 100 and 50, to (250, 130); with all
  // four sides at 180 x 120, the right edge keeps its 30 from the side (150, so width 0) and the
  // bottom its 10 (110); with no side the centre (160, 85) keeps 0.8 and 0.85 of the parent, 320
  // and 170 at 400 x 200.
  const Case cases[] = {
      {"left and top stay", akLeft | akTop, 300, 150, {150, 80, 170, 90}},
      {"right and bottom move", akRight | akBottom, 300, 150, {250, 130, 270, 140}},
      {"left and right stretch", akLeft | akRight | akTop, 300, 100, {150, 80, 270, 90}},
      {"all four stretch both ways",
       akLeft | akTop | akRight | akBottom,
       180,
       120,
       {150, 80, 150, 110}},
      {"stretching never turns negative", akLeft | akRight | akTop, 100, 100, {150, 80, 150, 90}},
      {"no side keeps the centre's fraction", 0, 400, 200, {310, 165, 330, 175}},
      {"the same size changes nothing", akRight | akBottom, 200, 100, {150, 80, 170, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::AnchoredBounds(origin, c.anchors, c.w, c.h), c.expected);
  }
  // Bounds set before the parent had a size are not moved.
  const ui::TAnchorOrigin unset{{5, 5, 25, 15}, 0, 0};
  // A parent size of 0 x 0 marks an origin taken before the parent had a size; anchoring leaves
  // such bounds as they are.
  EXPECT_EQ(ui::AnchoredBounds(unset, akRight | akBottom, 300, 300), (TRect{5, 5, 25, 15}));
}

// The second child keeps its default align and is placed by its anchors in the same
// ArrangeChildren call as the docked strip, whose 20 rows do not push it down.
TEST(Layout, UnalignedChildrenAreAnchoredInTheSamePass) {
  std::vector<TLayoutItem> items(2);
  items[0] = Aligned(TAlign::alTop, 0, 20);
  // Anchored right, it follows the parent growing from 200 to 260 by 60, from 170..190 to
  // 230..250.
  items[1].Anchors = ui::akRight | ui::akTop;
  items[1].Origin = {{170, 30, 190, 40}, 200, 100};
  items[1].Bounds = items[1].Origin.Bounds;
  ui::ArrangeChildren(items, {0, 0, 260, 100});
  EXPECT_EQ(items[1].Bounds, (TRect{230, 30, 250, 40}));
}

// SplitterNeighbour gives the index of the visible aligned child the splitter at the given index
// resizes, or -1.
TEST(Layout, ASplitterResizesTheAlignedNeighbourItTouches) {
  std::vector<TLayoutItem> items = {
      Aligned(TAlign::alTop, 0, 26),      // tool bar
      Aligned(TAlign::alLeft, 150, 0),    // file list
      Aligned(TAlign::alLeft, 3, 0),      // splitter
      Aligned(TAlign::alClient, 0, 0),    // right panel
      Aligned(TAlign::alBottom, 0, 100),  // edit window
      Aligned(TAlign::alBottom, 0, 3),    // its splitter
  };
  // Arranged first, so the splitters sit next to their neighbours as on a form: the left splitter
  // after the file list, the bottom one above the edit window.
  ui::ArrangeChildren(items, {0, 0, 600, 400});
  EXPECT_EQ(ui::SplitterNeighbour(items, 2), 1);
  EXPECT_EQ(ui::SplitterNeighbour(items, 5), 4);
  // Only Visible changes here, with no new arrangement; a hidden child is no neighbour even where
  // its old bounds still touch the splitter.
  items[1].Visible = false;
  EXPECT_EQ(ui::SplitterNeighbour(items, 2), -1) << "the hidden file list is no neighbour";
  EXPECT_EQ(ui::SplitterNeighbour(items, 0), -1) << "nothing before the first child";
  // An index past the last child gives -1 as well.
  EXPECT_EQ(ui::SplitterNeighbour(items, 9), -1);
}

}  // namespace
