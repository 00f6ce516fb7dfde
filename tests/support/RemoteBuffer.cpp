/*
 * Reads common controls that live in another process. RemoteBuffer opens the window's process and
 * commits memory there. A record is written to the buffer's start and the control is sent a
 * message pointing into it, then the answer and any text are read back. Text goes to a fixed area
 * after the record. Each helper makes its own buffer, released when the helper returns.
 */
#include "RemoteBuffer.h"

#include <commctrl.h>

#include "ui/WinText.h"

namespace testsupport {

RemoteBuffer::RemoteBuffer(HWND window, size_t size) : size_(size) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (process_)
    address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer() {
  if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  if (process_) CloseHandle(process_);
}

bool RemoteBuffer::Write(size_t offset, const void* data, size_t size) {
  // The check is written so that offset plus size cannot overflow: with size_ 16, offset 10 and
  // size 8 is refused because 8 exceeds 6.
  if (!address_ || offset > size_ || size > size_ - offset) return false;
  SIZE_T done = 0;
  // A partial copy counts as failure.
  return WriteProcessMemory(process_, At(offset), data, size, &done) && done == size;
}

bool RemoteBuffer::Read(size_t offset, void* data, size_t size) const {
  if (!address_ || offset > size_ || size > size_ - offset) return false;
  SIZE_T done = 0;
  return ReadProcessMemory(process_, At(offset), data, size, &done) && done == size;
}

std::string RemoteBuffer::ReadText(size_t offset, size_t maxChars) const {
  std::wstring text(maxChars, L'\0');
  if (!Read(offset, text.data(), maxChars * sizeof(wchar_t))) return {};
  // The text stops at its first zero; with none among the maxChars read, all maxChars are kept.
  text.resize(text.find(L'\0') == std::wstring::npos ? maxChars : text.find(L'\0'));
  return ui::FromWide(text);
}

namespace {

constexpr size_t kTextChars = 1024;
constexpr size_t kTextOffset = 256;  // after the largest record we place in front
// 256 + 1024 * 2 gives 2304 bytes.
constexpr size_t kBufferSize = kTextOffset + kTextChars * sizeof(wchar_t);
constexpr UINT kTimeoutMs = 5000;
static_assert(sizeof(LVITEMW) <= kTextOffset && sizeof(TCITEMW) <= kTextOffset &&
              sizeof(TTTOOLINFOW) <= kTextOffset);

// Sends a message whose answer lands in the remote buffer.
bool SendTo(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  DWORD_PTR r = 0;
  if (!SendMessageTimeoutW(window, msg, wParam, lParam, SMTO_ABORTIFHUNG, kTimeoutMs, &r))
    return false;
  // result is written only when the message was answered.
  result = static_cast<LRESULT>(r);
  return true;
}

LRESULT SendPlain(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  LRESULT r = 0;
  // A failed or timed-out send answers 0, the same as an empty count.
  return SendTo(window, msg, wParam, lParam, r) ? r : 0;
}

// The text area of a buffer that holds a record in front.
wchar_t* TextArea(const RemoteBuffer& buffer) {
  // The pointer is an address in the other process: it is only placed in records for the control,
  // never read through here.
  return static_cast<wchar_t*>(buffer.At(kTextOffset));
}

// Puts record at the buffer's start and sends msg with its address.
template <class Record>
bool SendRecord(HWND window, RemoteBuffer& buffer, UINT msg, WPARAM wParam, const Record& record,
                LRESULT& result) {
  // The record goes into the other process as written, so any pointer in it must already be a
  // remote address.
  return buffer.Write(0, record) && SendTo(window, msg, wParam, buffer.Param(), result);
}

}  // namespace

std::string ListViewItemText(HWND listView, int item, int subItem) {
  RemoteBuffer buffer(listView, kBufferSize);
  LVITEMW lvi{};
  lvi.iSubItem = subItem;
  lvi.pszText = TextArea(buffer);
  lvi.cchTextMax = kTextChars;
  LRESULT n = 0;
  if (!SendRecord(listView, buffer, LVM_GETITEMTEXTW, item, lvi, n)) return {};
  return buffer.ReadText(kTextOffset, kTextChars);
}

int ListViewItemCount(HWND listView) {
  return static_cast<int>(SendPlain(listView, LVM_GETITEMCOUNT));
}

bool ListViewItemRect(HWND listView, int item, RECT& rect, int part) {
  RemoteBuffer buffer(listView, sizeof(RECT));
  RECT in{};
  // LVM_GETITEMRECT reads which part of the item to measure from the rectangle's left field on
  // input.
  in.left = part;
  LRESULT ok = 0;
  // A zero answer means no such item, and the rectangle is then not read.
  return SendRecord(listView, buffer, LVM_GETITEMRECT, item, in, ok) && ok && buffer.Read(0, rect);
}

std::string TabText(HWND tabControl, int index) {
  RemoteBuffer buffer(tabControl, kBufferSize);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = TextArea(buffer);
  item.cchTextMax = kTextChars;
  LRESULT ok = 0;
  if (!SendRecord(tabControl, buffer, TCM_GETITEMW, index, item, ok) || !ok) return {};
  // The control may answer with a pointer of its own instead of copying into ours.
  if (!buffer.Read(0, item) || item.pszText != TextArea(buffer)) return {};
  return buffer.ReadText(kTextOffset, kTextChars);
}

int TabCount(HWND tabControl) {
  return static_cast<int>(SendPlain(tabControl, TCM_GETITEMCOUNT));
}

bool TabRect(HWND tabControl, int index, RECT& rect) {
  RemoteBuffer buffer(tabControl, sizeof(RECT));
  LRESULT ok = 0;
  return SendTo(tabControl, TCM_GETITEMRECT, index, buffer.Param(), ok) && ok &&
         buffer.Read(0, rect);
}

std::string StatusBarText(HWND statusBar, int part) {
  // The low word is the length in characters; the high word holds drawing flags.
  size_t length = LOWORD(SendPlain(statusBar, SB_GETTEXTLENGTHW, part));
  // One more character leaves room for the terminator.
  RemoteBuffer buffer(statusBar, (length + 1) * sizeof(wchar_t));
  LRESULT r = 0;
  if (!SendTo(statusBar, SB_GETTEXTW, part, buffer.Param(), r)) return {};
  return buffer.ReadText(0, length);
}

std::vector<ToolTipTool> ToolTipTools(HWND tooltip) {
  std::vector<ToolTipTool> tools;
  int count = static_cast<int>(SendPlain(tooltip, TTM_GETTOOLCOUNT));
  RemoteBuffer buffer(tooltip, kBufferSize);
  for (int i = 0; i < count; ++i) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.lpszText = TextArea(buffer);
    // The text area is zeroed before each tool, so a tool with no text reads as empty and not as
    // the previous tool's text.
    std::wstring none(kTextChars, L'\0');
    LRESULT ok = 0;
    if (!buffer.Write(kTextOffset, none.data(), none.size() * sizeof(wchar_t)) ||
        !SendRecord(tooltip, buffer, TTM_ENUMTOOLSW, i, info, ok) || !ok || !buffer.Read(0, info))
      continue;
    tools.push_back(ToolTipTool{info.hwnd, buffer.ReadText(kTextOffset, kTextChars)});
  }
  return tools;
}

}  // namespace testsupport
