#pragma once
// Drags as another program makes them, into windows of the test's own process: the data object
// of a file manager's drag (files, and text when given), and a drag loop run on this thread
// while a second thread moves the mouse through SendInput (a drag loop holds its thread, and
// drop points arrive in screen coordinates).
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "editor/win/hOledd.h"

namespace testsupport {

// Files (CF_HDROP with wide names) and, when given, text too.
class TFilesObject final : public qx::editor::TDataObject {
 public:
  TFilesObject(std::vector<std::wstring> files, std::string text = {});

 protected:
  HRESULT RenderData(const FORMATETC& format, STGMEDIUM& medium, bool allocate) override;

 private:
  std::vector<std::wstring> files_;
  std::string text_;
};

// The mouse path of a drag, played by another thread while this one runs the drag loop: a
// press at from when asked (screen points), moves in steps through path, Ctrl held at the end
// when asked, the release at the last point. Each input goes once the loop has taken the one
// before, which a paint of window, a window of the loop's thread that shows, tells
// (InputTaken): moves that wait together would be merged into the last.
class MouseDriver {
 public:
  MouseDriver(POINT from, std::vector<POINT> path, bool press, bool ctrl, HWND window);
  // Ctrl, when it was held, is let go only once the drag is over.
  ~MouseDriver();
  MouseDriver(const MouseDriver&) = delete;
  MouseDriver& operator=(const MouseDriver&) = delete;
  bool Done() const { return done_; }

 private:
  bool ctrl_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Another program's drag: the left button pressed on a window of this program at from, the
// drag loop run here, the moves played by the driver. Returns DoDragDrop's effect, once what the
// drop posted is handled.
DWORD DragIn(IDataObject* data, DWORD allowed, POINT from, std::vector<POINT> path,
             bool ctrl = false);
// A drag that a window starts itself: the driver presses at from; the press starts the drag
// loop inside the window. Returns once what the drop posted is handled.
void DragOut(POINT from, std::vector<POINT> path, bool ctrl = false);

}  // namespace testsupport
