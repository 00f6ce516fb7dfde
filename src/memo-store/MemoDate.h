#pragma once
// Date-times as the memo store keeps them: days since 1899-12-30 as a double, the fraction being
// the time of day (for days before 1899-12-30 the fraction still counts forward from midnight).
#include <cstdint>

using TDateTime = double;

namespace memo_store {

struct DateParts {
  int32_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

bool TryEncodeDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                       int32_t second, int32_t msec, TDateTime& out);
DateParts DecodeDateTime(TDateTime value);
// The calendar day of value as a whole day number (time dropped).
int64_t DayNumber(TDateTime value);
TDateTime NowLocal();

}  // namespace memo_store
