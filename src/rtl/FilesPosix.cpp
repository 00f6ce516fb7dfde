// The native build's file bridge: CP932 names become UTF-8 names with "/" delimiters.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/FilesPlatform.h"
#include "rtl/SysUtils.h"

namespace qx {

// Names reach the system with "/" delimiters; Native converts any "\" in them.
const char PathDelim = '/';

namespace {

std::string Native(const std::string& name) {
  std::string s = name;
  // Stepping by character rather than by byte means only single-byte backslashes become "/"; a
  // 0x5C trail byte stays part of its character for Cp932ToUtf8.
  for (size_t i = 0; i < s.size(); i += CharLength(s, i)) {
    if (s[i] == '\\') s[i] = '/';
  }
  return Cp932ToUtf8(s);
}

bool StatIs(const std::string& name, mode_t type) {
  struct stat st {};
  // stat follows symbolic links, so a link to a file counts as a file; S_IFMT masks out all but
  // the type bits before comparing.
  return ::stat(Native(name).c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A write cut short by a signal is retried.
      if (errno == EINTR) continue;
      return false;
    }
    // A partial write advances the view, and the loop sends the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool FileExists(const std::string& FileName) {
  return StatIs(FileName, S_IFREG);
}
bool DirectoryExists(const std::string& Dir) {
  return StatIs(Dir, S_IFDIR);
}
bool CreateDir(const std::string& Dir) {
  return ::mkdir(Native(Dir).c_str(), 0777) == 0;
}
bool RemoveDir(const std::string& Dir) {
  return ::rmdir(Native(Dir).c_str()) == 0;
}
bool DeleteFile(const std::string& FileName) {
  // Only regular files, or links to them, are unlinked; a folder or a missing name gives false.
  return FileExists(FileName) && ::unlink(Native(FileName).c_str()) == 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName) {
  const std::string from = Native(OldName);
  const std::string to = Native(NewName);
  // RENAME_NOREPLACE makes the rename fail with EEXIST instead of overwriting NewName.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only "not supported" errors fall through to the hard-link path; any other error, such as an
  // existing target, is a failure.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link fails on an existing target.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool ReplaceFile(const std::string& Source, const std::string& Target) {
  const std::string target = Native(Target);
  struct stat st {};
  // A folder as target is refused up front.
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  // rename replaces an existing target in one step, which is what WriteFileAtomic relies on.
  return ::rename(Native(Source).c_str(), target.c_str()) == 0;
}

bool CopyFile(const std::string& Source, const std::string& Dest, bool FailIfExists) {
  std::string bytes;
  // The whole source is read into memory before Dest is opened.
  if (!TryReadFileBytes(Source, bytes)) return false;
  // O_EXCL makes the open fail when Dest exists and FailIfExists is set; otherwise O_TRUNC
  // overwrites it.
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | (FailIfExists ? O_EXCL : 0);
  const int fd = ::open(Native(Dest).c_str(), flags, 0666);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, bytes);
  // close is checked as well, since a write error can first be reported there.
  return ::close(fd) == 0 && ok;
}

int64_t FileSize(const std::string& FileName) {
  struct stat st {};
  if (::stat(Native(FileName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

TFileStamp GetFileStamp(const std::string& FileName) {
  struct stat st {};
  if (::stat(Native(FileName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  TFileStamp stamp;
  stamp.Exists = true;
  // Seconds and nanoseconds form one count: 1 s plus 500000000 ns gives 1500000000.
  stamp.LastWrite = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.Size = static_cast<int64_t>(st.st_size);
  return stamp;
}

bool TryReadFileBytes(const std::string& FileName, std::string& Bytes) {
  const int fd = ::open(Native(FileName).c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  // fstat on the open descriptor checks the very file that was opened; a folder is rejected.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string out;
  // The size only reserves space; reading until read returns 0 also copes with a file that grows
  // or shrinks meanwhile.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  // Bytes is changed only when the whole read succeeded.
  Bytes = std::move(out);
  return true;
}

void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
  const int fd = ::open(Native(FileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) throw EFileError(Format("ファイル %s を作成できません", FileName.c_str()));
  // fsync puts the data on disk before WriteFileAtomic renames the file into place.
  const bool ok = WriteAll(fd, Bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok)
    throw EFileError(Format("ファイル %s を書き込めません", FileName.c_str()));
}

namespace files {

std::vector<std::string> ListFolder(const std::string& Folder, bool WantFolders) {
  std::vector<std::string> out;
  const std::string base = Native(Folder);
  // An empty Folder lists the current folder.
  DIR* d = ::opendir(base.empty() ? "." : base.c_str());
  if (!d) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // Each entry is typed through stat, following links; an entry that cannot be stat'ed is
    // skipped.
    if (::stat((base + "/" + name).c_str(), &st) != 0) continue;
    // Folders when WantFolders; otherwise only regular files, so devices, sockets and pipes are
    // never listed.
    if (S_ISDIR(st.st_mode) == WantFolders && (WantFolders || S_ISREG(st.st_mode)))
      out.push_back(Utf8ToCp932(name));
  }
  ::closedir(d);
  return out;
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  // The process id plus a per-process counter, both in hex, keeps temporary names from colliding
  // across processes and calls.
  return IntToHex(static_cast<uint64_t>(::getpid()), 1) + "-" + IntToHex(counter++, 1);
}

}  // namespace files

}  // namespace qx
