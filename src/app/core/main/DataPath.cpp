/*
 * Finds the data folder named in the ini beside the program, else under the application-data
 * folder, and creates it when missing; ResolveDataPath makes the choice and LoadDataPath only
 * supplies the ini.
 */
#include "app/core/main/DataPath.h"

#include "rtl/Files.h"
#include "rtl/IniFiles.h"

namespace qx {

bool HasDriveOrServer(std::string_view path) {
  // Only an ASCII letter before the colon counts as a drive, so "1:x" is a relative path.
  if (path.size() >= 2 && path[1] == ':') {
    const char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
         (path[1] == '\\' || path[1] == '/');
}

std::string ResolveDataPath(const TMemIniFile& ini, const std::string& programDir,
                            const std::string& userName, const std::string& appDataDir) {
  std::string path = ini.ReadString(kDataPathSection, "*", "");
  // The "*" key wins; the per-user key is read only when it is empty and a user name is given.
  if (path.empty() && !userName.empty()) path = ini.ReadString(kDataPathSection, userName, "");
  if (!path.empty()) {
    if (!HasDriveOrServer(path)) path = programDir + path;
    return path + "\\";
  }
  std::string base = appDataDir;
  // A delimiter is added only when missing: "D:\data" gives "D:\data\Quirnel\", and an empty
  // appDataDir gives "\Quirnel\".
  if (base.empty() || !IsPathDelimiter(base, base.size() - 1)) base += "\\";
  return base + "Quirnel\\";
}

std::string LoadDataPath(const std::string& programDir, const std::string& userName,
                         const std::string& appDataDir) {
  const TMemIniFile ini(programDir + kDataPathIniName);
  return ResolveDataPath(ini, programDir, userName, appDataDir);
}

bool EnsureDataFolder(const std::string& dataPath) {
  std::string dir = dataPath;
  while (dir.size() > 1 && IsPathDelimiter(dir, dir.size() - 1)) dir.pop_back();
  if (dir.empty()) return false;
  return DirectoryExists(dir) || ForceDirectories(dir);
}

}  // namespace qx
