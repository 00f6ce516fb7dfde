#pragma once
// Where the memo files live: the data folder named in "DataPath.ini" beside the program, or the
// folder "Quirnel" in the user's application-data folder. Paths here are Windows paths in every
// build ("\" delimiters, a drive letter or "\\server"), as the program writes and reads them.
#include <string>
#include <string_view>

namespace qx {

class TMemIniFile;

inline constexpr const char* kDataPathIniName = "DataPath.ini";
inline constexpr const char* kDataPathSection = "DataPath";
inline constexpr const char* kSettingsFileName = "Quirnel.ini";
inline constexpr const char* kTrashFileName = "trash_.txt";

// Whether a path names its drive ("C:...") or server ("\\server\...", "//server/...").
bool HasDriveOrServer(std::string_view path);

// The data folder from the [DataPath] section of ini: the value of key "*", else of the key
// named userName. A value without drive or server is taken below programDir (which ends with
// its delimiter); then one backslash is appended in every case, so a value written with a
// trailing backslash ends with two ("data\" gives "...\data\\"). Without a value the folder is
// appDataDir + "\Quirnel\".
std::string ResolveDataPath(const TMemIniFile& ini, const std::string& programDir,
                            const std::string& userName, const std::string& appDataDir);
// The same with programDir + "DataPath.ini", which may be missing.
std::string LoadDataPath(const std::string& programDir, const std::string& userName,
                         const std::string& appDataDir);

// Creates the data folder with any missing parents when it does not exist; true when it exists
// afterwards. Trailing delimiters, doubled or not, are accepted. An empty path gives false.
bool EnsureDataFolder(const std::string& dataPath);

}  // namespace qx
