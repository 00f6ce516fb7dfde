#pragma once
// A temporary installation of the program for end-to-end tests: a program folder with a copy
// of Quirnel.exe and the files the build puts beside it, "DataPath.ini" naming a data folder of
// its own, and helpers to seed and read the files there. Everything is removed afterwards.
//
// The folders have Japanese names and a blank, as users' folders do:
//   <temp>\qx-<pid>-<n>\プログラム\   Quirnel.exe, image files, DataPath.ini
//   <temp>\qx-<pid>-<n>\メモ データ\  the data folder
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The program and the files that lie beside it, as the test must spell their paths.
struct ProgramFiles {
  std::wstring program;
  std::vector<std::wstring> besideProgram;
};

// Splits a list joined by "|".
std::vector<std::wstring> SplitFileList(std::wstring_view joined);

#ifdef QX_PROGRAM_PATH
// The program of this build (qx_use_program in CMake names it and the files beside it).
inline ProgramFiles BuiltProgram() {
  return ProgramFiles{QX_PROGRAM_PATH, SplitFileList(QX_PROGRAM_FILES)};
}
#endif

// Size and last write time of every file below a folder, by path relative to it: compared
// before and after a run, it shows which files the program wrote.
using FileTree = std::map<std::string, std::pair<int64_t, uint64_t>>;
FileTree ReadFileTree(const std::string& folder);
// The paths that were added or changed from before to after.
std::vector<std::string> ChangedFiles(const FileTree& before, const FileTree& after);
// Removes a folder with everything in it; true when it is gone.
bool RemoveTree(const std::string& folder);

class ProgramFolder {
 public:
  // Copies the program (none when program is empty: a data folder alone, for tests inside
  // the test's own process) and writes "DataPath.ini" naming the data folder by its full path.
  explicit ProgramFolder(const ProgramFiles& program = {});
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  ~ProgramFolder();

  // Folders in CP932, each with its trailing backslash.
  const std::string& Root() const { return root_; }
  const std::string& Folder() const { return folder_; }
  const std::string& DataFolder() const { return dataFolder_; }
  // The copied program, for ProgramUnderTest::Start.
  std::wstring ProgramPath() const;

  // Files beside the program: DataPath.ini (other values, or none to test the fallback), image
  // files (missing or damaged ones).
  void WriteProgramFile(const std::string& name, std::string_view bytes);
  void DeleteProgramFile(const std::string& name);
  // DataPath.ini naming value under key "*" (written as given: relative or absolute).
  void WriteDataPath(const std::string& value);

  // Files of the data folder: seeded memo files and "Quirnel.ini", and what the program wrote.
  void WriteDataFile(const std::string& name, std::string_view bytes);
  void WriteSettings(std::string_view iniText) { WriteDataFile("Quirnel.ini", iniText); }
  std::optional<std::string> ReadDataFile(const std::string& name) const;
  // The names of the data folder's files (not of its sub-folders), sorted.
  std::vector<std::string> DataFiles() const;

 private:
  std::string root_, folder_, dataFolder_, programName_;
};

}  // namespace testsupport
