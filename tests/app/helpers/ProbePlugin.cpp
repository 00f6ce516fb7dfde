// A plug-in library for the tests: it offers commands, and when run it notes what happened and
// what the program's eight exported functions answered, in the log file named by QX_PROBE_LOG.
// Variants (PROBE_VARIANT): 1 the main probe; 2 a second library offering a command of the same
// id; 3 a record whose count is far beyond its room; 4 no entry points at all; 5 a command that
// changes the selected memo and then faults.
#include <windows.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Each line is prefixed with the variant number, so variant 1 logging "attach" writes "1 attach",
// the form the tests look for. The file is opened and closed on every call so each line is already
// on disk if the process ends right after. Nothing is written when QX_PROBE_LOG is unset or the
// file cannot be opened.
void Log(const char* format, ...) {
  wchar_t path[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"QX_PROBE_LOG", path, MAX_PATH)) return;
  FILE* f = _wfopen(path, L"ab");
  if (!f) return;
  fprintf(f, "%d ", PROBE_VARIANT);
  va_list args;
  va_start(args, format);
  vfprintf(f, format, args);
  va_end(args);
  fputs("\n", f);
  fclose(f);
}

// memcpy writes the 4 bytes in host order at any offset, including unaligned ones such as 101.
void PutInt(uint8_t* p, int32_t v) {
  std::memcpy(p, &v, 4);
}

void PutCommand(uint8_t* info, int k, const char* id, const char* caption, int32_t no,
                const char* shortCut, int32_t flags, int32_t mask) {
  // Records start after the 31-byte name and the 4-byte count, at 35, and each one is 109 bytes:
  // for k = 2 the record begins at 35 + 218 = 253. strncpy pads shorter strings with zeros up to
  // 31 bytes.
  uint8_t* r = info + 35 + 109 * k;
  std::strncpy(reinterpret_cast<char*>(r), id, 31);
  std::strncpy(reinterpret_cast<char*>(r + 31), caption, 31);
  PutInt(r + 62, no);
  std::strncpy(reinterpret_cast<char*>(r + 66), shortCut, 31);
  PutInt(r + 101, flags);
  PutInt(r + 105, mask);
}

// The program's exports, by name.
template <class Fn>
Fn Export(const char* name) {
  // GetModuleHandleW(nullptr) is the program's own image, so these lookups reach the functions the
  // host exports to its plug-ins.
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), name)));
}
using GetMainFormFn = HWND(__stdcall*)();
using SetMemoTextFn = int32_t(__stdcall*)(void*, const char*);
using SetMemoInfoFn = int32_t(__stdcall*)(void*, const void*);
using GetMemoTextFn = int32_t(__stdcall*)(void*, char*, int32_t);
using GetMemoInfoFn = int32_t(__stdcall*)(void*, void*);
using GetFileInfoFn = int32_t(__stdcall*)(void*, void*);
using GetSelectedFn = void*(__stdcall*)();

// The memo handle is kept in a file beside the log so that a later run can use it; the tests show
// the library being freed after every run.
std::wstring StoreFile() {
  wchar_t path[MAX_PATH] = {};
  GetEnvironmentVariableW(L"QX_PROBE_LOG", path, MAX_PATH);
  return std::wstring(path) + L".handle";
}

void Inspect() {
  const auto mainForm = Export<GetMainFormFn>("QXN_GetMainForm");
  const auto getMemoText = Export<GetMemoTextFn>("QXN_GetMemoText");
  const auto getMemoInfo = Export<GetMemoInfoFn>("QXN_GetMemoInfo");
  const auto getFileInfo = Export<GetFileInfoFn>("QXN_GetFileInfo");
  const auto selectedMemo = Export<GetSelectedFn>("QXN_GetSelectedMemo");
  const auto selectedFile = Export<GetSelectedFn>("QXN_GetSelectedFile");
  const auto setMemoText = Export<SetMemoTextFn>("QXN_SetMemoText");
  // Logs 1 when the exported main form is the window of class TQxMainForm.
  Log("mainform %d", mainForm() == FindWindowW(L"TQxMainForm", nullptr) ? 1 : 0);
  void* file = selectedFile();
  void* memo = selectedMemo();
  uint8_t fileInfo[265] = {};
  // The file info holds the file name at offset 0 and an int32 at 261.
  Log("fileinfo %d %s %d", getFileInfo(file, fileInfo), reinterpret_cast<char*>(fileInfo),
      *reinterpret_cast<int32_t*>(fileInfo + 261));
  uint8_t memoInfo[272] = {};
  const int32_t ok = getMemoInfo(memo, memoInfo);
  double date = 0;
  std::memcpy(&date, memoInfo + 256, 8);
  // The memo info holds the title at 0, a date as a double at 256, the owning file's handle at 264
  // (logged as 1 when it matches the selected file) and an int32 at 268.
  Log("memoinfo %d %s %.4f %d %d", ok, reinterpret_cast<char*>(memoInfo), date,
      *reinterpret_cast<uint32_t*>(memoInfo + 264) == reinterpret_cast<uintptr_t>(file) ? 1 : 0,
      *reinterpret_cast<int32_t*>(memoInfo + 268));
  // The buffer is filled with '#' first so the log shows where the call stopped writing; a
  // negative size should leave text[0] as '#'.
  char text[64];
  std::memset(text, '#', sizeof text);
  Log("text %d [%s]", getMemoText(memo, text, 60), text);
  std::memset(text, '#', sizeof text);
  Log("cut %d [%s]", getMemoText(memo, text, 3), text);
  std::memset(text, '#', sizeof text);
  const int32_t negative = getMemoText(memo, text, -1);
  Log("negative %d %c", negative, text[0]);
  Log("nullbuffer %d", getMemoText(memo, nullptr, 10));
  Log("nullinfo %d %d", getMemoInfo(memo, nullptr), getFileInfo(file, nullptr));
  Log("nulltext %d", setMemoText(memo, nullptr));
  // Made-up handles, a null file, and a memo passed where a file is expected.
  uint8_t scratch[272] = {};
  Log("invalid %d %d %d %d", getMemoInfo(reinterpret_cast<void*>(12345), scratch),
      getFileInfo(nullptr, scratch), getMemoText(reinterpret_cast<void*>(0x7fff0000), text, 10),
      getFileInfo(memo, scratch));
}

void Change() {
  void* memo = Export<GetSelectedFn>("QXN_GetSelectedMemo")();
  const auto setMemoText = Export<SetMemoTextFn>("QXN_SetMemoText");
  const auto setMemoInfo = Export<SetMemoInfoFn>("QXN_SetMemoInfo");
  Log("settext %d", setMemoText(memo, "プラグイン本文\r\n二行目"));
  uint8_t info[272] = {};
  // A NaN date is tried first; the test expects this call to answer 0.
  double nan = std::numeric_limits<double>::quiet_NaN();
  std::strcpy(reinterpret_cast<char*>(info), "変わらない");
  std::memcpy(info + 256, &nan, 8);
  Log("setnan %d", setMemoInfo(memo, info));
  std::memset(info, 0, sizeof info);
  std::strcpy(reinterpret_cast<char*>(info), "付箋: プラグイン題");
  const double date = 43831.5;  // 2020/01/01 12:00
  std::memcpy(info + 256, &date, 8);
  Log("setinfo %d", setMemoInfo(memo, info));
}

void Remember() {
  void* memo = Export<GetSelectedFn>("QXN_GetSelectedMemo")();
  FILE* f = _wfopen(StoreFile().c_str(), L"wb");
  if (!f) return;
  fprintf(f, "%p", memo);
  fclose(f);
  Log("remembered %d", memo != nullptr ? 1 : 0);
}

// When the handle file is missing, memo stays null and the three calls get a null handle.
void Stale() {
  void* memo = nullptr;
  FILE* f = _wfopen(StoreFile().c_str(), L"rb");
  if (f) {
    fscanf(f, "%p", &memo);
    fclose(f);
  }
  uint8_t info[272] = {};
  char text[16] = {};
  Log("stale %d %d %d", Export<GetMemoInfoFn>("QXN_GetMemoInfo")(memo, info),
      Export<GetMemoTextFn>("QXN_GetMemoText")(memo, text, 10),
      Export<SetMemoTextFn>("QXN_SetMemoText")(memo, "x"));
}

// Ends the process as the system's error reporting ends a program that faulted, without the
// debugger's box that Wine would show and wait on.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* e) {
  // The exception code becomes the exit code, which the fault test compares with
  // EXCEPTION_ACCESS_VIOLATION.
  Log("fault %08lx", static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode));
  TerminateProcess(GetCurrentProcess(), e->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

void ChangeAndFault() {
  void* memo = Export<GetSelectedFn>("QXN_GetSelectedMemo")();
  Log("settext %d", Export<SetMemoTextFn>("QXN_SetMemoText")(memo, "壊す前"));
  // The filter is installed only after the text change has been logged, so that change is recorded
  // before the fault.
  SetUnhandledExceptionFilter(EndOnFault);
  // Through a pointer the compiler cannot see is null: a write the processor faults on.
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

}  // namespace

// The scan test checks that each library logs attach before info and info before detach.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Log("attach");
  if (reason == DLL_PROCESS_DETACH) Log("detach");
  return TRUE;
}

// Variant 4 exports its functions under other names: a library without the entry points, which
// the scan skips.
#if PROBE_VARIANT == 4
#define ENTRY(name) name##_Missing
#else
#define ENTRY(name) name
#endif

// The name goes at offset 0 and the command count at 31. The final branch serves variants 3 and 4:
// it declares 100000 commands but writes only one record.
extern "C" __declspec(dllexport) void __stdcall ENTRY(Plugin_GetPluginInfo)(uint8_t* info) {
  Log("info");
  std::strcpy(reinterpret_cast<char*>(info), "Probe");
#if PROBE_VARIANT == 1
  PutInt(info + 31, 5);
  PutCommand(info, 0, "inspect", "調べる", 1, "Ctrl+Shift+I", 1, 8);
  PutCommand(info, 1, "change", "変える", 2, "", 0, 0);
  PutCommand(info, 2, "remember", "覚える", 3, "", 0, 0);
  PutCommand(info, 3, "stale", "古い", 4, "", 0, 0);
  PutCommand(info, 4, "dup", "重複", 10, "", 0, 0);
#elif PROBE_VARIANT == 2
  PutInt(info + 31, 1);
  PutCommand(info, 0, "dup", "重複", 20, "", 0, 0);
#elif PROBE_VARIANT == 5
  PutInt(info + 31, 1);
  PutCommand(info, 0, "fault", "落ちる", 50, "", 0, 0);
#else
  PutInt(info + 31, 100000);
  PutCommand(info, 0, "overflow", "あふれ", 30, "", 0, 0);
#endif
}

extern "C" __declspec(dllexport) void __stdcall ENTRY(Plugin_Init)() {
  Log("init");
}

// The numbers match the command numbers given in PutPluginInfo; 10, 20 and 30 only log the call.
extern "C" __declspec(dllexport) void __stdcall ENTRY(Plugin_Execute)(int32_t command) {
  Log("execute %d", command);
  if (command == 1) Inspect();
  if (command == 2) Change();
  if (command == 3) Remember();
  if (command == 4) Stale();
  if (command == 50) ChangeAndFault();
}
