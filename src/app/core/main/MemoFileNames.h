#pragma once
// Names of memo files: the name a new, imported or renamed file gets, what a typed name may hold,
// and the folder of linked files that follows a rename.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

class TMemoFileList;

inline constexpr const char* kNewMemoFileName = "新規メモ.txt";
inline constexpr const char* kLinkedFilesFolder = "files\\";
inline constexpr const char* kBadTypedFileNameMessage =
    "ファイル名に次の文字は使えません。\r\n\\ / : * ? \" < > |";
inline constexpr const char* kFilesFolderRenameFailedMessage =
    "なんらかの理由により、データ保存先フォルダのリネームに失敗しました。\r\n"
    "手動でリネームしてください。";
inline constexpr const char* kDeleteFileConfirmation =
    "この処理はファイルを windows のごみ箱に移動します。\r\nファイルを削除しますか？";

// name, or name with "(2).txt", "(3).txt", ... in place of its extension: the first that is
// free. A name is taken when another open memo file (any but the one at skipIndex) has it or has
// it as its ".bak", when its ".bak" is an open memo file, or when a file of that name exists on
// disk (the file at skipIndex may keep its own name). Names compare ignoring case. Throws
// EFileError when no name is free after many tries (a disk that claims every name).
std::string MakeUniqueFileName(const TMemoFileList& files, const std::string& name,
                               int32_t skipIndex,
                               const std::function<bool(const std::string&)>& existsOnDisk);
// The same against the disk.
std::string MakeUniqueFileName(const TMemoFileList& files, const std::string& name,
                               int32_t skipIndex);

// A name typed for a memo file: refused when it is empty after trimming or holds a character
// that cannot be in a file name (\ / : * ? " < > | or a control character).
bool IsValidTypedFileName(std::string_view typed);
// The path a typed name gives a file: its folder, the typed name with the extension ".txt".
std::string RenamedFilePath(const std::string& currentPath, std::string_view typed);

// The folder of linked files that belongs to a memo file: dataPath + "files\" + its name
// without extension.
std::string LinkedFilesFolder(const std::string& dataPath, const std::string& filePath);
struct TFolderMove {
  std::string From;
  std::string To;
};
// The move of that folder a rename asks for: only when the name really changed (a failed
// rename leaves oldPath == newPath and asks for none). The caller moves it when From exists.
std::optional<TFolderMove> LinkedFilesFolderMove(const std::string& dataPath,
                                                 const std::string& oldPath,
                                                 const std::string& newPath);

}  // namespace qx
