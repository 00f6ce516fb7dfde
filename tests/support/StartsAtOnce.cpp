#include "StartsAtOnce.h"

#include <winternl.h>

#include <map>

namespace testsupport {

namespace {

constexpr BYTE kBreakpoint = 0xCC;
constexpr DWORD kTrapFlag = 0x100;

// One start under the debugger.
struct Held {
  ProgramUnderTest* start = nullptr;
  BYTE original = 0;
  bool armed = false;
  bool waiting = false;  // at the mutex, its event not continued yet
  DWORD waitingThread = 0;
  DWORD steppingThread = 0;  // stepping over the breakpoint of another object
  bool ended = false;
};

bool WriteByte(HANDLE process, void* at, BYTE value) {
  DWORD old = 0;
  VirtualProtectEx(process, at, 1, PAGE_EXECUTE_READWRITE, &old);
  SIZE_T written = 0;
  const bool ok = WriteProcessMemory(process, at, &value, 1, &written) && written == 1;
  FlushInstructionCache(process, at, 1);
  return ok;
}

// The name of the object the thread, stopped at the start of the mutex creation, asks for: its
// third argument is the object attributes.
std::wstring ObjectName(HANDLE process, const CONTEXT& context) {
  SIZE_T got = 0;
  DWORD attributesAt = 0;
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(context.Esp + 12), &attributesAt,
                         sizeof attributesAt, &got) ||
      !attributesAt)
    return {};
  OBJECT_ATTRIBUTES attributes{};
  UNICODE_STRING name{};
  if (!ReadProcessMemory(process, reinterpret_cast<void*>(attributesAt), &attributes,
                         sizeof attributes, &got) ||
      !attributes.ObjectName ||
      !ReadProcessMemory(process, attributes.ObjectName, &name, sizeof name, &got))
    return {};
  std::wstring text(name.Length / sizeof(wchar_t), L'\0');
  if (!text.empty() && !ReadProcessMemory(process, name.Buffer, text.data(), name.Length, &got))
    return {};
  return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int StartAtOnceAtMutex(std::vector<std::unique_ptr<ProgramUnderTest>>& starts,
                       const std::wstring& program, const std::wstring& mutexName, DWORD timeoutMs,
                       const std::vector<std::wstring>& arguments) {
  // The system's libraries lie at the same place in every process: the creation of a mutex
  // starts where it does here.
  void* const create =
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtCreateMutant"));
  if (!create) return 0;
  std::map<DWORD, Held> held;
  for (size_t i = 0; i < starts.size(); ++i) {
    auto& start = starts[i];
    const std::wstring args = i < arguments.size() ? arguments[i] : L"";
    if (!start || !start->Start(program, args, SW_SHOWNORMAL, DEBUG_ONLY_THIS_PROCESS)) continue;
    held[start->ProcessId()].start = start.get();
  }
  DebugSetProcessKillOnExit(FALSE);
  auto waitingCount = [&] {
    int n = 0;
    for (const auto& entry : held) n += entry.second.waiting ? 1 : 0;
    return n;
  };
  auto settled = [&] {
    for (const auto& entry : held)
      if (!entry.second.waiting && !entry.second.ended) return false;
    return true;
  };
  const DWORD begin = GetTickCount();
  while (!settled() && GetTickCount() - begin < timeoutMs) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, 100)) continue;
    auto found = held.find(event.dwProcessId);
    if (found == held.end()) {
      ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
      continue;
    }
    Held& h = found->second;
    HANDLE process = h.start->Process();
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT: {
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        SIZE_T got = 0;
        if (ReadProcessMemory(process, create, &h.original, 1, &got))
          h.armed = WriteByte(process, create, kBreakpoint);
        break;
      }
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        h.ended = true;
        break;
      case EXCEPTION_DEBUG_EVENT: {
        const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
        HANDLE thread =
            OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, event.dwThreadId);
        CONTEXT context{};
        context.ContextFlags = CONTEXT_FULL;
        const bool haveContext = thread && GetThreadContext(thread, &context);
        if (record.ExceptionCode == EXCEPTION_BREAKPOINT && record.ExceptionAddress == create &&
            haveContext) {
          // The creation runs from its start, with its first byte back.
          WriteByte(process, create, h.original);
          context.Eip = static_cast<DWORD>(reinterpret_cast<uintptr_t>(create));
          if (EndsWith(ObjectName(process, context), mutexName)) {
            h.armed = false;
            SetThreadContext(thread, &context);
            CloseHandle(thread);
            h.waiting = true;
            h.waitingThread = event.dwThreadId;
            continue;  // held: its event is continued when all go on
          }
          // Another object: one step past the first byte, then the breakpoint again.
          context.EFlags |= kTrapFlag;
          SetThreadContext(thread, &context);
          h.steppingThread = event.dwThreadId;
        } else if (record.ExceptionCode == EXCEPTION_SINGLE_STEP &&
                   event.dwThreadId == h.steppingThread) {
          h.steppingThread = 0;
          if (h.armed) WriteByte(process, create, kBreakpoint);
        } else if (record.ExceptionCode != EXCEPTION_BREAKPOINT) {
          // The program's own exceptions are its own to handle.
          status = DBG_EXCEPTION_NOT_HANDLED;
        }
        if (thread) CloseHandle(thread);
        break;
      }
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
  }
  const int count = waitingCount();
  // All go on together; a start that did not get there in time goes on without the breakpoint.
  for (auto& [id, h] : held) {
    if (h.ended) continue;
    if (h.armed) WriteByte(h.start->Process(), create, h.original);
    if (h.waiting) ContinueDebugEvent(id, h.waitingThread, DBG_CONTINUE);
  }
  for (auto& [id, h] : held)
    if (!h.ended) DebugActiveProcessStop(id);
  return count;
}

}  // namespace testsupport
