#pragma once
// Date texts of memo files and ChangeLogs, and the ChangeLog export.
#include <string>

#include "MemoDate.h"

class TMemoFile;

// "yyyy/mm/dd hh:nn": seconds are dropped, never rounded into the minute.
std::string FormatMemoDateTime(TDateTime value);
// "yyyy-mm-dd".
std::string FormatIsoDate(TDateTime value);
// value's calendar day at 00:00.
TDateTime DateOnly(TDateTime value);

// Writes every memo of file, in its order, as a ChangeLog; throws EMemoFileError.
void ExportToChangeLog(const TMemoFile& file, const std::string& fileName);
