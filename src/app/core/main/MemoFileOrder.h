#pragma once
// The order of the memo files: the order stored in the settings first, then the other "*.txt"
// files of the data folder; the trash is opened before them all and always stays last.
#include <functional>
#include <string>
#include <vector>

#include "rtl/Classes.h"

namespace qx {

class TMemoFileList;

// The names (without folder) of the memo files to open, in order: each stored name that exists,
// then every name of folderTxtNames (the folder's "*.txt" files as it lists them) not stored.
// The trash and names seen before (ignoring case) are left out, so no file is opened twice, and
// a stored name that is not a plain file name is skipped.
std::vector<std::string> MemoFileLoadOrder(
    const TStringList& storedOrder, const std::vector<std::string>& folderTxtNames,
    const std::function<bool(const std::string& name)>& exists);
// The same over the data folder on disk.
std::vector<std::string> MemoFileLoadOrder(const std::string& dataPath,
                                           const TStringList& storedOrder);

// The order to store: the name (without folder) of every memo file but the trash, in list order.
void StoreFileOrder(const TMemoFileList& files, TStringList& fileOrder);

}  // namespace qx
