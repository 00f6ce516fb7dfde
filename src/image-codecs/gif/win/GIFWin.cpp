/*
 * Connects the GIF image to the Windows desktop. RegisterGIFImage, run once, registers the image
 * class with the picture registry, records whether the screen uses a palette and installs
 * AttachToWindowSystem as the setup each painter receives. That setup gives a painter a clock,
 * sleep and message pumping. An asynchronous painter also gets a thread priority and a Synchronize
 * that posts work to a message-only window of the thread that first set one up; that window's
 * procedure drains a shared queue of tasks while the painter thread waits. DrawGIF hands its
 * device context to painters through a thread-local, and the clipboard functions move whole GIF
 * files under a registered format.
 */
#include "image-codecs/gif/win/GIFWin.h"

#include <mmsystem.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "image-codecs/win/GraphicsWin.h"

// windows.h renames this for its own function; here it is the picture registry's.
#undef RegisterClipboardFormat

namespace qx::gif {

UINT GIFClipboardFormat() {
  // A function-local static, so the format is registered only at the first call, even when several
  // threads ask at once.
  static const UINT format = RegisterClipboardFormatW(L"GIF Image");
  return format;
}

void RegisterGIFImage() {
  // The lambda runs only at the first call; later calls just read the flag.
  static const bool once = [] {
    auto make = [] { return std::unique_ptr<TGraphic>(std::make_unique<TGIFImage>()); };
    TPicture::RegisterFileFormat("GIF", "GIF Image", make);
    TPicture::RegisterClipboardFormat(GIFClipboardFormat(), make);
    HDC screen = GetDC(nullptr);
    // Bits per pixel times planes of 8 or less counts as a palette display: an 8-bit screen gives
    // 8 and counts, a 32-bit one gives 32 and does not.
    GIFSettings().PaletteDisplay =
        GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) < 9;
    ReleaseDC(nullptr, screen);
    GIFSettings().PainterSetup = [](TGIFPainter& p) { AttachToWindowSystem(p); };
    GIFSettings().ProcessMessages = [] {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          // The quit message is posted again so that the application's own message loop still sees
          // it and ends.
          PostQuitMessage(int(msg.wParam));
          return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    };
    return true;
  }();
  (void)once;
}

namespace {

// Work a painter thread hands to the GUI thread. A painter that is stopped before the GUI
// thread took the task withdraws it, so that nobody waits for the other.
struct TSyncTask {
  // Points at the function held by the waiting painter thread; it stays valid because Synchronize
  // does not return until the task is done or was withdrawn before it started.
  const std::function<void()>* fn;
  bool started = false, done = false, withdrawn = false;
  std::mutex lock;
  std::condition_variable finished;
};

constexpr UINT WM_GIF_SYNC = WM_APP + 0x47;

struct TSyncQueue {
  std::mutex lock;
  std::deque<std::shared_ptr<TSyncTask>> tasks;
  HWND window = nullptr;
  DWORD thread = 0;
};

TSyncQueue& SyncQueue() {
  static TSyncQueue queue;
  return queue;
}

void RunQueuedTasks() {
  TSyncQueue& q = SyncQueue();
  for (;;) {
    std::shared_ptr<TSyncTask> task;
    {
      // The queue lock is held only to take one task, so painters can queue more while it runs.
      std::lock_guard<std::mutex> hold(q.lock);
      if (q.tasks.empty()) return;
      task = q.tasks.front();
      q.tasks.pop_front();
    }
    {
      std::lock_guard<std::mutex> hold(task->lock);
      // Withdrawal and start are both decided under the task's lock, so a task is either run or
      // withdrawn, never both.
      if (task->withdrawn) continue;
      task->started = true;
    }
    try {
      (*task->fn)();
    } catch (...) {
      // A failing paint must not end the GUI thread's message loop.
    }
    // done is set and signalled under the lock, so the waiting painter cannot miss it between its
    // check and its wait.
    std::lock_guard<std::mutex> hold(task->lock);
    task->done = true;
    task->finished.notify_all();
  }
}

LRESULT CALLBACK SyncWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GIF_SYNC) {
    RunQueuedTasks();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window of the calling (GUI) thread that runs the painters' tasks.
void EnsureSyncWindow() {
  TSyncQueue& q = SyncQueue();
  // Only the first call creates the window; the thread recorded is the one whose message loop runs
  // the tasks.
  if (q.window) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = SyncWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QuirnelGIFPainterSync";
  RegisterClassW(&wc);
  q.window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
  q.thread = GetCurrentThreadId();
}

// The device context DrawGIF draws on, for the painters it starts.
thread_local HDC drawingDc = nullptr;

void ApplyThreadPriority(TGIFPainter& painter) {
  static constexpr int levels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                   THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                   THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                                   THREAD_PRIORITY_TIME_CRITICAL};
  // A painter priority outside the table's range is clamped to its nearest end.
  const int level = levels[std::clamp(painter.Priority(), int(tpIdle), int(tpTimeCritical))];
  if (HANDLE thread = static_cast<HANDLE>(pthread_gethandle(painter.NativeThread())))
    SetThreadPriority(thread, level);
}

}  // namespace

void DrawGIF(HDC dc, const TRect& rect, const TGIFImage& image) {
  // The previous context is restored on both exit paths, so nested DrawGIF calls on one thread
  // hand each painter the right one.
  const HDC outer = drawingDc;
  drawingDc = dc;
  try {
    gdi::DrawGraphic(dc, rect, image);
  } catch (...) {
    drawingDc = outer;
    throw;
  }
  drawingDc = outer;
}

void AttachToWindowSystem(TGIFPainter& painter) {
  if ((painter.Options() & goValidateCanvas) && drawingDc) {
    const HDC dc = drawingDc;
    // GetObjectType gives 0 once the handle no longer names a GDI object, which makes the canvas
    // invalid.
    painter.CanvasValid = [dc] { return GetObjectType(dc) != 0; };
  }
  painter.Clock = [] { return uint32_t(timeGetTime()); };
  painter.Sleep = [](uint32_t ms) { ::Sleep(ms); };
  TGIFPainter* p = &painter;
  painter.ProcessMessages = [p] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));
        p->Stop();
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  };
  if (!painter.Asynchronous()) return;
  painter.ApplyPriority = ApplyThreadPriority;
  EnsureSyncWindow();
  painter.Synchronize = [p](const std::function<void()>& fn) {
    TSyncQueue& q = SyncQueue();
    // On the GUI thread itself the function runs at once; queuing it would make this thread wait
    // for its own message loop.
    if (GetCurrentThreadId() == q.thread) {
      fn();
      return;
    }
    auto task = std::make_shared<TSyncTask>();
    task->fn = &fn;
    {
      std::lock_guard<std::mutex> hold(q.lock);
      q.tasks.push_back(task);
    }
    PostMessageW(q.window, WM_GIF_SYNC, 0, 0);
    std::unique_lock<std::mutex> hold(task->lock);
    // The wait wakes every 20 ms so that a stopped painter can withdraw a task the GUI thread has
    // not taken yet; a started task is always waited for, because fn lives in the caller's frame.
    while (!task->done) {
      if (p->Terminated() && !task->started) {
        task->withdrawn = true;
        return;
      }
      task->finished.wait_for(hold, std::chrono::milliseconds(20));
    }
  };
}

void CopyGIFToClipboard(HWND owner, const TGIFImage& image) {
  if (image.Empty()) return;
  if (!gdi::CopyGraphicToClipboard(owner, image))
    throw GIFException("Failed to store GIF on clipboard");
  TMemoryStream file;
  image.SaveToStream(file);
  // The file is copied into movable global memory, the form SetClipboardData takes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, file.Bytes().size());
  if (!memory) throw GIFException("Failed to store GIF on clipboard");
  std::memcpy(GlobalLock(memory), file.Bytes().data(), file.Bytes().size());
  GlobalUnlock(memory);
  gdi::ClipboardSession session(owner);
  // After a successful SetClipboardData the system owns the memory, so it is freed here only when
  // the session or the call fails.
  if (!session.open || !SetClipboardData(GIFClipboardFormat(), memory)) {
    GlobalFree(memory);
    throw GIFException("Failed to store GIF on clipboard");
  }
}

bool PasteGIFFromClipboard(HWND owner, TGIFImage& image) {
  {
    // The session closes at the end of this block, before the bitmap fallback runs.
    gdi::ClipboardSession session(owner);
    if (!session.open) return false;
    if (HANDLE memory = GetClipboardData(GIFClipboardFormat())) {
      const SIZE_T size = GlobalSize(memory);
      const void* bytes = GlobalLock(memory);
      if (!bytes) return false;
      TByteViewStream stream(static_cast<const uint8_t*>(bytes), size);
      try {
        image.LoadFromStream(stream);
      } catch (...) {
        // The memory is unlocked before a failed load's exception leaves, as it is on success.
        GlobalUnlock(memory);
        throw;
      }
      GlobalUnlock(memory);
      return true;
    }
  }
  return gdi::PasteGraphicFromClipboard(owner, image);
}

}  // namespace qx::gif
