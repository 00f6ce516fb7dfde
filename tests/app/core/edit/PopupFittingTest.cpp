/*
 * Checks the pure helpers behind the image popup: fitting an image's size into a maximum box,
 * half-even rounding, the bounded cache size, which file names count as loadable images, where the
 * popup goes and when it stays, the ring cache of decoded images, and the once-per-file error log.
 * Most tests run tables of inputs against exact results, so the numbers in the tables are the
 * contract a change must keep.
 */
#include "app/core/edit/PopupFitting.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// The scale is the smaller of maxW/w and maxH/h, a zero maximum leaves that side unbounded, images
// are never enlarged, and the last field says whether the size changed. Worked: 200x600 into
// 300x200 takes the height factor 1/3, so the width is 200/3 = 66.67, rounded to 67. A side that
// would round to 0 is kept at 1: 100000x3 gives 300x0.009, shown as 300x1.
TEST(PopupFitting, RatioRule) {
  const struct {
    int32_t w, h, maxW, maxH;
    TFittedSize fitted;
  } cases[] = {
      {600, 200, 300, 200, {300, 100, true}},
      {200, 600, 300, 200, {67, 200, true}},  // Round(200 / 3)
      {100, 100, 300, 200, {100, 100, false}},
      {400, 400, 0, 200, {200, 200, true}},
      {400, 100, 0, 200, {400, 100, false}},
      {400, 400, 200, 0, {200, 200, true}},
      {300, 200, 300, 200, {300, 200, false}},
      {5000, 5000, 0, 0, {5000, 5000, false}},
      // Halves go to the even neighbour: 5 / 2 = 2.5 -> 2, 7 / 2 = 3.5 -> 4.
      {4, 5, 2, 100, {2, 2, true}},
      {4, 7, 2, 100, {2, 4, true}},
      {5, 4, 100, 2, {2, 2, true}},
      {7, 4, 100, 2, {4, 2, true}},
      // A thin image never fits to an empty side.
      {1000, 1, 300, 200, {300, 1, true}},
      {1, 1000, 300, 200, {1, 200, true}},
      {100000, 3, 300, 200, {300, 1, true}},
  };
  for (const auto& c : cases) {
    // Table rows have no names, so the sizes are streamed into the failure message to tell which
    // row failed.
    EXPECT_EQ(FitPopupImage(c.w, c.h, c.maxW, c.maxH), c.fitted)
        << c.w << "x" << c.h << " into " << c.maxW << "x" << c.maxH;
  }
}

// Exact halves go to the even integer (0.5 to 0, 2.5 to 2), while anything just above a half
// rounds up (2.5000001 to 3); the long double argument keeps such small differences.
TEST(PopupFitting, RoundHalfEven) {
  EXPECT_EQ(RoundHalfEven(0.5L), 0);
  EXPECT_EQ(RoundHalfEven(1.5L), 2);
  EXPECT_EQ(RoundHalfEven(2.5L), 2);
  EXPECT_EQ(RoundHalfEven(2.5000001L), 3);
  EXPECT_EQ(RoundHalfEven(66.666L), 67);
}

// The cache-size setting is clamped to 0..100: negatives become 0 and anything above 100, even
// near the int32 limit, becomes 100. TPopupCache's constructor applies the same bound, so each
// setting is checked both ways.
TEST(PopupFitting, CacheSizeBounded) {
  const struct {
    int32_t setting, capacity;
  } cases[] = {{-5, 0}, {0, 0}, {30, 30}, {100, 100}, {101, 100}, {2000000000, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(PopupCacheCapacity(c.setting), c.capacity);
    EXPECT_EQ(TPopupCache<int>(c.setting).Capacity(), c.capacity);
  }
}

TEST(PopupFitting, ExtensionBeforeExistence) {
  int lookups = 0;
  // Counts its calls and treats any name containing "missing" as absent.
  auto exists = [&](const std::string& f) {
    ++lookups;
    return f.find("missing") == std::string::npos;
  };
  const struct {
    const char* file;
    TPopupImageKind kind;
    int lookups;
  } cases[] = {
      {"\\\\server\\share\\doc.txt", TPopupImageKind::None, 0},
      {"C:\\a.jpeg", TPopupImageKind::None, 0},
      {"C:\\noext", TPopupImageKind::None, 0},
      {"C:\\a.BMP", TPopupImageKind::Bitmap, 1},
      {"C:\\a.jpg", TPopupImageKind::Jpeg, 1},
      {"C:\\a.Png", TPopupImageKind::Png, 1},
      {"C:\\a.gif", TPopupImageKind::Gif, 1},
      {"C:\\missing.png", TPopupImageKind::None, 1},
  };
  for (const auto& c : cases) {
    lookups = 0;
    EXPECT_EQ(PopupLoadableKind(c.file, exists), c.kind) << c.file;
    EXPECT_EQ(lookups, c.lookups) << c.file;
  }
}

// In mouse mode the popup's left edge sits 20 pixels right of the cursor and its top at the
// cursor's Y: (100,50) with 300x200 gives 120,50 to 420,250.
TEST(PopupFitting, PlacementOnThePrimaryScreen) {
  TPopupPlacementInput in;
  in.Cursor = {100, 50};
  in.Width = 300;
  in.Height = 200;
  in.ScreenWidth = 1024;
  in.ScreenHeight = 768;
  EXPECT_EQ(PopupPlacement(in), (QxRect{120, 50, 420, 250}));
  // Near the right and bottom edges it moves back onto the screen.
  in.Cursor = {1000, 700};
  // Shifted so the right and bottom edges meet the screen's: 1024 - 300 = 724 and 768 - 200 = 568.
  EXPECT_EQ(PopupPlacement(in), (QxRect{724, 568, 1024, 768}));
  // Larger than the screen that way: not moved.
  in.Width = 2000;
  // Only the horizontal shift is skipped: the left stays at 1000 + 20 = 1020, while the vertical
  // shift to 568 still applies.
  EXPECT_EQ(PopupPlacement(in), (QxRect{1020, 568, 3020, 768}));
  // Auto mode: relative to the main window.
  TPopupPlacementInput a;
  // With MouseMode off the cursor is ignored and the popup goes to MainTopLeft plus AutoOffset:
  // (50,60) + (0,300) = (50,360).
  a.MouseMode = false;
  a.Cursor = {999, 999};
  a.MainTopLeft = {50, 60};
  a.AutoOffset = {0, 300};
  a.Width = 100;
  a.Height = 100;
  a.ScreenWidth = 1024;
  a.ScreenHeight = 768;
  EXPECT_EQ(PopupPlacement(a), (QxRect{50, 360, 150, 460}));
  a.MainTopLeft = {-500, -500};
  // A position left of or above the screen is moved to 0,0.
  EXPECT_EQ(PopupPlacement(a), (QxRect{0, 0, 100, 100}));
  // AutoPopupOffset is the inverse: a popup at Y 400 with the main window at Y 60 gives an offset
  // of 340.
  EXPECT_EQ(AutoPopupOffset({70, 400}, {50, 60}).Y, 340);
}

// With a row height of 16 the cursor may move up to 32 pixels left or right and up to 16 down: 132
// stays, 133 does not, 116 stays, 117 does not; moving up by 16 also stays.
TEST(PopupFitting, StaysWithinTwoRowsAcrossAndOneDown) {
  const TPopupPoint shown{100, 100};
  const struct {
    TPopupPoint cursor;
    bool stays;
  } cases[] = {
      {{100, 100}, true},  {{132, 100}, true}, {{68, 116}, true},  {{133, 100}, false},
      {{100, 117}, false}, {{100, 84}, true},  {{67, 100}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PopupStays(shown, c.cursor, 16), c.stays) << c.cursor.X << "," << c.cursor.Y;
  }
}

// The lambda acts like a caller: look up first, decode and store only on a miss. Store takes the
// original width and height after the image. With capacity 2, storing C overwrites the oldest
// record, A, so "a.PNG" misses and is loaded a fourth time; names match regardless of case, as
// "c.png" finds C.
TEST(PopupCache, RingOverwritesTheOldest) {
  TPopupCache<int> cache(2);
  int loads = 0;
  auto show = [&](const std::string& f, int image) {
    if (const auto* r = cache.Find(f)) return *r->Image;
    ++loads;
    cache.Store(f, image, image * 10, image * 20);
    return image;
  };
  show("A.png", 1);
  show("B.png", 2);
  show("C.png", 3);
  EXPECT_EQ(show("a.PNG", 1), 1);
  EXPECT_EQ(loads, 4);  // A was overwritten by C
  const auto* c = cache.Find("c.png");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->OrigWidth, 30);
  EXPECT_EQ(c->OrigHeight, 60);
}

// Capacity 0 stores nothing and an empty name finds nothing. A name of 270 or more characters is
// not found even under its own spelling, so two long names sharing a prefix can never be taken for
// each other.
TEST(PopupCache, NoCapacityNoCacheAndLongNamesNeverMatchOthers) {
  TPopupCache<int> none(0);
  none.Store("a.png", 1, 1, 1);
  EXPECT_EQ(none.Find("a.png"), nullptr);
  EXPECT_EQ(none.Find(""), nullptr);
  TPopupCache<int> cache(3);
  const std::string base(270, 'x');
  cache.Store(base + "1.png", 1, 1, 1);
  EXPECT_EQ(cache.Find(base + "2.png"), nullptr);
  EXPECT_EQ(cache.Find(base + "1.png"), nullptr);
}

// FirstReport is true only the first time a file name is seen, compared without regard to case, so
// each bad file is reported once.
TEST(PopupErrorLog, OncePerFileName) {
  TPopupErrorLog log;
  EXPECT_TRUE(log.FirstReport("C:\\bad.jpg"));
  EXPECT_FALSE(log.FirstReport("c:\\BAD.JPG"));
  EXPECT_TRUE(log.FirstReport("C:\\other.jpg"));
}

}  // namespace
}  // namespace qx
