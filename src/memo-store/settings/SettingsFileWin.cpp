/*
 * Whole-file read and replace through the wide Windows API, with the CP932 path converted first.
 * Replacing writes "<path>.new" in chunks and flushes it to disk, then moves it over the target
 * with write-through. Any failure deletes the temporary file, so the target stays whole.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "SettingsFile.h"

namespace settings_local {
namespace {

std::wstring WidePath(const std::string& Path) {
  if (Path.empty()) return {};
  // The first call only asks for the length in wide characters; the second fills a string of
  // exactly that size.
  int n = MultiByteToWideChar(932, 0, Path.data(), static_cast<int>(Path.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(932, 0, Path.data(), static_cast<int>(Path.size()), w.data(), n);
  return w;
}

// Closes the handle when it leaves scope; code that closes it early sets h to INVALID_HANDLE_VALUE
// so it is not closed twice.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

}  // namespace

bool ReadWholeFile(const std::string& Path, std::string& Content) {
  Content.clear();
  Handle f{CreateFileW(WidePath(Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE) return false;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(f.h, buf, sizeof buf, &got, nullptr) && got > 0) Content.append(buf, got);
  return true;
}

bool ReplaceWholeFile(const std::string& Path, const std::string& Content) {
  std::wstring target = WidePath(Path);
  std::wstring temp = target + L".new";
  {
    Handle f{CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (f.h == INVALID_HANDLE_VALUE) return false;
    size_t done = 0;
    while (done < Content.size()) {
      DWORD put = 0;
      // Chunks of at most 1 MiB keep each count within a DWORD; for example, 2.5 MiB goes out as
      // 1, 1 and 0.5 MiB.
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(Content.size() - done, 1u << 20));
      if (!WriteFile(f.h, Content.data() + done, chunk, &put, nullptr) || put == 0) {
        // The handle was opened without sharing, so it must be closed before DeleteFileW can
        // remove the file.
        CloseHandle(f.h);
        f.h = INVALID_HANDLE_VALUE;
        DeleteFileW(temp.c_str());
        return false;
      }
      done += put;
    }
    if (!FlushFileBuffers(f.h)) {
      CloseHandle(f.h);
      f.h = INVALID_HANDLE_VALUE;
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace settings_local
