#pragma once
// Plays a multi-frame image onto a canvas: frames with their delays, disposal methods through
// off-screen buffers, loops as the loop extension says, and the image's painting events. Runs
// inline in the caller's thread or as a thread of its own.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "rtl/graphics/Graphics.h"

namespace qx::gif {

class TGIFImage;
class TGIFSubImage;

class TGIFPainter {
 public:
  using TEvent = std::function<void(TGIFPainter& sender)>;

  // options: the image's option word (goAsync, goTransparent, goAnimate, goLoop, ...).
  TGIFPainter(TGIFImage& image, uint16_t options, const TRect& rect, TBitmap& canvas);
  ~TGIFPainter();
  TGIFPainter(const TGIFPainter&) = delete;
  TGIFPainter& operator=(const TGIFPainter&) = delete;

  // Asynchronous: starts the thread. Otherwise plays the whole animation before returning.
  void Start();
  // Asks the painter to end; a waiting painter wakes at once. Does not wait for the thread.
  void Stop();
  // Stops and waits until an asynchronous painter has ended.
  void StopAndWait();
  void Execute();

  bool Terminated() const { return terminated_; }
  bool Asynchronous() const { return (options_ & 0x0001) != 0; }
  uint16_t Options() const { return options_; }
  int CurrentFrame() const { return currentFrame_; }
  void SetCurrentFrame(int frame) { currentFrame_ = frame; }
  int FramesPainted() const { return framesPainted_; }
  // Execute has run to its end.
  bool Finished() const { return finished_; }
  const TRect& Rect() const { return rect_; }
  const TBitmap* CanvasBitmap() const { return canvas_; }
  // The image went away: the painter ends at its next step and never touches it again.
  void Detach();

  // Time in milliseconds, sleeping, and handling the thread's queued messages while a
  // synchronous painter waits; the window system's bridge supplies its own.
  std::function<uint32_t()> Clock;
  std::function<void(uint32_t ms)> Sleep;
  std::function<void()> ProcessMessages;
  // Runs painting and events where the canvas may be touched (the GUI thread); by default
  // directly, under the image's lock.
  std::function<void(const std::function<void()>&)> Synchronize;
  // Gives the running thread of an asynchronous painter its Priority(); the window system's
  // bridge supplies it.
  std::function<void(TGIFPainter&)> ApplyPriority;
  // With goValidateCanvas, asked before each buffered frame: false when the target has gone
  // (a device context that was released), and the painter ends.
  std::function<bool()> CanvasValid;

  // tpIdle .. tpTimeCritical; set before Start, or later to change a running thread.
  int Priority() const { return priority_; }
  void SetPriority(int priority);
  std::thread::native_handle_type NativeThread() { return thread_.native_handle(); }

  TEvent OnAnimationStart, OnBeforeFrame, OnAfterFrame, OnLoopRestart, OnAnimationEnd;
  int SpeedPercent = 100;
  TColor BackgroundColor = clBlack;

 private:
  void Fire(const TEvent& event);
  void Run(const std::function<void()>& fn);
  void Wait(int delay);
  void PaintFrame();
  bool PaintBuffered(const TGIFSubImage& frame);
  void RestoreBackground(const TGIFSubImage& frame);
  TGIFSubImage* ActiveFrame() const;

  TGIFImage* image_;
  TBitmap* canvas_;
  TRect rect_;
  uint16_t options_;
  std::atomic<bool> terminated_{false};
  std::atomic<int> currentFrame_{-1};
  std::atomic<int> framesPainted_{0};
  std::atomic<bool> finished_{false};
  std::atomic<int> priority_{3};
  int disposal_ = 0, previousDisposal_ = 1;
  bool restarting_ = false, started_ = false;
  uint32_t lastTime_ = 0;
  int64_t overshoot_ = 0;
  std::unique_ptr<TBitmap> composeBuffer_, savedBuffer_, backgroundCopy_;
  std::mutex wakeLock_;
  std::condition_variable wake_;
  bool woken_ = false;
  std::thread thread_;
};

}  // namespace qx::gif
