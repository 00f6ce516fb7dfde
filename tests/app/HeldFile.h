#pragma once
// A file of the data folder held open without sharing by another program (a sync or backup
// tool): nothing else can open, move or replace it until it is let go.
#include <windows.h>

#include <string>

#include "QuirnelDriver.h"
#include "ui/WinText.h"

namespace apptest {

class HeldFile {
 public:
  HeldFile(const Quirnel& q, const std::string& name)
      : handle_(CreateFileW(ui::ToWide(q.folder.DataFolder() + name).c_str(), GENERIC_READ, 0,
                            nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldFile() { LetGo(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  // What the file holds, read through the hold (nobody else can read it).
  std::string Bytes() const {
    std::string bytes(static_cast<size_t>(GetFileSize(handle_, nullptr)), '\0');
    DWORD read = 0;
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    if (!ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
      read = 0;
    bytes.resize(read);
    return bytes;
  }
  void LetGo() {
    if (Held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

}  // namespace apptest
