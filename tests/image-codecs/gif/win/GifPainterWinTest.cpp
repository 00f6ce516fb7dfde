// Painters on the window system (Wine): the multimedia clock, the message loop, and painting
// handed to the GUI thread.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>

#include "GifTestUtil.h"
#include "image-codecs/gif/win/GIFWin.h"
#include "image-codecs/win/GraphicsWin.h"

namespace qx::gif::test {
namespace {

std::unique_ptr<TGIFImage> ThreeFrames(int disposal = 1) {
  Bytes b;
  b.screen(4, 3).u8(0x21).u8(0xFF).u8(11).str("NETSCAPE2.0").add({3, 1, 0, 0, 0});
  for (int i = 0; i < 3; ++i)
    b.gce(disposal, 2)
        .image(0, 0, 4, 3)
        .add(PackLiterals(2, std::vector<uint8_t>(12, uint8_t(i + 1))));
  b.u8(0x3B);
  auto img = std::make_unique<TGIFImage>();
  EXPECT_EQ(Load(*img, b.v), "");
  return img;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

TEST(GifPainterWin, SynchronousPainterPlaysThreeFramesWithTheirDelays) {
  RegisterGIFImage();
  auto img = ThreeFrames();
  TBitmap canvas(4, 3);
  TGIFPainter painter(*img, goAnimate, TRect{0, 0, 4, 3}, canvas);
  AttachToWindowSystem(painter);
  std::vector<DWORD> times;
  painter.OnAfterFrame = [&](TGIFPainter&) { times.push_back(GetTickCount()); };
  painter.Start();
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(painter.FramesPainted(), 3);
  // Delays of 2 are raised to 3 hundredths (36 ms): the frames never come early.
  EXPECT_GE(times[2] - times[0], 2u * 30u);
}

TEST(GifPainterWin, QuitMessageEndsASynchronousPainter) {
  auto img = ThreeFrames();
  TBitmap canvas(4, 3);
  TGIFPainter painter(*img, goAnimate | goLoop | goLoopContinously, TRect{0, 0, 4, 3}, canvas);
  AttachToWindowSystem(painter);
  painter.OnAfterFrame = [](TGIFPainter& p) {
    if (p.FramesPainted() == 4) PostQuitMessage(7);
  };
  painter.Start();
  EXPECT_GE(painter.FramesPainted(), 4);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // posted again
  EXPECT_EQ(msg.wParam, 7u);
}

TEST(GifPainterWin, AsynchronousPainterPaintsOnTheGuiThread) {
  RegisterGIFImage();
  auto img = ThreeFrames();
  const DWORD gui = GetCurrentThreadId();
  int frames = 0, elsewhere = 0;
  img->OnAfterFrame = [&](TGIFPainter&) {
    ++frames;
    if (GetCurrentThreadId() != gui) ++elsewhere;
  };
  img->PaintOptions = goAsync | goAnimate | goLoop | goTransparent;
  TBitmap canvas(8, 6);
  img->Draw(canvas, TRect{0, 0, 8, 6});
  const DWORD start = GetTickCount();
  while (frames < 6 && GetTickCount() - start < 10000) {
    PumpMessages();
    Sleep(1);
  }
  EXPECT_GE(frames, 6);
  EXPECT_EQ(elsewhere, 0);
  img->StopPainters();  // a painter waiting for the GUI thread gives up instead of blocking
  TBitmap shown(8, 6);
  img->Draw(shown, TRect{0, 0, 8, 6});
  img->StopPainters();
  img.reset();
  PumpMessages();
}

// The painter's thread runs at the image's priority; releasing the device context it was
// started on ends it before its next frame.
TEST(GifPainterWin, PainterThreadHasThePriorityAndEndsWithItsDeviceContext) {
  RegisterGIFImage();
  auto img = ThreeFrames(2);
  img->ThreadPriority = tpLowest;
  img->PaintOptions = goAsync | goAnimate | goLoop | goLoopContinously | goValidateCanvas;
  TGIFPainter* painter = nullptr;
  std::atomic<int> priority{-100};
  img->OnAnimationStart = [&](TGIFPainter& p) {
    painter = &p;
    priority = GetThreadPriority(static_cast<HANDLE>(pthread_gethandle(p.NativeThread())));
  };
  TBitmap fill(4, 3, pf32bit);
  gdi::Owned<HBITMAP> section = gdi::CreateDibSection(fill);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, section.get());
  DrawGIF(dc, TRect{0, 0, 4, 3}, *img);
  ASSERT_NE(painter, nullptr);  // drawing waited for the first frame, which comes after this
  EXPECT_EQ(priority, THREAD_PRIORITY_LOWEST);
  SelectObject(dc, old);
  DeleteDC(dc);
  const DWORD start = GetTickCount();
  while (!painter->Terminated() && GetTickCount() - start < 10000) {
    PumpMessages();
    Sleep(1);
  }
  EXPECT_TRUE(painter->Terminated());
  // No frame after that, until the painter's run has ended and what it left for this thread is
  // handled.
  const int painted = painter->FramesPainted();
  while (!painter->Finished() && GetTickCount() - start < 20000) {
    PumpMessages();
    Sleep(1);
  }
  PumpMessages();
  EXPECT_TRUE(painter->Finished());
  EXPECT_EQ(painter->FramesPainted(), painted);
  img->StopPainters();
  PumpMessages();
}

}  // namespace
}  // namespace qx::gif::test
