/*
 * Chooses names for memo files and for the folders of their linked files. MakeUniqueFileName tests
 * a candidate against the other files in the list, including their .bak names, and then against
 * the disk, trying numbered names until one is free. Its three-argument form tests the disk for
 * both files and folders. The path helpers keep the current folder for a typed name and derive the
 * linked-files folder from the file's base name.
 */
#include "app/core/main/MemoFileNames.h"

#include "memo-store/MemoFile.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

constexpr int32_t kMaxNameTries = 100000;

bool TakenBy(const TMemoFile& file, const std::string& candidate) {
  // A candidate clashes when it equals the other file's name or that file's backup name, or when
  // the candidate's own backup name equals the other file's name.
  return AnsiSameText(file.FileName, candidate) ||
         AnsiSameText(ChangeFileExt(file.FileName, ".bak"), candidate) ||
         AnsiSameText(file.FileName, ChangeFileExt(candidate, ".bak"));
}

}  // namespace

std::string MakeUniqueFileName(const TMemoFileList& files, const std::string& name,
                               int32_t skipIndex,
                               const std::function<bool(const std::string&)>& existsOnDisk) {
  const TMemoFile* own = skipIndex >= 0 && skipIndex < files.Count() ? files[skipIndex] : nullptr;
  auto taken = [&](const std::string& candidate) {
    for (int32_t i = 0; i < files.Count(); ++i)
      if (i != skipIndex && TakenBy(*files[i], candidate)) return true;
    // The file being renamed may keep its current name even though that name exists on disk.
    if (own && AnsiSameText(own->FileName, candidate)) return false;
    return existsOnDisk(candidate);
  };
  std::string result = name;
  for (int32_t n = 2; taken(result); ++n) {
    if (n > kMaxNameTries)
      throw EFileError(Format("ファイル %s の名前を決められません", name.c_str()));
    // The suffix replaces the extension of name, not of the previous candidate: "memo.txt" gives
    // "memo(2).txt", then "memo(3).txt".
    result = ChangeFileExt(name, Format("(%d).txt", static_cast<int>(n)));
  }
  return result;
}

std::string MakeUniqueFileName(const TMemoFileList& files, const std::string& name,
                               int32_t skipIndex) {
  return MakeUniqueFileName(files, name, skipIndex, [](const std::string& path) {
    return FileExists(path) || DirectoryExists(path);
  });
}

bool IsValidTypedFileName(std::string_view typed) {
  if (Trim(typed).empty()) return false;
  // Stepping by characters: the 0x5C or 0x7C that ends many a kanji is no "\" or "|".
  for (size_t i = 0; i < typed.size(); i += CharLength(typed, i)) {
    if (static_cast<uint8_t>(typed[i]) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(typed[i]) != std::string_view::npos)
      return false;
  }
  return true;
}

std::string RenamedFilePath(const std::string& currentPath, std::string_view typed) {
  return ExtractFilePath(currentPath) + ChangeFileExt(typed, ".txt");
}

std::string LinkedFilesFolder(const std::string& dataPath, const std::string& filePath) {
  return dataPath + kLinkedFilesFolder + ChangeFileExt(ExtractFileName(filePath), "");
}

std::optional<TFolderMove> LinkedFilesFolderMove(const std::string& dataPath,
                                                 const std::string& oldPath,
                                                 const std::string& newPath) {
  TFolderMove move{LinkedFilesFolder(dataPath, oldPath), LinkedFilesFolder(dataPath, newPath)};
  // When both names give the same folder, there is nothing to move.
  if (move.From == move.To) return std::nullopt;
  return move;
}

}  // namespace qx
