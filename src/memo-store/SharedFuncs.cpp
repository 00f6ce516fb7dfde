#include "SharedFuncs.h"

#include "ChangeLog.h"
#include "FileStore.h"
#include "MemoFile.h"

void ExportToChangeLog(const TMemoFile& file, const std::string& fileName) {
  file.Files().WriteAll(fileName, FormatChangeLog(file.Items.Raw()));
}
