/*
 * Plays an image's frames onto a canvas bitmap, either inline or on its own thread, firing events
 * around each frame. Execute walks loops and frames and reads each frame's loop and graphic
 * control extensions. Wait turns the delay into a sleep, or into a condition-variable wait that
 * Stop can cut short. PaintFrame draws straight onto the canvas; when some frame clears or
 * restores its area, it composes in composeBuffer_ and savedBuffer_ and copies the result out.
 * Clock, Sleep, ProcessMessages and Synchronize are replaceable hooks.
 */
#include "image-codecs/gif/GIFPainter.h"

#include <algorithm>
#include <set>

// <chrono> itself holds literals outside code page 932; <thread> brings the clocks.

#include "image-codecs/gif/GIFImage.h"

namespace qx::gif {
namespace {

// Rounds half away from zero: 7*3/2 gives 11 and -7*3/2 gives -11. A zero divisor yields 0.
int MulDivRound(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  const int64_t n = a * b;
  return int(n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c));
}

// Copies w x h pixels of a 24- or 32-bit bitmap onto another at the given places, clipped.
void CopyPixels(TBitmap& dst, int dx, int dy, const TBitmap& src, int sx, int sy, int w, int h) {
  for (int y = 0; y < h; ++y) {
    if (sy + y < 0 || sy + y >= src.Height() || dy + y < 0 || dy + y >= dst.Height()) continue;
    for (int x = 0; x < w; ++x)
      if (sx + x >= 0 && sx + x < src.Width() && dx + x >= 0 && dx + x < dst.Width())
        dst.SetPixel(dx + x, dy + y, src.Pixel(sx + x, sy + y));
  }
}

void Fill(TBitmap& dst, const TRect& r, TColor color) {
  for (int y = std::max(0, r.Top); y < std::min(dst.Height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(dst.Width(), r.Right); ++x)
      dst.SetPixel(x, y, color);
}

}  // namespace

TGIFPainter::TGIFPainter(TGIFImage& image, uint16_t options, const TRect& rect, TBitmap& canvas)
    : image_(&image), canvas_(&canvas), rect_(rect), options_(options) {
  Clock = [] {
    // Milliseconds are cut to 32 bits. Readings are only subtracted as unsigned values, which
    // stays correct across a wrap.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
  };
  Sleep = [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  ProcessMessages = [] {};
  Synchronize = [this](const std::function<void()>& fn) {
    if (!image_) return;
    std::lock_guard<std::recursive_mutex> guard(image_->Lock());
    fn();
  };
  SpeedPercent = image.AnimationSpeed;
  if (image.BackgroundColor != clNone)
    BackgroundColor = image.BackgroundColor;
  else if (image.GlobalColorMap().Count() == 0)
    BackgroundColor = clWhite;  // the window colour
  else
    BackgroundColor = image.Header().BackgroundColor();
  std::set<int> disposals;
  for (int i = 0; i < image.Images().Count(); ++i)
    if (auto* g = image.Images()[i]->GraphicControlExtension()) disposals.insert(g->Disposal());
  // Clearing on each loop restores the background, which needs the same buffers as disposal 2.
  if (options_ & goClearOnLoop) disposals.insert(2);
  const int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
  auto captured = [&] {
    auto b = std::make_unique<TBitmap>(w, h, pf24bit);
    CopyPixels(*b, 0, 0, canvas, rect.Left, rect.Top, w, h);
    return b;
  };
  // With transparency, the background is what the canvas showed before playing, so that area is
  // kept for restoring.
  if (disposals.count(2) && (options_ & goTransparent)) backgroundCopy_ = captured();
  if (disposals.count(2) || disposals.count(3)) {
    composeBuffer_ = captured();
    savedBuffer_ = std::make_unique<TBitmap>(w, h, pf24bit);
  }
}

TGIFPainter::~TGIFPainter() {
  StopAndWait();
}

void TGIFPainter::Start() {
  // A second Start while the thread runs does nothing. Without asynchronous mode, Execute runs
  // here and returns only when playback ends.
  if (Asynchronous() && !thread_.joinable()) {
    thread_ = std::thread([this] { Execute(); });
    if (priority_ != tpNormal && ApplyPriority) ApplyPriority(*this);
  } else if (!Asynchronous()) {
    Execute();
  }
}

void TGIFPainter::SetPriority(int priority) {
  priority_ = priority;
  if (thread_.joinable() && ApplyPriority) ApplyPriority(*this);
}

void TGIFPainter::Stop() {
  terminated_ = true;
  // A thread of low priority on a busy machine might not get to see the request for long.
  if (priority_ != tpNormal && thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
    SetPriority(tpNormal);
  // woken_ is set under wakeLock_, so a waiter between checking the predicate and sleeping cannot
  // miss it.
  std::lock_guard<std::mutex> guard(wakeLock_);
  woken_ = true;
  wake_.notify_all();
}

void TGIFPainter::StopAndWait() {
  Stop();
  // Joining its own thread, for example from an event handler, would throw, so that case is
  // skipped.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TGIFPainter::Detach() {
  Stop();
  image_ = nullptr;
}

void TGIFPainter::Run(const std::function<void()>& fn) {
  if (Asynchronous())
    Synchronize(fn);
  else
    fn();
}

void TGIFPainter::Fire(const TEvent& event) {
  if (event && !terminated_ && image_) Run([&] { event(*this); });
}

TGIFSubImage* TGIFPainter::ActiveFrame() const {
  if (!image_) return nullptr;
  const int i = currentFrame_;
  return i >= 0 && i < image_->Images().Count() ? image_->Images()[i] : nullptr;
}

void TGIFPainter::Execute() {
  restarting_ = true;
  while (restarting_ && !terminated_ && image_) {
    currentFrame_ = 0;
    Fire(OnAnimationStart);
    started_ = false;
    restarting_ = false;
    // loops counts the passes still to play. It stays 1 until a loop extension is met.
    int loops = 1, loopStart = 0;
    bool loopSeen = false;
    int delay = Asynchronous() ? 0 : 1;
    previousDisposal_ = 1;
    lastTime_ = Clock();
    overshoot_ = 0;
    do {
      if ((loops == 0 && !(options_ & goLoopContinously)) || terminated_ || restarting_ || !image_)
        break;
      currentFrame_ = loopStart;
      if (started_) Fire(OnLoopRestart);
      while ((options_ & goAnimate) && !terminated_ && !restarting_ && image_) {
        TGIFSubImage* frame = ActiveFrame();
        if (!frame || frame->Empty()) break;
        Wait(delay);
        // The wait may have outlived the request or the image.
        if (terminated_ || restarting_ || !image_) break;
        Fire(OnBeforeFrame);
        frame = ActiveFrame();
        if (!frame || terminated_ || !image_) break;
        disposal_ = 1;
        for (int e = 0; e < frame->Extensions().Count(); ++e) {
          const TGIFExtension* x = frame->Extensions()[e];
          if (auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(x); loop && !loopSeen) {
            loopSeen = true;
            loops = loop->LoopCount;
            // -1 is never decremented, so playback repeats until stopped.
            if (Asynchronous() && (loops == 0 || (options_ & goLoopContinously))) loops = -1;
            loopStart = currentFrame_;
          } else if (auto* g = dynamic_cast<const TGIFGraphicControlExtension*>(x)) {
            disposal_ = g->Disposal();
          }
        }
        Run([&] { PaintFrame(); });
        previousDisposal_ = disposal_;
        delay = 10;
        if (auto* g = frame->GraphicControlExtension(); g && g->Delay() != 0) {
          delay = std::max<int>(3, g->Delay());
          if (!Asynchronous()) delay = std::min(delay, 1000);
        }
        const int shown = currentFrame_;
        Fire(OnAfterFrame);
        // If an OnAfterFrame handler moved currentFrame_, its choice of next frame is kept.
        if (currentFrame_ == shown) ++currentFrame_;
        if (image_ && currentFrame_ >= image_->Images().Count()) break;
      }
      if (loops > 0) --loops;
    } while ((options_ & goAnimate) && (options_ & goLoop));
  }
  currentFrame_ = -1;
  Fire(OnAnimationEnd);
  finished_ = true;
}

void TGIFPainter::Wait(int delay) {
  if (delay < 1) {
    std::this_thread::yield();
    return;
  }
  // Decoding time counts as part of the delay.
  if (TGIFSubImage* frame = ActiveFrame()) {
    if (image_) {
      // Rendering happens before the clock is read, so its time is subtracted from the delay
      // below.
      std::lock_guard<std::recursive_mutex> guard(image_->Lock());
      frame->RenderBitmap();
    }
  }
  const uint32_t now = Clock();
  int64_t wait;
  // A speed below 1 pauses: asynchronous playback waits until woken, and inline playback waits
  // 12000 ms.
  if (SpeedPercent < 1) {
    wait = Asynchronous() ? -1 : 1000 * 12;
  } else {
    // Example: delay 10, 40 ms elapsed, overshoot 0 and speed 100 give (120 - 20) * 100 / 100 =
    // 100 ms; speed 200 gives 50 ms. This wait is stored in overshoot_ and offsets the next
    // elapsed time.
    wait = MulDivRound(int64_t(delay) * 12 - (int64_t(now - lastTime_) - overshoot_) / 2, 100,
                       SpeedPercent);
    overshoot_ = wait;
  }
  lastTime_ = now;
  if (!Asynchronous()) {
    int64_t left = std::max<int64_t>(wait, 1);
    while (left > 0 && !terminated_ && !restarting_) {
      const uint32_t before = Clock();
      // Sleeping in slices of at most 100 ms, measured by the clock, lets a stop or restart be
      // seen soon and keeps messages flowing.
      Sleep(uint32_t(std::min<int64_t>(left, 100)));
      left -= int64_t(Clock() - before);
      ProcessMessages();
    }
    return;
  }
  if (wait > 0 || SpeedPercent == 0) {
    std::unique_lock<std::mutex> lock(wakeLock_);
    bool signalled;
    if (wait < 0)
      signalled = (wake_.wait(lock, [&] { return woken_; }), true);
    else
      signalled = wake_.wait_for(lock, std::chrono::milliseconds(wait), [&] { return woken_; });
    woken_ = false;
    // A wake from Stop or elsewhere restarts the timing from now.
    if (signalled) {
      overshoot_ = 0;
      lastTime_ = Clock();
    }
  }
}

void TGIFPainter::PaintFrame() {
  TGIFSubImage* frame = ActiveFrame();
  if (!frame || !image_) return;
  if (!composeBuffer_)
    frame->DrawFrame(*canvas_, rect_, (options_ & goTile) != 0, (options_ & goTransparent) != 0);
  else if (!PaintBuffered(*frame))
    return;
  started_ = true;
  ++framesPainted_;
}

bool TGIFPainter::PaintBuffered(const TGIFSubImage& frame) {
  if ((options_ & goValidateCanvas) && CanvasValid && !CanvasValid()) {
    Stop();
    return false;
  }
  const bool tile = (options_ & goTile) != 0, transparent = (options_ & goTransparent) != 0;
  const TRect whole{0, 0, rect_.Width(), rect_.Height()};
  if ((options_ & goClearOnLoop) && currentFrame_ == 0) RestoreBackground(frame);
  // When a restoring frame follows one whose result was kept, it is drawn straight onto the
  // canvas, leaving composeBuffer_ unchanged.
  if (disposal_ == 3 && previousDisposal_ < 2) {
    frame.DrawFrame(*canvas_, rect_, tile, transparent);
    return true;
  }
  TBitmap* target = composeBuffer_.get();
  // Otherwise the frame is drawn on a copy, so composeBuffer_ keeps the state from before it.
  if (disposal_ == 3) {
    *savedBuffer_ = *composeBuffer_;
    target = savedBuffer_.get();
  }
  frame.DrawFrame(*target, whole, tile, transparent);
  CopyPixels(*canvas_, rect_.Left, rect_.Top, *target, 0, 0, whole.Right, whole.Bottom);
  // The area is cleared in the buffer only after the frame is shown, so the next frame composes
  // over the background.
  if (disposal_ == 2) RestoreBackground(frame);
  return true;
}

void TGIFPainter::RestoreBackground(const TGIFSubImage& frame) {
  const int sw = std::max(1, image_->Width()), sh = std::max(1, image_->Height());
  const int rw = rect_.Width(), rh = rect_.Height();
  auto restore = [&](const TRect& r) {
    if (backgroundCopy_ && (options_ & goTransparent))
      CopyPixels(*composeBuffer_, r.Left, r.Top, *backgroundCopy_, r.Left, r.Top, r.Width(),
                 r.Height());
    else
      Fill(*composeBuffer_, r, BackgroundColor);
  };
  if (!(options_ & goTile)) {
    // The frame's bounds are scaled from image to rectangle size: image width 100, rectangle 200,
    // Left 10 and Width 20 give 20 to 60.
    restore(TRect{MulDivRound(frame.Left(), rw, sw), MulDivRound(frame.Top(), rh, sh),
                  MulDivRound(frame.Left() + frame.Width(), rw, sw),
                  MulDivRound(frame.Top() + frame.Height(), rh, sh)});
    return;
  }
  // When tiled, the area is cleared in each tile, one image size apart.
  for (int x = frame.Left(); x < rw; x += sw)
    for (int y = frame.Top(); y < rh; y += sh)
      restore(TRect{x, y, x + frame.Width(), y + frame.Height()});
}

}  // namespace qx::gif
