#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "GifTestUtil.h"
#include "image-codecs/gif/GIFPainter.h"

namespace qx::gif::test {
namespace {

// Three full-screen frames of one colour each (grey 1, 2, 3) with the given delays, and an
// optional loop extension.
std::unique_ptr<TGIFImage> ThreeFrames(std::vector<int> delays, int loops = -1, int disposal = 1) {
  Bytes b;
  b.screen(4, 3);
  if (loops >= 0) b.u8(0x21).u8(0xFF).u8(11).str("NETSCAPE2.0").add({3, 1, uint8_t(loops), 0, 0});
  for (int i = 0; i < 3; ++i)
    b.gce(disposal, delays[size_t(i)])
        .image(0, 0, 4, 3)
        .add(PackLiterals(2, std::vector<uint8_t>(12, uint8_t(i + 1))));
  b.u8(0x3B);
  auto img = std::make_unique<TGIFImage>();
  EXPECT_EQ(Load(*img, b.v), "");
  return img;
}

// A painter on a fake clock: sleeping moves the clock, nothing else does.
struct Recorder {
  uint32_t now = 0;
  std::vector<uint32_t> frameTimes;  // clock when each frame was painted
  std::vector<int> frames;
  void Attach(TGIFPainter& p) {
    p.Clock = [this] { return now; };
    p.Sleep = [this](uint32_t ms) { now += ms; };
    p.OnAfterFrame = [this](TGIFPainter& s) {
      frameTimes.push_back(now);
      frames.push_back(s.CurrentFrame());
    };
  }
};

TEST(GifPainter, SynchronousPainterWaitsEachFramesDelay) {
  struct Case {
    std::vector<int> delays;
    int speed;
    std::vector<uint32_t> gaps;  // between frames 0-1 and 1-2
  };
  const Case cases[] = {
      {{0, 1, 2}, 100, {120, 36}},       // no delay is 10, 1 and 2 are raised to 3
      {{5000, 7, 0}, 100, {12000, 84}},  // a synchronous painter waits at most 10 s
      {{20, 40, 10}, 200, {120, 240}},   // twice the speed, half the wait
  };
  for (const Case& c : cases) {
    auto img = ThreeFrames(c.delays);
    TBitmap canvas(4, 3);
    TGIFPainter painter(*img, goAnimate, TRect{0, 0, 4, 3}, canvas);
    painter.SpeedPercent = c.speed;
    Recorder r;
    r.Attach(painter);
    painter.Start();
    ASSERT_EQ(r.frames, std::vector<int>({0, 1, 2}));
    EXPECT_EQ(r.frameTimes[1] - r.frameTimes[0], c.gaps[0]) << c.delays[0];
    EXPECT_EQ(r.frameTimes[2] - r.frameTimes[1], c.gaps[1]) << c.delays[1];
    EXPECT_EQ(canvas.Pixel(3, 2), RGBToColor(255, 255, 255));  // the last frame's grey 3
  }
}

TEST(GifPainter, LoopCountPlaysTheFramesThatOften) {
  struct Case {
    int loops;
    uint16_t options;
    size_t frames;
  };
  for (const Case c :
       {Case{3, goAnimate | goLoop, 9}, Case{0, goAnimate | goLoop, 3}, Case{1, goAnimate, 3}}) {
    auto img = ThreeFrames({1, 1, 1}, c.loops);
    TBitmap canvas(4, 3);
    TGIFPainter painter(*img, c.options, TRect{0, 0, 4, 3}, canvas);
    Recorder r;
    r.Attach(painter);
    int restarts = 0;
    painter.OnLoopRestart = [&](TGIFPainter&) { ++restarts; };
    painter.Start();
    EXPECT_EQ(r.frames.size(), c.frames) << c.loops;
    EXPECT_EQ(restarts, int(c.frames / 3) - 1) << c.loops;
  }
}

TEST(GifPainter, LoopForeverRunsUntilStopped) {
  auto img = ThreeFrames({1, 1, 1}, 2);
  TBitmap canvas(4, 3);
  TGIFPainter painter(*img, goAnimate | goLoop | goLoopContinously, TRect{0, 0, 4, 3}, canvas);
  Recorder r;
  r.Attach(painter);
  painter.OnAfterFrame = [&](TGIFPainter& p) {
    r.frames.push_back(p.CurrentFrame());
    if (r.frames.size() == 20) p.Stop();
  };
  painter.Start();
  EXPECT_EQ(r.frames.size(), 20u);
}

TEST(GifPainter, DisposalRestoresTheBackground) {
  Bytes b;
  b.screen(4, 3).gce(2, 1).image(0, 0, 4, 3).add(PackLiterals(2, std::vector<uint8_t>(12, 3)));
  b.gce(1, 1).image(0, 0, 1, 1).add(PackLiterals(2, {2})).u8(0x3B);
  TGIFImage img;
  ASSERT_EQ(Load(img, b.v), "");
  TBitmap canvas(4, 3);
  TGIFPainter painter(img, goAnimate, TRect{0, 0, 4, 3}, canvas);
  painter.BackgroundColor = RGBToColor(9, 8, 7);
  Recorder r;
  r.Attach(painter);
  std::vector<TColor> corner;
  painter.OnAfterFrame = [&](TGIFPainter&) { corner.push_back(canvas.Pixel(3, 2)); };
  painter.Start();
  EXPECT_EQ(corner, std::vector<TColor>({clWhite, RGBToColor(9, 8, 7)}));
  EXPECT_EQ(canvas.Pixel(0, 0), RGBToColor(170, 170, 170));
}

TEST(GifPainter, AsynchronousPainterPlaysUntilStopped) {
  auto img = ThreeFrames({0, 0, 0}, 0);  // loop count 0: endless when asynchronous
  TBitmap canvas(4, 3);
  TGIFPainter painter(*img, goAsync | goAnimate | goLoop, TRect{0, 0, 4, 3}, canvas);
  painter.SpeedPercent = 1000;
  std::atomic<int> ended{0};
  painter.OnAnimationEnd = [&](TGIFPainter&) { ++ended; };
  painter.Start();
  while (painter.FramesPainted() < 10) std::this_thread::yield();
  painter.StopAndWait();
  EXPECT_GE(painter.FramesPainted(), 10);
  EXPECT_EQ(ended, 0);  // events never fire once the stop was asked
}

TEST(GifPainter, SpeedZeroWaitsUntilStopped) {
  auto img = ThreeFrames({5, 5, 5});
  TBitmap canvas(4, 3);
  TGIFPainter painter(*img, goAsync | goAnimate, TRect{0, 0, 4, 3}, canvas);
  painter.SpeedPercent = 0;
  painter.Start();
  while (painter.FramesPainted() < 1) std::this_thread::yield();
  EXPECT_EQ(painter.FramesPainted(), 1);
  painter.StopAndWait();  // returns at once: the stop wakes the wait
  EXPECT_EQ(painter.FramesPainted(), 1);
}

// The thread gets its priority once it runs; a stop brings it back to normal so that a
// starved thread still sees the request. Images hand their setting to the painters they start.
TEST(GifPainter, ThreadPriorityIsAppliedAndNormalisedOnStop) {
  auto img = ThreeFrames({5, 5, 5});
  TBitmap canvas(4, 3);
  TGIFPainter painter(*img, goAsync | goAnimate | goLoop | goLoopContinously, TRect{0, 0, 4, 3},
                      canvas);
  std::vector<int> applied;
  painter.ApplyPriority = [&](TGIFPainter& p) { applied.push_back(p.Priority()); };
  painter.SetPriority(tpLowest);
  EXPECT_TRUE(applied.empty());  // no thread yet
  painter.Start();
  painter.StopAndWait();
  EXPECT_EQ(applied, std::vector<int>({tpLowest, tpNormal}));

  std::atomic<int> seen{-1};
  img->ThreadPriority = tpHigher;
  img->PaintOptions = goAsync | goAnimate | goLoop | goDirectDraw;
  img->OnAnimationStart = [&](TGIFPainter& p) { seen = p.Priority(); };
  TGIFImage copy;
  copy.Assign(*img);
  EXPECT_EQ(copy.ThreadPriority, tpHigher);
  img->Draw(canvas, TRect{0, 0, 4, 3});
  while (seen < 0) std::this_thread::yield();
  EXPECT_EQ(seen, tpHigher);
  img->StopPainters();
}

// A target that goes away ends a painter with the validate option before its next buffered
// frame; without the option the painter never asks.
TEST(GifPainter, ValidateOptionStopsWhenTheTargetHasGone) {
  struct Case {
    uint16_t options;
    int painted;
  };
  for (const Case c : {Case{goAnimate | goValidateCanvas, 1}, Case{goAnimate, 3}}) {
    auto img = ThreeFrames({1, 1, 1}, -1, 2);  // disposal 2: painted through the buffers
    TBitmap canvas(4, 3);
    TGIFPainter painter(*img, c.options, TRect{0, 0, 4, 3}, canvas);
    Recorder r;
    r.Attach(painter);
    painter.CanvasValid = [&] { return r.frames.empty(); };
    painter.Start();
    EXPECT_EQ(painter.FramesPainted(), c.painted) << c.options;
    EXPECT_EQ(painter.Terminated(), c.painted == 1) << c.options;
  }
}

TEST(GifPainter, ImageDrawStartsPaintersOnlyForAnimations) {
  auto single = std::make_unique<TGIFImage>();
  Bytes b;
  b.screen(2, 1).image(0, 0, 2, 1).add(PackLiterals(2, {1, 2})).u8(0x3B);
  ASSERT_EQ(Load(*single, b.v), "");
  int started = 0;
  single->OnAnimationStart = [&](TGIFPainter&) { ++started; };
  TBitmap canvas(2, 1);
  single->Draw(canvas, TRect{0, 0, 2, 1});
  EXPECT_EQ(started, 0);

  auto anim = ThreeFrames({1, 1, 1});
  anim->OnAnimationStart = [&](TGIFPainter&) { ++started; };
  std::vector<int> shown;
  anim->OnAfterFrame = [&](TGIFPainter& p) { shown.push_back(p.CurrentFrame()); };
  anim->PaintOptions = goAnimate | goTransparent;  // synchronous, into the image's own bitmap
  TBitmap big(8, 6);
  anim->Draw(big, TRect{0, 0, 8, 6});
  EXPECT_EQ(started, 1);
  EXPECT_EQ(shown, std::vector<int>({0, 1, 2}));
  EXPECT_EQ(big.Pixel(7, 5), clWhite);

  // Asynchronous: a second Draw while it plays only copies what it painted.
  anim->PaintOptions = goAsync | goAnimate | goLoop | goLoopContinously;
  anim->OnAfterFrame = nullptr;
  anim->Draw(big, TRect{0, 0, 8, 6});
  anim->Draw(big, TRect{0, 0, 8, 6});
  EXPECT_EQ(started, 2);
  anim->StopPainters();
}

}  // namespace
}  // namespace qx::gif::test
