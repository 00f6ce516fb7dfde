#include "OleDrag.h"

#include <shlobj.h>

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

void Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof in);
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

MouseDriver::MouseDriver(POINT from, std::vector<POINT> path, bool press, bool ctrl)
    : ctrl_(ctrl), thread_([this, from, path, press, ctrl] {
        Sleep(100);
        SendMouse({MouseAt(MOUSEEVENTF_MOVE, from)});
        if (press) SendMouse({MouseAt(MOUSEEVENTF_LEFTDOWN, from)});
        POINT at = from;
        for (POINT to : path) {
          for (int i = 1; i <= 6; ++i) {
            Sleep(25);
            SendMouse({MouseAt(MOUSEEVENTF_MOVE,
                               {at.x + (to.x - at.x) * i / 6, at.y + (to.y - at.y) * i / 6})});
          }
          at = to;
        }
        Sleep(100);
        // Ctrl goes down just before the release, which moves nothing: under Wine a mouse
        // move takes the modifiers from the X server, which never saw Ctrl.
        if (ctrl) Key(VK_CONTROL, false);
        Sleep(50);
        INPUT up{};
        up.type = INPUT_MOUSE;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(1, &up, sizeof up);
        done_ = true;
      }) {}

MouseDriver::~MouseDriver() {
  thread_.join();
  if (ctrl_) Key(VK_CONTROL, true);
}

DWORD DragIn(IDataObject* data, DWORD allowed, POINT from, std::vector<POINT> path, bool ctrl) {
  SendMouse({MouseAt(MOUSEEVENTF_MOVE, from), MouseAt(MOUSEEVENTF_LEFTDOWN, from)});
  PumpFor(50);
  MouseDriver driver(from, std::move(path), false, ctrl);
  TComPtr<TDropSource> source = MakeCom<TDropSource>();
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(data, source.Get(), allowed, &effect);
  WaitUntil([&] { return driver.Done(); }, 5000);
  PumpFor(50);
  return effect;
}

void DragOut(POINT from, std::vector<POINT> path, bool ctrl) {
  MouseDriver driver(from, std::move(path), true, ctrl);
  WaitUntil([&] { return driver.Done(); }, 5000);
  PumpFor(100);
}

}  // namespace testsupport
