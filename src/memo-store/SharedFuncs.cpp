#include "SharedFuncs.h"

#include "ChangeLog.h"
#include "FileStore.h"
#include "MemoFile.h"

namespace qx {

void ExportToChangeLog(const TMemoFile& file, const std::string& fileName) {
  file.Files().WriteAll(fileName, FormatChangeLog(file.Items.Raw()));
}

}  // namespace qx
