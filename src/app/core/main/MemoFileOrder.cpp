/*
 * Works out which memo file names to open and in what order, and which order to store back.
 * MemoFileLoadOrder passes the stored names first and then the folder's "*.txt" names through one
 * de-duplicating step, whose seen-list starts with the trash name. StoreFileOrder writes the open
 * list back, leaving out the trash.
 */
#include "app/core/main/MemoFileOrder.h"

#include "app/core/main/DataPath.h"
#include "memo-store/MemoFile.h"
#include "rtl/Cp932.h"
#include "rtl/Files.h"
#include "rtl/SysUtils.h"

namespace qx {

namespace {

bool IsPlainFileName(const std::string& name) {
  if (name.empty()) return false;
  // Steps one character at a time by CharLength, so the second byte of a two-byte character is
  // never tested as a separator.
  for (size_t i = 0; i < name.size(); i += CharLength(name, i))
    if (name[i] == '\\' || name[i] == '/' || name[i] == ':') return false;
  return true;
}

}  // namespace

std::vector<std::string> MemoFileLoadOrder(
    const TStringList& storedOrder, const std::vector<std::string>& folderTxtNames,
    const std::function<bool(const std::string& name)>& exists) {
  std::vector<std::string> order;
  TStringList seen;  // ignores case as the file list's look-up by name does
  seen.SetSorted(true);
  // Seeding the seen-list with the trash name makes take drop it wherever it turns up, including
  // in the folder's own "*.txt" listing.
  seen.Add(kTrashFileName);
  auto take = [&](const std::string& name) {
    int at = 0;
    // A name already taken is skipped, so the earlier occurrence wins and its spelling is the one
    // kept.
    if (seen.Find(name, at)) return;
    seen.Add(name);
    order.push_back(name);
  };
  for (int i = 0; i < storedOrder.Count(); ++i) {
    const std::string& name = storedOrder[i];
    // Stored names are checked on disk, because the settings may name files that have since gone;
    // folder names come from the listing and are taken unchecked.
    if (IsPlainFileName(name) && exists(name)) take(name);
  }
  for (const std::string& name : folderTxtNames) take(name);
  return order;
}

std::vector<std::string> MemoFileLoadOrder(const std::string& dataPath,
                                           const TStringList& storedOrder) {
  return MemoFileLoadOrder(storedOrder, FindFiles(dataPath, "*.txt"),
                           [&](const std::string& name) { return FileExists(dataPath + name); });
}

void StoreFileOrder(const TMemoFileList& files, TStringList& fileOrder) {
  fileOrder.Clear();
  for (int32_t i = 0; i < files.Count(); ++i)
    if (!files[i]->IsTrash) fileOrder.Add(files[i]->GetName());
}

}  // namespace qx
