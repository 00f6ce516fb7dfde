#pragma once
// Date texts of memo files and ChangeLogs, and the ChangeLog export.
#include <string>

#include "rtl/DateUtils.h"

namespace qx {

class TMemoFile;

// The date texts themselves ("yyyy/mm/dd hh:nn", seconds dropped, and "yyyy-mm-dd") are the
// run-time layer's FormatMemoDateTime and FormatIsoDate.

// Writes every memo of file, in its order, as a ChangeLog; throws EFileError.
void ExportToChangeLog(const TMemoFile& file, const std::string& fileName);

}  // namespace qx
