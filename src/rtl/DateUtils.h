// Date-times as days since 30 December 1899 00:00 (the fraction is the time of day).
#pragma once
#include <cstdint>
#include <string>

namespace qx {

using TDateTime = double;

// Years 1-9999; false (Result untouched) for a day that does not exist.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result);
// Hours 0-23, minutes and seconds 0-59, milliseconds 0-999.
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result);
// EConvertError where the Try forms give false.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);
bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec,
                       TDateTime& Result);

// The value is first rounded to whole milliseconds, so 23:59:59.9999 is the next day's 0:00.
// Days before 1899-12-30 are negative with a positive time of day (-1.25 is 1899-12-29 6:00).
// A value outside years 1-9999 (or NaN) decodes as 0000-00-00 00:00:00.000.
void DecodeDate(TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day);
void DecodeTime(TDateTime Value, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec);
void DecodeDateTime(TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day, uint16_t& Hour,
                    uint16_t& Min, uint16_t& Sec, uint16_t& MSec);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime Value);
bool IsLeapYear(int Year);
int DaysInMonth(int Year, int Month);

// The local date and time now; today at 0:00.
TDateTime Now();
// A steady clock in nanoseconds from an arbitrary start: for seeds and intervals, not dates.
uint64_t MonotonicNanoseconds();
TDateTime Date();
// The calendar day of Value at 0:00.
TDateTime DateOf(TDateTime Value);

// "%.4d/%.2d/%.2d %.2d:%.2d": seconds are dropped, never carried into the minute.
std::string FormatMemoDateTime(TDateTime Value);
// "%.4d-%.2d-%.2d".
std::string FormatIsoDate(TDateTime Value);

}  // namespace qx
