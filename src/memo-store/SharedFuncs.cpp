/*
 * Writes a memo file's memos, in list order, as ChangeLog text through the file's own file store.
 */
#include "memo-store/SharedFuncs.h"

#include "memo-store/ChangeLog.h"
#include "memo-store/FileStore.h"
#include "memo-store/MemoFile.h"

namespace qx {

void ExportToChangeLog(const TMemoFile& file, const std::string& fileName) {
  file.Files().WriteAll(fileName, FormatChangeLog(file.Items.Raw()));
}

}  // namespace qx
