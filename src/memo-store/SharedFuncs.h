#pragma once
// Date texts of memo files and ChangeLogs, and the ChangeLog export.
#include <string>

#include "DateUtils.h"

namespace qx {

class TMemoFile;

// "yyyy/mm/dd hh:nn" (seconds dropped, never rounded into the minute) and "yyyy-mm-dd".

// value's calendar day at 00:00.
inline TDateTime DateOnly(TDateTime value) { return DateOf(value); }

// Writes every memo of file, in its order, as a ChangeLog; throws EFileError.
void ExportToChangeLog(const TMemoFile& file, const std::string& fileName);

}  // namespace qx
