#pragma once
// What the eight functions the program exports to plug-ins do, against the memo store. The
// exported functions themselves (stdcall, fixed ordinals, inside the exception boundary) only
// pass their arguments on to these.
//
// Memo and file handles are the ids of the objects (never their addresses): every handle is
// looked up among the live memos and files, so a handle kept from an earlier run, or one of a
// memo freed since, is refused instead of reaching another object. 0 is no handle.
#include <cstdint>

namespace qx {

class TMemoFile;
class TMemoFileList;
class TMemoItem;

// Booleans as plug-ins receive them.
inline constexpr int32_t kPluginTrue = -1;
inline constexpr int32_t kPluginFalse = 0;

// The main window as the exported functions reach it.
class IPluginHost {
 public:
  virtual ~IPluginHost() = default;
  virtual uintptr_t MainWindowHandle() = 0;
  virtual TMemoFileList& MemoFiles() = 0;
  virtual TMemoFile* SelectedFile() = 0;
  virtual TMemoItem* SelectedMemo() = 0;
  // The memo may change now (it is not held for the external editor's result).
  virtual bool MayChangeMemo(const TMemoItem& memo) = 0;
  // A plug-in changed memo: the edit window shows it again, its file's tabs and the memo list
  // follow.
  virtual void MemoChanged(TMemoItem& memo) = 0;
};

uintptr_t MemoHandle(const TMemoItem* memo);
uintptr_t FileHandle(const TMemoFile* file);

class TPluginExports {
 public:
  explicit TPluginExports(IPluginHost& host) : host_(host) {}

  // 1: the main window's handle.
  uintptr_t GetMainForm();
  // 2: the body := text split at line breaks. False, and nothing changed, for an unknown memo,
  // no text, or a memo that may not change now (the external editor's result will replace it).
  int32_t SetMemoText(uintptr_t memo, const char* text);
  // 3: title (up to its NUL within 256 bytes; categories, priority and icon follow) and date
  // from a memo information record; its File and TextLength are not read. False, and nothing
  // changed, for an unknown memo, no record, or a date that is not finite or outside the years
  // 1 to 9999 (its header could not be written), or a memo that may not change now.
  int32_t SetMemoInfo(uintptr_t memo, const uint8_t* info);
  // 4: the body text (lines each followed by CR LF) copied into buffer, at most size bytes and a
  // NUL (buffer holds size + 1 bytes); the number of bytes copied. 0, and nothing written, for
  // an unknown memo, no buffer or a negative size.
  int32_t GetMemoText(uintptr_t memo, char* buffer, int32_t size);
  // 5: the title (255 bytes at most), date, owning file and body length into a memo
  // information record. A memo in the trash is a memo of the trash file.
  int32_t GetMemoInfo(uintptr_t memo, uint8_t* info);
  // 6: the full path (260 bytes at most) and list position into a file information record.
  int32_t GetFileInfo(uintptr_t file, uint8_t* info);
  // 7, 8: the selected memo and file, 0 when none.
  uintptr_t GetSelectedMemo();
  uintptr_t GetSelectedFile();

 private:
  TMemoItem* FindMemo(uintptr_t handle, TMemoFile** owner = nullptr);

  IPluginHost& host_;
};

}  // namespace qx
