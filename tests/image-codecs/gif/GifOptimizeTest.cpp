/*
 * Checks OptimizeFrames and optimised saving by what an animation shows rather than by its bytes.
 * Play lays every frame onto a screen as a player would, with transparency and disposals 2 and 3,
 * and returns the distinct screens with their times. RandomAnimation builds frames that repeat
 * much of what was shown before, and fixed seeds replay the same animations every run. Hand-built
 * files pin down single rules: merging, cropping, cleanup of disposal and extensions, table
 * sorting, the transparent index, and the OptimizeOnSave setting.
 */
#include <gtest/gtest.h>

#include <random>

#include "GifTestUtil.h"

namespace qx::gif::test {
namespace {

// The screen starts filled with this value, and disposal 2 writes it back.
constexpr uint32_t Background = 0xFF000000;

// What a player shows: the screen after each frame and how long it stays, with consecutive
// equal screens joined (their times added).
struct Shot {
  // One value per screen pixel, row by row.
  std::vector<uint32_t> screen;
  int delay;
  bool operator==(const Shot&) const = default;
};

// A pixel equal to the transparent index keeps what is below it. An index past the table's end
// paints 0.
std::vector<Shot> Play(const TGIFImage& img) {
  const int w = img.Width(), h = img.Height();
  std::vector<uint32_t> screen(size_t(w) * size_t(h), Background);
  std::vector<Shot> shots;
  for (int i = 0; i < img.Images().Count(); ++i) {
    const TGIFSubImage& f = *img.Images()[i];
    EXPECT_FALSE(f.Empty()) << "frame " << i;
    if (f.Empty()) continue;
    // Kept before drawing so that disposal 3 can put the screen back as it was before this frame.
    const std::vector<uint32_t> saved = screen;
    const TGIFColorMap& table = f.ColorMapInUse();
    const int t = f.Transparent() ? f.GraphicControlExtension()->TransparentColorIndex() : -1;
    auto each = [&](auto fn) {
      for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x)
          if (f.Left() + x < w && f.Top() + y < h)
            fn(x, y, screen[size_t(f.Top() + y) * size_t(w) + size_t(f.Left() + x)]);
    };
    each([&](int x, int y, uint32_t& s) {
      const int p = f.Pixels(x, y);
      if (p != t) s = p < table.Count() ? ColorOf(table.Data()[p]) : 0;
    });
    // A frame that leaves the screen unchanged adds its time to the previous shot. So dropping or
    // joining such frames leaves Play's result the same.
    if (!shots.empty() && shots.back().screen == screen)
      shots.back().delay += f.EffectiveDelay();
    else
      shots.push_back({screen, f.EffectiveDelay()});
    // Disposal runs after the shot: 2 clears the frame's rectangle and 3 restores the saved
    // screen. Any other value keeps the screen.
    if (f.Disposal() == 2) each([&](int, int, uint32_t& s) { s = Background; });
    if (f.Disposal() == 3) screen = saved;
  }
  return shots;
}

// An animation whose frames repeat much of the one before, in assorted tables, offsets,
// transparency and disposal methods.
std::unique_ptr<TGIFImage> RandomAnimation(std::mt19937& rng) {
  // Returns a number from 0 to n − 1.
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  auto img = std::make_unique<TGIFImage>();
  // Screens range from 3 × 3 to 32 × 22.
  const int sw = 3 + pick(30), sh = 3 + pick(20);
  img->Header().Width = uint16_t(sw);
  img->Header().Height = uint16_t(sh);
  auto fillTable = [&](TGIFColorMap& m, int n) {
    for (int i = 0; i < n; ++i)
      m.Add(pick(3) == 0 && i > 0 ? ColorOf(m.Data()[pick(i)]) : TColor(rng() & 0xFFFFFF));
  };
  fillTable(img->GlobalColorMap(), 2 + pick(30));
  // Holds the index last written at each screen pixel, so later frames can repeat it.
  std::vector<uint8_t> shown(size_t(sw) * size_t(sh), 0);
  const int frames = 2 + pick(6);
  for (int i = 0; i < frames; ++i) {
    auto f = std::make_unique<TGIFSubImage>(img.get());
    // The first frame covers the whole screen. The others get a random size and a position that
    // keeps them inside it.
    const int w = i == 0 ? sw : 1 + pick(sw), h = i == 0 ? sh : 1 + pick(sh);
    f->SetBounds(pick(sw - w + 1), pick(sh - h + 1), w, h);
    if (pick(4) == 0) fillTable(f->ColorMap(), 2 + pick(20));
    const int colors = f->ColorMapInUse().Count();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t old = shown[size_t(f->Top() + y) * size_t(sw) + size_t(f->Left() + x)];
        // Two times in three a pixel repeats the index shown there, if this frame's table reaches
        // it; otherwise it takes any index of the table.
        const uint8_t p = pick(3) != 0 && old < colors ? old : uint8_t(pick(colors));
        f->SetPixel(x, y, p);
        shown[size_t(f->Top() + y) * size_t(sw) + size_t(f->Left() + x)] = p;
      }
    if (pick(3) != 0) {
      // Two frames in three get a graphic control block with disposal 0 to 3, one of four delays,
      // and transparency half the time.
      TGIFGraphicControlExtension& g = f->EnsureGraphicControl();
      g.SetDisposal(pick(4));
      g.SetDelay(uint16_t((const int[]){0, 3, 10, 40}[pick(4)]));
      if (pick(2)) {
        const int t = pick(colors);
        g.SetTransparent(true);
        g.SetTransparentColorIndex(t);
        // Random pixels, up to their count, are set to the transparent index, and one time in four
        // the whole frame is.
        for (int n = pick(w * h + 1); n > 0; --n) f->SetPixel(pick(w), pick(h), uint8_t(t));
        if (pick(4) == 0)
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) f->SetPixel(x, y, uint8_t(t));
      }
    }
    // Only the first frame may carry the loop extension.
    if (i == 0 && pick(2)) f->Extensions().Add(std::make_unique<TGIFAppExtNSLoop>(f.get()));
    if (pick(5) == 0) {
      auto c = std::make_unique<TGIFCommentExtension>(f.get());
      c->Text = {"note"};
      f->Extensions().Add(std::move(c));
    }
    img->Add(std::move(f));
  }
  return img;
}

TEST(GifOptimize, NeverChangesWhatTheAnimationShows) {
  // A fixed seed, so a failing round comes back the same on every run.
  std::mt19937 rng(99);
  // The rounds cycle through each single option, then the mask 0x0F.
  const uint8_t optionSets[] = {ooCrop, ooMerge, ooCleanup, ooColorMap, 0x0F};
  for (int round = 0; round < 300; ++round) {
    const uint8_t options = optionSets[round % 5];
    auto img = RandomAnimation(rng);
    const std::vector<Shot> before = Play(*img);
    img->OptimizeFrames(options);
    EXPECT_EQ(Play(*img), before) << "round " << round << " options " << int(options);
    // and so does the file written from it
    TGIFImage again;
    ASSERT_EQ(Load(again, Save(*img)), "") << "round " << round;
    EXPECT_EQ(Play(again), before)
        << "round " << round << " options " << int(options) << " after saving";
  }
}

std::unique_ptr<TGIFImage> Animation(const std::vector<uint8_t>& file) {
  auto img = std::make_unique<TGIFImage>();
  EXPECT_EQ(Load(*img, file), "");
  return img;
}

TEST(GifOptimize, RepeatedHalfBecomesTransparent) {
  Bytes b;
  // Positions 0, 1, 4, 5 and 7 repeat frame 1 and become transparent. Positions 2, 3 and 6 keep
  // their new indices 1, 1 and 0.
  b.screen(4, 2).gce(1, 10).image(0, 0, 4, 2).add(PackLiterals(2, {0, 1, 2, 3, 3, 2, 1, 0}));
  b.gce(1, 10).image(0, 0, 4, 2).add(PackLiterals(2, {0, 1, 1, 1, 3, 2, 0, 0})).u8(0x3B);
  auto img = Animation(b.v);
  img->OptimizeFrames(ooMerge);
  const TGIFSubImage& f = *img->Images()[1];
  ASSERT_TRUE(f.Transparent());
  const int t = f.GraphicControlExtension()->TransparentColorIndex();
  EXPECT_EQ(t, 4);  // black added to the global table: every index is in use in this frame
  const std::vector<uint8_t> expected = {4, 4, 1, 1, 4, 4, 0, 4};
  EXPECT_EQ(std::vector<uint8_t>(f.Data(), f.Data() + 8), expected);
}

TEST(GifOptimize, MergeReusesAnotherFramesIndexOnlyWhenThisFrameLeavesItFree) {
  // Frame 2 is transparent with index 3; frame 1 uses index 3 itself, so it must get a new one.
  Bytes b;
  // Frames 0 and 1 both hold {0, 3}, and frame 2 marks index 3 transparent.
  b.screen(2, 1).gce(1, 10).image(0, 0, 2, 1).add(PackLiterals(2, {0, 3}));
  b.gce(1, 10).image(0, 0, 2, 1).add(PackLiterals(2, {0, 3}));
  b.gce(1, 10, 3).image(0, 0, 2, 1).add(PackLiterals(2, {3, 1})).u8(0x3B);
  auto img = Animation(b.v);
  const auto before = Play(*img);
  img->OptimizeFrames(ooMerge);
  EXPECT_NE(img->Images()[1]->GraphicControlExtension()->TransparentColorIndex(), 3);
  EXPECT_EQ(Play(*img), before);
}

TEST(GifOptimize, EmptyTransparentFrameGivesItsDelayToThePreviousOne) {
  Bytes b;
  // Every pixel of the second frame is its transparent index 2, so it draws nothing. Cropping
  // removes it and adds its 30 to the first frame's 20.
  b.screen(2, 1).gce(1, 20).image(0, 0, 2, 1).add(PackLiterals(2, {0, 1}));
  b.gce(1, 30, 2).image(0, 0, 2, 1).add(PackLiterals(2, {2, 2})).u8(0x3B);
  auto img = Animation(b.v);
  img->OptimizeFrames(ooCrop);
  ASSERT_EQ(img->Images().Count(), 1);
  EXPECT_EQ(img->Images()[0]->GraphicControlExtension()->Delay(), 50);
}

TEST(GifOptimize, CroppingKeepsFramesThatLoopOrClear) {
  struct Case {
    const char* what;
    Bytes frame;
  };
  // Both are fully transparent frames like the one the previous test drops, one after a
  // NETSCAPE2.0 loop block and one with disposal 2; neither may be removed.
  Bytes loop, clear;
  loop.u8(0x21)
      .u8(0xFF)
      .u8(11)
      .str("NETSCAPE2.0")
      .add({3, 1, 0, 0, 0})
      .gce(1, 5, 2)
      .image(0, 0, 3, 1)
      .add(PackLiterals(2, {2, 2, 2}));
  clear.gce(2, 5, 2).image(0, 0, 3, 1).add(PackLiterals(2, {2, 2, 2}));
  for (const Case& c : {Case{"loop", loop}, Case{"clear", clear}}) {
    Bytes b;
    b.screen(3, 1)
        .gce(1, 5)
        .image(0, 0, 3, 1)
        .add(PackLiterals(2, {0, 1, 0}))
        .add(c.frame.v)
        .u8(0x3B);
    auto img = Animation(b.v);
    const auto before = Play(*img);
    img->OptimizeFrames(ooCrop);
    EXPECT_EQ(img->Images().Count(), 2) << c.what;
    EXPECT_EQ(Play(*img), before) << c.what;
  }
}

TEST(GifOptimize, DisposalStaysWhenTheNextFrameLetsItShow) {
  // Frame 0 clears to the background; frame 1 covers it but is partly transparent.
  Bytes b;
  // Frame 1's pixel 0 is its transparent index 3, so the background left by frame 0's disposal 2
  // shows through it.
  b.screen(2, 1).gce(2, 10).image(0, 0, 2, 1).add(PackLiterals(2, {1, 2}));
  b.gce(0, 10, 3).image(0, 0, 2, 1).add(PackLiterals(2, {3, 0})).u8(0x3B);
  auto img = Animation(b.v);
  img->OptimizeFrames(ooCleanup);
  EXPECT_EQ(img->Images()[0]->Disposal(), 2);
}

TEST(GifOptimize, SingleFrameLosesLoopAndDelayOnlyGraphicControl) {
  Bytes b;
  // One frame with a loop block, a graphic control holding only a delay, and a comment. After
  // cleanup no extension is left and the version drops to 87a.
  b.screen(2, 1).u8(0x21).u8(0xFF).u8(11).str("NETSCAPE2.0").add({3, 1, 0, 0, 0}).gce(0, 10);
  b.u8(0x21).u8(0xFE).u8(1).str("c").u8(0).image(0, 0, 2, 1).add(PackLiterals(2, {0, 1})).u8(0x3B);
  auto img = Animation(b.v);
  img->OptimizeFrames(ooCleanup);
  EXPECT_EQ(img->Images()[0]->Extensions().Count(), 0);
  EXPECT_EQ(img->Version(), gv87a);
}

TEST(GifOptimize, ColorTableSortedByUseDropsUnusedColours) {
  Bytes b;
  b.screen(5, 1).image(0, 0, 5, 1).add(PackLiterals(2, {2, 2, 3, 2, 3})).u8(0x3B);
  // Offset 11 of a GIF file is the screen's background colour index: after the six-byte signature,
  // the two sizes and the packed byte.
  b.v[11] = 3;  // background index 3
  auto img = Animation(b.v);
  img->OptimizeFrames(ooColorMap);
  const TGIFColorMap& m = img->GlobalColorMap();
  // 2 used three times, 3 twice and as the background, 0 and 1 not at all (0 drops, 1 drops)
  ASSERT_EQ(m.Count(), 2);
  // Old index 2, used most, moves to 0 and old 3 moves to 1, so the background and pixel (2, 0)
  // both become 1.
  EXPECT_EQ(m.Colors(0), ColorOf({170, 170, 170}));
  EXPECT_EQ(m.Colors(1), ColorOf({255, 255, 255}));
  EXPECT_EQ(img->Header().BackgroundColorIndex, 1);
  EXPECT_EQ(img->Images()[0]->Pixels(2, 0), 1);
  EXPECT_TRUE(m.SortedByUse());
}

TEST(GifOptimize, TransparentIndexStaysInTheTable) {
  Bytes b;
  // The transparent index is 1 while both pixels are 0. The optimised table must still reach index
  // 1.
  b.screen(2, 1).gce(0, 0, 1).image(0, 0, 2, 1).add(PackLiterals(2, {0, 0})).u8(0x3B);
  auto img = Animation(b.v);
  img->OptimizeFrames(ooColorMap);
  const auto* f = img->Images()[0];
  EXPECT_LT(f->GraphicControlExtension()->TransparentColorIndex(), img->GlobalColorMap().Count());
}

// Picture data is the file as it stands unless the process asks for optimised files; then it
// has been through every step and plays the same.
TEST(GifOptimize, PictureDataIsOptimisedOnlyWhenAsked) {
  std::mt19937 rng(7);
  // OptimizeOnSave is shared by the whole process. Its value is put back before any ASSERT in a
  // round can end the test.
  const bool saved = GIFSettings().OptimizeOnSave;
  for (int round = 0; round < 20; ++round) {
    auto img = RandomAnimation(rng);
    const std::vector<Shot> before = Play(*img);
    const std::vector<uint8_t> plain = Save(*img);
    GIFSettings().OptimizeOnSave = false;
    TMemoryStream asIs;
    // With the setting off, WriteData must write the same bytes as Save.
    img->WriteData(asIs);
    EXPECT_EQ(asIs.Bytes(), plain) << "round " << round;
    GIFSettings().OptimizeOnSave = true;
    TMemoryStream optimised;
    img->WriteData(optimised);
    GIFSettings().OptimizeOnSave = saved;
    TGIFImage expected;
    ASSERT_EQ(Load(expected, plain), "");
    // A reloaded copy given every step, ooReduceColors included, is what the optimised write must
    // match byte for byte.
    expected.OptimizeFrames(ooCrop | ooMerge | ooCleanup | ooColorMap | ooReduceColors);
    EXPECT_EQ(optimised.Bytes(), Save(expected)) << "round " << round;
    // Every random animation here leaves something to optimise, so the two writes must differ.
    EXPECT_NE(optimised.Bytes(), plain) << "round " << round;
    TGIFImage again;
    ASSERT_EQ(Load(again, optimised.Bytes()), "") << "round " << round;
    EXPECT_EQ(Play(again), before) << "round " << round;
  }
}

// Optimising with 0x1F must not add frames to an image that has none.
TEST(GifOptimize, ImageWithoutFramesIsLeftAlone) {
  TGIFImage img;
  img.OptimizeFrames(0x1F);
  EXPECT_TRUE(img.Empty());
}

}  // namespace
}  // namespace qx::gif::test
