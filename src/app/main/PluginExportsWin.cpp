// The eight functions the program exports to its plug-ins, by name and by fixed ordinal
// (Quirnel.def). Each passes its arguments on to the main window's exports (app/core's
// TPluginExports, which validates every handle among the live memos and files) inside the
// exception boundary, and answers 0 (FALSE) when anything fails.
#include <windows.h>

#include <cstdint>

#include "app/main/QxMainFrm.h"
#include "ui/Application.h"
#include "ui/Boundary.h"

namespace {

qx::TPluginExports* Exports() {
  auto* form = dynamic_cast<app::TQxMainForm*>(ui::TApplication::Instance().MainForm());
  return form ? &form->PluginExports() : nullptr;
}

template <class R, class Fn>
R Call(R fallback, Fn&& fn) {
  return ui::GuardedCallback<R>(fallback, [&]() -> R {
    qx::TPluginExports* exports = Exports();
    return exports ? fn(*exports) : fallback;
  });
}

uintptr_t Handle(const void* p) {
  return reinterpret_cast<uintptr_t>(p);
}

}  // namespace

extern "C" {

HWND __stdcall QXN_GetMainForm() {
  return Call<HWND>(nullptr,
                    [](qx::TPluginExports& e) { return reinterpret_cast<HWND>(e.GetMainForm()); });
}

int32_t __stdcall QXN_SetMemoText(void* memo, const char* text) {
  return Call<int32_t>(0, [&](qx::TPluginExports& e) { return e.SetMemoText(Handle(memo), text); });
}

int32_t __stdcall QXN_SetMemoInfo(void* memo, const void* info) {
  return Call<int32_t>(0, [&](qx::TPluginExports& e) {
    return e.SetMemoInfo(Handle(memo), static_cast<const uint8_t*>(info));
  });
}

int32_t __stdcall QXN_GetMemoText(void* memo, char* buffer, int32_t size) {
  return Call<int32_t>(
      0, [&](qx::TPluginExports& e) { return e.GetMemoText(Handle(memo), buffer, size); });
}

int32_t __stdcall QXN_GetMemoInfo(void* memo, void* info) {
  return Call<int32_t>(0, [&](qx::TPluginExports& e) {
    return e.GetMemoInfo(Handle(memo), static_cast<uint8_t*>(info));
  });
}

int32_t __stdcall QXN_GetFileInfo(void* file, void* info) {
  return Call<int32_t>(0, [&](qx::TPluginExports& e) {
    return e.GetFileInfo(Handle(file), static_cast<uint8_t*>(info));
  });
}

void* __stdcall QXN_GetSelectedMemo() {
  return Call<void*>(
      nullptr, [](qx::TPluginExports& e) { return reinterpret_cast<void*>(e.GetSelectedMemo()); });
}

void* __stdcall QXN_GetSelectedFile() {
  return Call<void*>(
      nullptr, [](qx::TPluginExports& e) { return reinterpret_cast<void*>(e.GetSelectedFile()); });
}

}  // extern "C"
