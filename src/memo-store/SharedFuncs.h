#pragma once
// Date texts of memo files and ChangeLogs, and the ChangeLog export.
#include <string>

#include "DateUtils.h"

class TMemoFile;

// "yyyy/mm/dd hh:nn" (seconds dropped, never rounded into the minute) and "yyyy-mm-dd".
using qx::FormatIsoDate;
using qx::FormatMemoDateTime;

// value's calendar day at 00:00.
inline qx::TDateTime DateOnly(qx::TDateTime value) { return qx::DateOf(value); }

// Writes every memo of file, in its order, as a ChangeLog; throws qx::EFileError.
void ExportToChangeLog(const TMemoFile& file, const std::string& fileName);
