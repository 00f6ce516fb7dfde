#include "OleDrag.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>

#include "Input.h"
#include "Pump.h"

namespace testsupport {

using qx::editor::MakeCom;
using qx::editor::TComPtr;
using qx::editor::TDropSource;
using qx::editor::TFormatEtcList;

namespace {

void SendMouse(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

TFilesObject::TFilesObject(std::vector<std::wstring> files, std::string text)
    : files_(std::move(files)), text_(std::move(text)) {
  formats_.Add(TFormatEtcList::Global(CF_HDROP));
  if (!text_.empty()) formats_.Add(TFormatEtcList::Global(CF_TEXT));
}

HRESULT TFilesObject::RenderData(const FORMATETC& format, STGMEDIUM& medium, bool allocate) {
  if (!allocate) return E_NOTIMPL;
  if (format.cfFormat == CF_TEXT) {
    medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text_.size() + 1);
    std::memcpy(GlobalLock(medium.hGlobal), text_.c_str(), text_.size() + 1);
  } else {
    std::wstring names;
    for (const auto& f : files_) names += f + L'\0';
    names += L'\0';
    const size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* df = static_cast<DROPFILES*>(GlobalLock(medium.hGlobal));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = TRUE;
    std::memcpy(df + 1, names.data(), names.size() * sizeof(wchar_t));
  }
  GlobalUnlock(medium.hGlobal);
  medium.tymed = TYMED_HGLOBAL;
  medium.pUnkForRelease = nullptr;
  return S_OK;
}

MouseDriver::MouseDriver(POINT from, std::vector<POINT> path, bool press, bool ctrl, HWND window)
    : ctrl_(ctrl), thread_([this, from, path, press, ctrl, window] {
        const auto send = [window](std::vector<INPUT> inputs) {
          SendMouse(std::move(inputs));
          return InputTaken(window);
        };
        bool taken = send({MouseAt(MOUSEEVENTF_MOVE, from)});
        if (taken && press) taken = send({MouseAt(MOUSEEVENTF_LEFTDOWN, from)});
        POINT at = from;
        for (POINT to : path) {
          for (int i = 1; taken && i <= 6; ++i)
            taken = send({MouseAt(MOUSEEVENTF_MOVE,
                                  {at.x + (to.x - at.x) * i / 6, at.y + (to.y - at.y) * i / 6})});
          at = to;
        }
        if (!taken) ADD_FAILURE() << "the drag's way was cut short: a step was not taken";
        // The X server's reports of the moves before come to the drag's loop late, as moves of
        // its own: one can have put the pointer back on an earlier point of the way, so the
        // release goes at the last point itself. Ctrl goes down in the same input: under Wine a
        // mouse move takes the modifiers from the X server, which never saw Ctrl.
        std::vector<INPUT> release;
        if (taken && ctrl) release.push_back(KeyInput(VK_CONTROL, false));
        release.push_back(MouseAt(MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, at));
        SendInput(static_cast<UINT>(release.size()), release.data(), sizeof(INPUT));
        done_ = true;
      }) {}

MouseDriver::~MouseDriver() {
  thread_.join();
  if (ctrl_) KeyUp(VK_CONTROL);
}

namespace {

// The top-level window of this thread under a point where a drag starts.
HWND LoopWindow(POINT from) {
  return GetAncestor(WindowFromPoint(from), GA_ROOT);
}

}  // namespace

DWORD DragIn(IDataObject* data, DWORD allowed, POINT from, std::vector<POINT> path, bool ctrl) {
  HWND window = LoopWindow(from);
  // The press is taken before the loop starts, which reads the button's state.
  SendMouse({MouseAt(MOUSEEVENTF_MOVE, from), MouseAt(MOUSEEVENTF_LEFTDOWN, from)});
  InputTaken(window);
  MouseDriver driver(from, std::move(path), false, ctrl, window);
  TComPtr<TDropSource> source = MakeCom<TDropSource>();
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(data, source.Get(), allowed, &effect);
  if (!WaitUntil([&] { return driver.Done(); }, 10000))
    ADD_FAILURE() << "waited for the mouse to go the drag's way to its release";
  InputTaken(window);
  return effect;
}

void DragOut(POINT from, std::vector<POINT> path, bool ctrl) {
  HWND window = LoopWindow(from);
  MouseDriver driver(from, std::move(path), true, ctrl, window);
  if (!WaitUntil([&] { return driver.Done(); }, 10000))
    ADD_FAILURE() << "waited for the mouse to go the drag's way to its release";
  InputTaken(window);
}

}  // namespace testsupport
