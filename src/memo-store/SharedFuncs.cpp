#include "SharedFuncs.h"

#include <cstdio>

#include "ChangeLog.h"
#include "FileStore.h"
#include "MemoFile.h"

using namespace memo_store;

std::string FormatMemoDateTime(TDateTime value) {
  const DateParts d = DecodeDateTime(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4d/%.2d/%.2d %.2d:%.2d", d.Year, d.Month, d.Day, d.Hour,
                d.Minute);
  return buf;
}

std::string FormatIsoDate(TDateTime value) {
  const DateParts d = DecodeDateTime(value);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4d-%.2d-%.2d", d.Year, d.Month, d.Day);
  return buf;
}

TDateTime DateOnly(TDateTime value) { return static_cast<TDateTime>(DayNumber(value)); }

void ExportToChangeLog(const TMemoFile& file, const std::string& fileName) {
  file.Files().WriteAll(fileName, FormatChangeLog(file.Items.Raw()));
}
