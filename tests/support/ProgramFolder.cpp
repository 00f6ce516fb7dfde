/*
 * Builds, inspects and removes a throwaway installation under the temp folder. SplitFileList and
 * the file-tree helpers work on plain paths. ProgramFolder's constructor picks a fresh root named
 * from the process id and a serial, clears any leftover and makes the program and data folders. It
 * then copies the program with its companion files and writes DataPath.ini; the destructor removes
 * the root again. Paths are kept as narrow strings and turned into wide ones at each system call.
 */
#include "ProgramFolder.h"

#include <algorithm>
#include <atomic>

#include "rtl/Files.h"
#include "rtl/SysUtils.h"
#include "ui/WinText.h"

namespace testsupport {

// Empty pieces are dropped: "a||b|" gives {"a", "b"}, and an empty string gives no items.
std::vector<std::wstring> SplitFileList(std::wstring_view joined) {
  std::vector<std::wstring> items;
  while (!joined.empty()) {
    size_t bar = joined.find(L'|');
    std::wstring_view item = joined.substr(0, bar);
    if (!item.empty()) items.emplace_back(item);
    // The last piece has no bar after it, so the loop ends once it is taken.
    if (bar == std::wstring_view::npos) break;
    joined.remove_prefix(bar + 1);
  }
  return items;
}

namespace {

template <class Fn>
void ForEachEntry(const std::string& folder, Fn&& fn) {
  WIN32_FIND_DATAW data;
  // folder must already end in a backslash, because "*" is appended to it directly.
  HANDLE find = FindFirstFileW(ui::ToWide(folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") fn(ui::FromWide(name), data);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

void CollectTree(const std::string& folder, const std::string& prefix, FileTree& tree) {
  ForEachEntry(folder, [&](const std::string& name, const WIN32_FIND_DATAW& data) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Sub-folders are walked, not listed: only files get entries, keyed by their path from the
      // top folder, such as "sub\\a.txt".
      CollectTree(folder + name + "\\", prefix + name + "\\", tree);
      return;
    }
    // The two 32-bit halves are joined: high 1 and low 5 give 4294967301 bytes.
    int64_t size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    uint64_t time = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
    tree[prefix + name] = {size, time};
  });
}

std::string TempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  // GetTempPathW answers the length without the terminator, and the string is cut to that length
  // before the delimiter is made sure.
  DWORD n = GetTempPathW(MAX_PATH + 1, path);
  return qx::IncludeTrailingPathDelimiter(ui::FromWide(std::wstring(path, n)));
}

std::string WithSlash(const std::string& folder) {
  return qx::IncludeTrailingPathDelimiter(folder);
}

}  // namespace

FileTree ReadFileTree(const std::string& folder) {
  FileTree tree;
  // WithSlash makes "C:\\x" and "C:\\x\\" walk the same tree.
  CollectTree(WithSlash(folder), "", tree);
  return tree;
}

std::vector<std::string> ChangedFiles(const FileTree& before, const FileTree& after) {
  std::vector<std::string> changed;
  for (const auto& [path, state] : after) {
    auto old = before.find(path);
    // Only paths present in after are checked, so deleted files are never reported; a file whose
    // size or write time differs counts as changed.
    if (old == before.end() || old->second != state) changed.push_back(path);
  }
  return changed;
}

namespace {

// By the system's own names: a file whose name has no CP932 form (left by a test of such names)
// must go too, or the folder stays and a later run of the same process id finds it.
void RemoveTreeW(const std::wstring& dir) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = dir + name;
      // Attributes are reset first, so read-only files and folders can be deleted.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTreeW(path + L"\\");
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  // dir ends in a backslash, which is cut off for RemoveDirectoryW; the call fails while anything
  // inside remains, and RemoveTree then sees the folder still there.
  RemoveDirectoryW(dir.substr(0, dir.size() - 1).c_str());
}

}  // namespace

bool RemoveTree(const std::string& folder) {
  const std::string dir = WithSlash(folder);
  RemoveTreeW(ui::ToWide(dir));
  // Success is judged by the folder's absence, so a folder that never existed also answers true.
  return !qx::DirectoryExists(dir);
}

ProgramFolder::ProgramFolder(const ProgramFiles& program) {
  // serial is shared by every instance and thread, so two folders made in one process get
  // different roots.
  static std::atomic<int> serial{0};
  root_ = TempFolder() + qx::Format("qx-%lu-%d\\", GetCurrentProcessId(), ++serial);
  // Clears a leftover from an earlier process that had the same id.
  RemoveTree(root_);
  folder_ = root_ + "プログラム\\";
  dataFolder_ = root_ + "メモ データ\\";
  if (!qx::ForceDirectories(folder_) || !qx::ForceDirectories(dataFolder_))
    throw qx::Exception("cannot make the test folders under " + root_);
  // With an empty program only the folders and DataPath.ini are made.
  if (!program.program.empty()) {
    std::string source = ui::FromWide(program.program);
    programName_ = qx::ExtractFileName(source);
    if (!qx::CopyFile(source, folder_ + programName_, false))
      throw qx::Exception("cannot copy " + source);
    // Each companion file keeps its own name in the program folder; the first copy that fails
    // throws.
    for (const std::wstring& file : program.besideProgram) {
      std::string path = ui::FromWide(file);
      if (!qx::CopyFile(path, folder_ + qx::ExtractFileName(path), false))
        throw qx::Exception("cannot copy " + path);
    }
  }
  // The data folder is named without its trailing backslash.
  WriteDataPath(qx::ExcludeTrailingPathDelimiter(dataFolder_));
}

ProgramFolder::~ProgramFolder() {
  RemoveTree(root_);
}

std::wstring ProgramFolder::ProgramPath() const {
  return ui::ToWide(folder_ + programName_);
}

void ProgramFolder::WriteProgramFile(const std::string& name, std::string_view bytes) {
  qx::WriteFileBytes(folder_ + name, bytes);
}

void ProgramFolder::DeleteProgramFile(const std::string& name) {
  qx::DeleteFile(folder_ + name);
}

void ProgramFolder::WriteDataPath(const std::string& value) {
  // For value "..\\data" the file holds the section [DataPath] with key "*" set to that text,
  // lines ended by CR LF.
  WriteProgramFile("DataPath.ini", "[DataPath]\r\n*=" + value + "\r\n");
}

void ProgramFolder::WriteDataFile(const std::string& name, std::string_view bytes) {
  qx::WriteFileBytes(dataFolder_ + name, bytes);
}

std::optional<std::string> ProgramFolder::ReadDataFile(const std::string& name) const {
  std::string bytes;
  // A missing or unreadable file answers nullopt, which sets it apart from an empty file.
  if (!qx::TryReadFileBytes(dataFolder_ + name, bytes)) return std::nullopt;
  return bytes;
}

std::vector<std::string> ProgramFolder::DataFiles() const {
  return qx::FindFiles(dataFolder_, "*");
}

}  // namespace testsupport
