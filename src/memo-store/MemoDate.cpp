/*
 * Converts between calendar date-times and doubles that count days from 1899-12-30, and reads the
 * local clock into that form. Encoding checks each field, turns the date into a day number with a
 * March-based civil-day calculation, then adds the time fraction, or subtracts it before the
 * epoch. Decoding first rounds the magnitude to whole milliseconds, so day and time come back as
 * they went in. NowLocal goes through the encoder and so shares its range checks.
 */
#include "MemoDate.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace memo_store {

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 0000-03-01 (proleptic Gregorian) to 1899-12-30.
constexpr int64_t kEpochShift = 693899;

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the last months of the previous year, so the leap day falls at
  // the end of a counted year.
  y -= m <= 2;
  // Floor division by 400 also for negative years; each 400-year era has 146097 days.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year. For January, m + 9 = 10 and (153 * 10 + 2) / 5 = 306, so
  // January's first day is day 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - kEpochShift;
}

void CivilFromDays(int64_t z, DateParts& p) {
  z += kEpochShift;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Year within the era, corrected for the leap days of the 4-, 100- and 400-year cycles.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  // Months 1 and 2 belong to the next civil year again.
  p.Year = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
  p.Month = static_cast<int32_t>(m);
  p.Day = static_cast<int32_t>(d);
}

bool IsLeap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

bool TryEncodeDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                       int32_t second, int32_t msec, TDateTime& out) {
  static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  int32_t maxDay = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
  if (day > maxDay) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      msec < 0 || msec > 999)
    return false;
  const double date = static_cast<double>(DaysFromCivil(year, month, day));
  const double time =
      static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMsPerDay;
  // Before the epoch the fraction is subtracted, so its magnitude still reads as the time after
  // midnight: the day before the epoch at 06:00 is -1 - 0.25 = -1.25.
  out = date < 0 ? date - time : date + time;
  return true;
}

namespace {
// Whole milliseconds of value, split into a day and a time of day as the encoding made them.
void SplitMs(TDateTime value, int64_t& day, int64_t& ms) {
  // Rounds the magnitude, not the signed value, so a negative value splits as the encoder built
  // it. For -1.25 the total is 108000000 ms, giving day 1 (negated to -1) and 21600000 ms, which
  // is 06:00.
  const int64_t total = std::llround(std::fabs(value) * kMsPerDay);
  day = total / kMsPerDay;
  ms = total % kMsPerDay;
  if (value < 0) day = -day;
}
}  // namespace

DateParts DecodeDateTime(TDateTime value) {
  DateParts p;
  // Values that are not finite or whose magnitude exceeds 3.0e6 give all-zero parts.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return p;
  int64_t day, ms;
  SplitMs(value, day, ms);
  CivilFromDays(day, p);
  p.Hour = static_cast<int32_t>(ms / 3600000);
  p.Minute = static_cast<int32_t>(ms / 60000 % 60);
  p.Second = static_cast<int32_t>(ms / 1000 % 60);
  p.MSec = static_cast<int32_t>(ms % 1000);
  return p;
}

int64_t DayNumber(TDateTime value) {
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return 0;
  int64_t day, ms;
  SplitMs(value, day, ms);
  return day;
}

TDateTime NowLocal() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const int32_t msec = static_cast<int32_t>(
      duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  TDateTime r = 0;
  // tm_sec can be 60 for a leap second, which the encoder rejects, so it is clamped to 59; if
  // encoding still fails, r stays 0.
  TryEncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                    tm.tm_sec > 59 ? 59 : tm.tm_sec, msec < 0 ? 0 : msec, r);
  return r;
}

}  // namespace memo_store
