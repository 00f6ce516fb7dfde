// Files, folders and path names, all as CP932 text.
//
// Path helpers treat "\" and "/" as delimiters (and ":" after a drive letter) only where the
// byte is not the trail byte of a double-byte character: the 0x5C in "表" is no delimiter.
// The Windows build converts names to UTF-16 and calls the W functions; the native build maps
// names to UTF-8 and turns "\" delimiters into "/".
#pragma once
#include <string>
#include <string_view>
#include <vector>

// windows.h defines these as macros for its A/W pairs; our names are functions of their own.
// Where both are needed, include windows.h first and call the W functions by their W names.
#ifdef DeleteFile
#undef DeleteFile
#endif
#ifdef CopyFile
#undef CopyFile
#endif
#ifdef ReplaceFile
#undef ReplaceFile
#endif

namespace qx {

bool FileExists(const std::string& FileName);  // a file, not a folder
bool DirectoryExists(const std::string& Dir);
// Creates Dir and any missing parents; true when the folder exists afterwards.
bool ForceDirectories(const std::string& Dir);
bool CreateDir(const std::string& Dir);
bool RemoveDir(const std::string& Dir);  // an empty folder
bool DeleteFile(const std::string& FileName);
// Fails (false) rather than overwrite an existing NewName.
bool RenameFile(const std::string& OldName, const std::string& NewName);
// FailIfExists: false when NewName exists already.
bool CopyFile(const std::string& Source, const std::string& Dest, bool FailIfExists);
// Moves Source over Target in one step (Target may exist; it is replaced whole or not at all).
bool ReplaceFile(const std::string& Source, const std::string& Target);
// Size in bytes, -1 when there is no such file.
int64_t FileSize(const std::string& FileName);

// A file's last write time in the finest unit the platform keeps (100-ns ticks on Windows,
// nanoseconds natively; only ever compared with another stamp of the same build) and its size.
// A missing file, or a folder, has Exists false and the other fields 0.
struct TFileStamp {
  bool Exists = false;
  int64_t LastWrite = 0;
  int64_t Size = 0;
  bool operator==(const TFileStamp&) const = default;
};
TFileStamp GetFileStamp(const std::string& FileName);

// The names (not paths) of the files / sub-folders of Folder matching Pattern ("*" any run,
// "?" one character, ASCII letters ignoring case), sorted by AnsiCompareText. "." and ".."
// are never listed. Empty when the folder does not exist.
std::vector<std::string> FindFiles(const std::string& Folder, std::string_view Pattern);
std::vector<std::string> FindFolders(const std::string& Folder, std::string_view Pattern);
bool MatchesMask(std::string_view Name, std::string_view Pattern);

// The whole file; EFileError when it cannot be read.
std::string ReadFileBytes(const std::string& FileName);
bool TryReadFileBytes(const std::string& FileName, std::string& Bytes);
// Creates or truncates; EFileError when it cannot be written.
void WriteFileBytes(const std::string& FileName, std::string_view Bytes);
// Writes a temporary file beside FileName, then moves it over FileName; on any failure the
// previous file is left whole and the temporary one removed. EFileError on failure.
void WriteFileAtomic(const std::string& FileName, std::string_view Bytes);

std::string ExtractFileName(std::string_view Path);  // after the last delimiter
std::string ExtractFilePath(std::string_view Path);  // up to and including it
std::string ExtractFileDir(std::string_view Path);   // without it (but "C:\" stays)
std::string ExtractFileExt(std::string_view Path);   // ".txt", "" when none
std::string ChangeFileExt(std::string_view Path, std::string_view Ext);
std::string IncludeTrailingPathDelimiter(std::string_view Path);
std::string ExcludeTrailingPathDelimiter(std::string_view Path);
bool IsPathDelimiter(std::string_view Path, size_t Index);  // 0-based

// The platform's delimiter: "\" on Windows, "/" natively.
extern const char PathDelim;

}  // namespace qx
