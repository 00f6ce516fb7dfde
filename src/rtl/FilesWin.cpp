// The Windows build's file bridge: CP932 names become UTF-16 for the W functions.
#include <windows.h>

#include <atomic>

#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/FilesPlatform.h"
#include "rtl/SysUtils.h"

namespace qx {

// Names reach the W functions as UTF-16 through Wide, and found names come back through Narrow.
const char PathDelim = '\\';

namespace {

std::wstring Wide(const std::string& name) {
  const std::u16string u = Cp932ToUtf16(name);
  // wchar_t is 16 bits on Windows, so each UTF-16 unit is copied across unchanged.
  return std::wstring(u.begin(), u.end());
}

std::string Narrow(const wchar_t* s) {
  std::u16string u;
  for (; *s; ++s) u += static_cast<char16_t>(*s);
  return Utf16ToCp932(u);
}

// INVALID_FILE_ATTRIBUTES comes back for a missing or unreachable name.
DWORD Attributes(const std::string& name) {
  return GetFileAttributesW(Wide(name).c_str());
}

// Closes the handle on every return or throw; INVALID_HANDLE_VALUE is never closed, and copying is
// barred so no handle is closed twice.
struct Handle {
  HANDLE h;
  explicit Handle(HANDLE v) : h(v) {}
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

}  // namespace

bool FileExists(const std::string& FileName) {
  const DWORD a = Attributes(FileName);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& Dir) {
  const DWORD a = Attributes(Dir);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDir(const std::string& Dir) {
  return CreateDirectoryW(Wide(Dir).c_str(), nullptr) != 0;
}
bool RemoveDir(const std::string& Dir) {
  return RemoveDirectoryW(Wide(Dir).c_str()) != 0;
}
bool DeleteFile(const std::string& FileName) {
  return DeleteFileW(Wide(FileName).c_str()) != 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName) {
  // With flags 0, MoveFileExW fails when NewName exists, keeping RenameFile from overwriting.
  return MoveFileExW(Wide(OldName).c_str(), Wide(NewName).c_str(), 0) != 0;
}

bool ReplaceFile(const std::string& Source, const std::string& Target) {
  // MOVEFILE_REPLACE_EXISTING allows overwriting Target; MOVEFILE_WRITE_THROUGH returns only after
  // the move is flushed to disk.
  return MoveFileExW(Wide(Source).c_str(), Wide(Target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool CopyFile(const std::string& Source, const std::string& Dest, bool FailIfExists) {
  // FailIfExists passes straight through as CopyFileW's bFailIfExists.
  return CopyFileW(Wide(Source).c_str(), Wide(Dest).c_str(), FailIfExists) != 0;
}

int64_t FileSize(const std::string& FileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(FileName).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  // The high and low 32-bit halves are joined into one 64-bit size.
  return static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

TFileStamp GetFileStamp(const std::string& FileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(FileName).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return {};
  TFileStamp stamp;
  stamp.Exists = true;
  // The FILETIME halves are joined as unsigned before the shift, giving the 100-ns tick count that
  // TFileStamp compares.
  stamp.LastWrite =
      static_cast<int64_t>(static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                           data.ftLastWriteTime.dwLowDateTime);
  stamp.Size = static_cast<int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  return stamp;
}

bool TryReadFileBytes(const std::string& FileName, std::string& Bytes) {
  // Sharing for read and write lets a file be read while another program holds it open for
  // writing.
  Handle f(CreateFileW(Wide(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // A file larger than 0x7FFFFFFF bytes is refused.
  if (!GetFileSizeEx(f.h, &size) || size.QuadPart > 0x7FFFFFFF) return false;
  std::string out(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < out.size()) {
    DWORD n = 0;
    if (!ReadFile(f.h, out.data() + done, static_cast<DWORD>(out.size() - done), &n, nullptr))
      return false;
    // A read of 0 bytes means the file ended early; resize then drops the unused tail.
    if (n == 0) break;
    done += n;
  }
  out.resize(done);
  Bytes = std::move(out);
  return true;
}

void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
  // Share mode 0 keeps others out while writing; CREATE_ALWAYS creates the file or truncates it.
  Handle f(CreateFileW(Wide(FileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (f.h == INVALID_HANDLE_VALUE)
    throw EFileError(Format("ファイル %s を作成できません", FileName.c_str()));
  while (!Bytes.empty()) {
    DWORD n = 0;
    // Each WriteFile call takes at most 0x10000000 bytes, so the count always fits a DWORD.
    const DWORD chunk = Bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(Bytes.size());
    // A write of 0 bytes is treated as a failure so the loop cannot spin forever.
    if (!WriteFile(f.h, Bytes.data(), chunk, &n, nullptr) || n == 0)
      throw EFileError(Format("ファイル %s を書き込めません", FileName.c_str()));
    Bytes.remove_prefix(n);
  }
  // Flushing puts the data on disk before WriteFileAtomic moves the file into place.
  if (!FlushFileBuffers(f.h))
    throw EFileError(Format("ファイル %s を書き込めません", FileName.c_str()));
}

namespace files {

std::vector<std::string> ListFolder(const std::string& Folder, bool WantFolders) {
  std::vector<std::string> out;
  // An empty Folder searches the current folder.
  std::string pattern =
      Folder.empty() ? std::string("*") : IncludeTrailingPathDelimiter(Folder) + "*";
  WIN32_FIND_DATAW fd{};
  HANDLE h = FindFirstFileW(Wide(pattern).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    const std::wstring_view name = fd.cFileName;
    if (name == L"." || name == L"..") continue;
    // Any entry with the directory attribute is a folder; every other entry counts as a file.
    if (((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == WantFolders)
      out.push_back(Narrow(fd.cFileName));
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return out;
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  // The process id plus a per-process counter, in hex, as in the native build.
  return IntToHex(GetCurrentProcessId(), 1) + "-" + IntToHex(counter++, 1);
}

}  // namespace files

}  // namespace qx
