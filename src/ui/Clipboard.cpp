/*
 * Wraps the system clipboard in a scoped session. The constructor tries up to five times to open
 * the clipboard, the destructor closes it, and every read or write checks the open flag first.
 * Writes go through Put, which copies bytes into movable global memory and hands that memory to
 * the system. Reads go through Get, which copies the whole global block into a string. Text is
 * stored as NUL-terminated CF_UNICODETEXT and read back through FromClipboardWide, which picks its
 * converter by whether this process owns the clipboard.
 */
#include "ui/Clipboard.h"

#include <cstring>

#include "ui/Application.h"
#include "ui/WinText.h"

namespace ui {

namespace {

// Another program's hold on the clipboard is usually short: a few tries before giving up.
constexpr int kOpenTries = 5;
constexpr DWORD kOpenPauseMs = 10;

}  // namespace

TClipboard::TClipboard(HWND owner) {
  // A null owner falls back to the application's utility window, so the session always has an
  // owner to open with.
  if (!owner) owner = TApplication::Instance().UtilityWindow();
  for (int i = 0; i < kOpenTries && !open_; ++i) {
    // The first try is immediate, so at most four pauses of 10 ms come between the five tries,
    // about 40 ms of waiting in all.
    if (i) Sleep(kOpenPauseMs);
    open_ = OpenClipboard(owner) != FALSE;
  }
}

TClipboard::~TClipboard() {
  if (open_) CloseClipboard();
}

bool TClipboard::Empty() {
  return open_ && EmptyClipboard() != FALSE;
}

bool TClipboard::Put(UINT format, const void* data, size_t size) {
  if (!open_ || format == 0) return false;
  // At least one byte is asked for, so an empty payload still gets a block that can be locked and
  // handed over.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
  if (!memory) return false;
  void* p = GlobalLock(memory);
  if (!p) {
    GlobalFree(memory);
    return false;
  }
  if (size) std::memcpy(p, data, size);
  GlobalUnlock(memory);
  // The system owns the memory once it has taken it, and only then.
  if (!SetClipboardData(format, memory)) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

std::optional<std::string> TClipboard::Get(UINT format) const {
  if (!open_ || format == 0) return std::nullopt;
  HANDLE memory = GetClipboardData(format);
  if (!memory) return std::nullopt;
  const void* p = GlobalLock(memory);
  if (!p) return std::nullopt;
  // GlobalSize can exceed the size that was stored, so the bytes may carry padding after the data;
  // Text trims at the NUL.
  std::string bytes(static_cast<const char*>(p), GlobalSize(memory));
  GlobalUnlock(memory);
  return bytes;
}

bool TClipboard::SetText(std::string_view cp932) {
  const std::wstring w = ToWide(cp932);
  // The size counts the terminating NUL: three wide characters give (3 + 1) * 2 = 8 bytes.
  return Put(CF_UNICODETEXT, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
}

bool TClipboard::SetData(UINT format, std::string_view bytes) {
  return Put(format, bytes.data(), bytes.size());
}

std::optional<std::string> TClipboard::Text() const {
  std::optional<std::string> bytes = Get(CF_UNICODETEXT);
  if (!bytes) return std::nullopt;
  // The text ends at its NUL, or with the memory block.
  std::wstring w(bytes->size() / sizeof(wchar_t), L'\0');
  std::memcpy(w.data(), bytes->data(), w.size() * sizeof(wchar_t));
  w.resize(w.find(L'\0') == std::wstring::npos ? w.size() : w.find(L'\0'));
  return FromClipboardWide(w);
}

std::optional<std::string> TClipboard::Data(UINT format) const {
  return Get(format);
}

bool TClipboard::HasText() {
  return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

bool TClipboard::HasFormat(UINT format) {
  return format != 0 && IsClipboardFormatAvailable(format) != FALSE;
}

UINT TClipboard::RegisterFormat(std::string_view name) {
  return RegisterClipboardFormatW(ToWide(name).c_str());
}

std::string FromClipboardWide(std::wstring_view text) {
  // Our own text may carry bytes without a character, which only our converter reads back.
  DWORD process = 0;
  const HWND owner = GetClipboardOwner();
  // A failed lookup returns 0 and leaves process at 0, so the text counts as foreign.
  const bool own =
      owner && GetWindowThreadProcessId(owner, &process) && process == GetCurrentProcessId();
  return own ? FromWide(text) : FromForeignWide(text);
}

bool SetClipboardText(std::string_view cp932) {
  TClipboard clipboard;
  // The text is put on only after Empty has taken the clipboard over; if emptying fails, nothing
  // is written.
  return clipboard.Empty() && clipboard.SetText(cp932);
}

std::optional<std::string> ClipboardText() {
  TClipboard clipboard;
  return clipboard.Text();
}

}  // namespace ui
