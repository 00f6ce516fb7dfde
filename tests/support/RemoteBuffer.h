#pragma once
// Reading common controls of another process. Messages whose answer is written through a
// pointer (LVM_GETITEMTEXT, TCM_GETITEM, SB_GETTEXT, LVM_GETITEMRECT, TTM_ENUMTOOLS) need that
// pointer to be valid in the control's process: the buffer is allocated there and read back.
// It works as well for a control of the test's own process.
#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

class RemoteBuffer {
 public:
  // A zeroed buffer of size bytes in the process that owns window.
  RemoteBuffer(HWND window, size_t size);
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  ~RemoteBuffer();

  bool Valid() const { return address_ != nullptr; }
  // The address as the other process sees it, offset bytes in.
  void* At(size_t offset = 0) const { return static_cast<char*>(address_) + offset; }
  LPARAM Param(size_t offset = 0) const { return reinterpret_cast<LPARAM>(At(offset)); }
  bool Write(size_t offset, const void* data, size_t size);
  bool Read(size_t offset, void* data, size_t size) const;
  template <class T>
  bool Write(size_t offset, const T& value) {
    return Write(offset, &value, sizeof value);
  }
  template <class T>
  bool Read(size_t offset, T& value) const {
    return Read(offset, &value, sizeof value);
  }
  // UTF-16 text at offset (at most maxChars units, up to its NUL), as CP932.
  std::string ReadText(size_t offset, size_t maxChars) const;

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  size_t size_ = 0;
};

// List view: the text of an item's column (empty past the item count), an item's rectangle
// (LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL, LVIR_SELECTBOUNDS) in the list view's client coordinates.
std::string ListViewItemText(HWND listView, int item, int subItem = 0);
int ListViewItemCount(HWND listView);
bool ListViewItemRect(HWND listView, int item, RECT& rect, int part = LVIR_BOUNDS);
// Tab control: a tab's caption and rectangle.
std::string TabText(HWND tabControl, int index);
int TabCount(HWND tabControl);
bool TabRect(HWND tabControl, int index, RECT& rect);
// Status bar: the text of a part (the simple text with part 255 in simple mode).
std::string StatusBarText(HWND statusBar, int part);
// Tooltip control: every tool it holds, with the window the tool belongs to and its text.
struct ToolTipTool {
  HWND window = nullptr;
  std::string text;
};
std::vector<ToolTipTool> ToolTipTools(HWND tooltip);

}  // namespace testsupport
