/*
 * Builds folder searches, wildcard matching, recursive folder creation, whole-file reads,
 * replace-by-temporary writes and CP932-aware path splitting on top of the platform bridge. A
 * search takes the bridge's raw entry list, drops the names the mask rejects and sorts the rest.
 * The path helpers cut around the last delimiter that LastDelimiter reports: a 1-based position,
 * or 0 when there is none. WriteFileAtomic writes a temporary file with WriteFileBytes and depends
 * on the bridge's ReplaceFile to move it over the target in one step.
 */
#include "rtl/Files.h"

#include <algorithm>

#include "rtl/Cp932.h"
#include "rtl/FilesPlatform.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

// Backslash, slash and colon each end a folder or drive part; ExtractFileName, ExtractFilePath and
// ExtractFileDir all cut at the last of them.
constexpr std::string_view kDelimiters = "\\/:";

bool IsSep(char c) {
  return c == '\\' || c == '/';
}

// 1-based like LastDelimiter, over the given delimiters.
size_t LastOf(std::string_view delims, std::string_view path) {
  return LastDelimiter(delims, path);
}

std::vector<std::string> Matching(const std::string& folder, std::string_view pattern,
                                  bool folders) {
  std::vector<std::string> names = files::ListFolder(folder, folders);
  std::erase_if(names, [&](const std::string& n) { return !MatchesMask(n, pattern); });
  // Names equal ignoring case, such as "a.txt" and "A.txt", fall back to a byte comparison, so
  // their order never depends on the order the folder listed them in.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int r = AnsiCompareText(a, b);
    return r != 0 ? r < 0 : CompareStr(a, b) < 0;
  });
  return names;
}

// One character of text against one of the pattern: ASCII letters fold.
bool SameChar(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() == 1) {
    char x = a[0], y = b[0];
    // 'a' (0x61) becomes 'A' (0x41); bytes outside a..z are left as they are.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    return x == y;
  }
  // A double-byte character must match exactly, so full-width letters do not fold.
  return a == b;
}

std::vector<std::string_view> SplitChars(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    // Each step takes one whole character as CharLength counts it, so a "?" in the pattern
    // consumes a double-byte character whole rather than half of it.
    const size_t n = CharLength(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

bool MatchesMask(std::string_view Name, std::string_view Pattern) {
  const auto name = SplitChars(Name);
  const auto pat = SplitChars(Pattern);
  // Iterative wildcard match with one back-tracking point per "*".
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    // A "*" first matches nothing; its pattern position and the text position where it began are
    // kept for back-tracking.
    if (p < pat.size() && pat[p] == "*") {
      starP = p++;
      starN = n;
    } else if (p < pat.size() && (pat[p] == "?" || SameChar(pat[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      // After a mismatch the last "*" swallows one more character and the pattern resumes just
      // after it. For "ab.txt" against "*.txt", starN goes 0, 1, 2, and ".txt" matches from
      // position 2.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == "*") ++p;
  return p == pat.size();
}

std::vector<std::string> FindFiles(const std::string& Folder, std::string_view Pattern) {
  return Matching(Folder, Pattern, false);
}

std::vector<std::string> FindFolders(const std::string& Folder, std::string_view Pattern) {
  return Matching(Folder, Pattern, true);
}

bool ForceDirectories(const std::string& Dir) {
  const std::string dir = ExcludeTrailingPathDelimiter(Dir);
  // An empty name, including one that was only a delimiter, gives false.
  if (dir.empty()) return false;
  if (DirectoryExists(dir)) return true;
  const std::string parent = ExtractFileDir(dir);
  // Recursion stops once ExtractFileDir returns the name unchanged: "C:" has no parent of its own.
  if (parent != dir && !parent.empty() && !ForceDirectories(parent)) return false;
  // If creation fails because the folder appeared in the meantime, the second existence check
  // still counts that as success.
  return CreateDir(dir) || DirectoryExists(dir);
}

std::string ReadFileBytes(const std::string& FileName) {
  std::string bytes;
  if (!TryReadFileBytes(FileName, bytes))
    throw EFileError(Format("ファイル %s を開けません", FileName.c_str()));
  return bytes;
}

void WriteFileAtomic(const std::string& FileName, std::string_view Bytes) {
  // The temporary name sits in the target's own folder, so ReplaceFile moves it within one folder.
  const std::string temp = FileName + "." + files::UniqueSuffix() + ".tmp";
  try {
    WriteFileBytes(temp, Bytes);
  } catch (...) {
    DeleteFile(temp);
    throw;
  }
  // When the move fails the target keeps its previous content; only the temporary file is removed.
  if (!ReplaceFile(temp, FileName)) {
    DeleteFile(temp);
    throw EFileError(Format("ファイル %s を書き込めません", FileName.c_str()));
  }
}

bool IsPathDelimiter(std::string_view Path, size_t Index) {
  // The byte-type check keeps the 0x5C trail byte of a double-byte character from counting as a
  // delimiter.
  return Index < Path.size() && IsSep(Path[Index]) &&
         ByteType(Path, Index) == TMbcsByteType::Single;
}

std::string ExtractFileName(std::string_view Path) {
  // The 1-based position is the index just past the delimiter: in "C:\dir\a.txt" it is 7, giving
  // "a.txt" here and "C:\dir\" in ExtractFilePath. With no delimiter it is 0, and the whole path
  // is the name.
  return std::string(Path.substr(LastOf(kDelimiters, Path)));
}

std::string ExtractFilePath(std::string_view Path) {
  return std::string(Path.substr(0, LastOf(kDelimiters, Path)));
}

std::string ExtractFileDir(std::string_view Path) {
  size_t i = LastOf(kDelimiters, Path);
  // Keep the delimiter of a root ("C:\", "/") but not of any other folder.
  if (i > 1 && IsSep(Path[i - 1]) &&
      !(kDelimiters.find(Path[i - 2]) != std::string_view::npos &&
        ByteType(Path, i - 2) == TMbcsByteType::Single))
    --i;
  // "C:\dir\a.txt" gives i 7, then 6: "C:\dir". "C:\a.txt" keeps i 3 because ':' precedes the "\":
  // "C:\". "/a" has i 1 and stays "/".
  return std::string(Path.substr(0, i));
}

std::string ExtractFileExt(std::string_view Path) {
  // Including the folder delimiters means a dot counts only after the last of them: "a.b\c.txt"
  // gives ".txt", but "dir.x\file" gives "".
  const size_t i = LastDelimiter(".\\/:", Path);
  if (i > 0 && Path[i - 1] == '.') return std::string(Path.substr(i - 1));
  return {};
}

std::string ChangeFileExt(std::string_view Path, std::string_view Ext) {
  size_t i = LastDelimiter(".\\/:", Path);
  // Without an extension, i becomes size + 1, so the whole path is kept and Ext appended. "a.txt"
  // with ".ini" has i 2 and gives "a.ini".
  if (i == 0 || Path[i - 1] != '.') i = Path.size() + 1;
  return std::string(Path.substr(0, i - 1)) + std::string(Ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view Path) {
  std::string s(Path);
  // An empty path becomes the lone delimiter.
  if (s.empty() || !IsPathDelimiter(s, s.size() - 1)) s += PathDelim;
  return s;
}

std::string ExcludeTrailingPathDelimiter(std::string_view Path) {
  std::string s(Path);
  // Only one trailing delimiter is removed, and only a real one, not a trail byte.
  if (!s.empty() && IsPathDelimiter(s, s.size() - 1)) s.pop_back();
  return s;
}

}  // namespace qx
