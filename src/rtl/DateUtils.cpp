/*
 * Converts between calendar fields and day counts from 1899-12-30, whose fraction is the time of
 * day. Encoding checks each field, counts days from 0001-01-01 with Gregorian month tables, then
 * subtracts the 1899-12-30 offset. Decoding, weekday and DateOf all go through Split, which rounds
 * to whole milliseconds and separates the day from the time of day, so they agree on rounding and
 * on negative values. Now reads the local clock and builds its value through EncodeDateTime.
 */
#include "rtl/DateUtils.h"

#include <cmath>
#include <ctime>
#ifdef _WIN32
#include <sys/timeb.h>
#endif

#include "rtl/SysUtils.h"

namespace qx {

namespace {

constexpr int64_t kMSecsPerDay = 86400000;
// Days from 0001-01-01 to 1899-12-30.
constexpr int64_t kDateDelta = 693593;

// Days from 0001-01-01 to 1 January of y: y 2 gives 365, y 5 gives 1461.
int64_t DaysBeforeYear(int64_t y) {
  --y;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// Days before each month; row 1 is for leap years, and entry 12 is the length of the year.
const int kCumulative[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Whole milliseconds: days (as the date part counts them) and the time of day.
void Split(TDateTime value, int64_t& days, int64_t& msecs) {
  // Far outside years 1-9999 (or NaN): no day at all, rather than an undefined rounding.
  if (!(std::fabs(value) < 1e7)) {
    // This makes DecodeDate's day number -1, so the value decodes as all zeros.
    days = -kDateDelta - 1;
    msecs = 0;
    return;
  }
  // The division truncates toward zero and msecs takes the magnitude: -1.25 gives t -108000000,
  // days -1 and msecs 21600000 (6:00).
  const int64_t t = static_cast<int64_t>(std::llround(value * kMSecsPerDay));
  days = t / kMSecsPerDay;
  msecs = (t < 0 ? -t : t) % kMSecsPerDay;
}

}  // namespace

bool IsLeapYear(int Year) {
  // Gregorian rule: 1900 is not a leap year, 2000 is.
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysInMonth(int Year, int Month) {
  if (Month < 1 || Month > 12) return 0;
  const int* c = kCumulative[IsLeapYear(Year) ? 1 : 0];
  return c[Month] - c[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
      Day > DaysInMonth(Year, Month))
    return false;
  // Example for 1899-12-30: 693230 + 334 + 29 = 693593, which equals kDateDelta, giving 0.
  const int64_t days =
      DaysBeforeYear(Year) + kCumulative[IsLeapYear(Year) ? 1 : 0][Month - 1] + Day - 1;
  Result = static_cast<TDateTime>(days - kDateDelta);
  return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result) {
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
    return false;
  // At most 86399999 ms, which fits an int, so the fraction lies in [0, 1): 6:00 gives 0.25.
  Result = static_cast<TDateTime>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / kMSecsPerDay;
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
  TDateTime r = 0;
  if (!TryEncodeDate(Year, Month, Day, r))
    throw EConvertError(Format("日付 %d/%d/%d は正しくありません", Year, Month, Day));
  return r;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  TDateTime r = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, r))
    throw EConvertError(Format("時刻 %d:%d:%d.%d は正しくありません", Hour, Min, Sec, MSec));
  return r;
}

bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec,
                       TDateTime& Result) {
  TDateTime d = 0;
  TDateTime t = 0;
  if (!TryEncodeDate(Year, Month, Day, d) || !TryEncodeTime(Hour, Min, Sec, MSec, t)) return false;
  // Before 1899-12-30 the time of day counts away from zero.
  Result = d < 0 ? d - t : d + t;
  return true;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec) {
  const TDateTime d = EncodeDate(Year, Month, Day);
  const TDateTime t = EncodeTime(Hour, Min, Sec, MSec);
  // Combines the parts as the Try form does, but throws EConvertError on a bad field.
  return d < 0 ? d - t : d + t;
}

void DecodeDate(TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day) {
  int64_t days = 0;
  int64_t msecs = 0;
  Split(Value, days, msecs);
  int64_t n = days + kDateDelta;  // days since 0001-01-01
  // DaysBeforeYear(10000) is the first day of year 10000, the first day out of range.
  if (n < 0 || n >= DaysBeforeYear(10000)) {
    Year = Month = Day = 0;
    return;
  }
  // No year has more than 366 days, so this start is never past the true year; the loop then steps
  // up. For n 0 it starts at year 1 and stops at once.
  int64_t y = n / 366 + 1;
  while (DaysBeforeYear(y + 1) <= n) ++y;
  n -= DaysBeforeYear(y);
  const int* c = kCumulative[IsLeapYear(static_cast<int>(y)) ? 1 : 0];
  int m = 1;
  while (c[m] <= n) ++m;
  Year = static_cast<uint16_t>(y);
  Month = static_cast<uint16_t>(m);
  Day = static_cast<uint16_t>(n - c[m - 1] + 1);
}

void DecodeTime(TDateTime Value, uint16_t& Hour, uint16_t& Min, uint16_t& Sec, uint16_t& MSec) {
  int64_t days = 0;
  int64_t msecs = 0;
  Split(Value, days, msecs);
  MSec = static_cast<uint16_t>(msecs % 1000);
  msecs /= 1000;
  Sec = static_cast<uint16_t>(msecs % 60);
  msecs /= 60;
  Min = static_cast<uint16_t>(msecs % 60);
  Hour = static_cast<uint16_t>(msecs / 60);
}

void DecodeDateTime(TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day, uint16_t& Hour,
                    uint16_t& Min, uint16_t& Sec, uint16_t& MSec) {
  DecodeDate(Value, Year, Month, Day);
  DecodeTime(Value, Hour, Min, Sec, MSec);
}

int DayOfWeek(TDateTime Value) {
  int64_t days = 0;
  int64_t msecs = 0;
  Split(Value, days, msecs);
  // 1899-12-30 was a Saturday.
  int64_t d = (days + 6) % 7;
  if (d < 0) d += 7;
  return static_cast<int>(d) + 1;
}

TDateTime Now() {
  // Not <chrono>: its headers hold a "µs" literal that has no CP932 form.
  std::tm tm{};
#ifdef _WIN32
  __timeb64 tb{};
  _ftime64(&tb);
  const __time64_t t = tb.time;
  _localtime64_s(&tm, &t);
  const int ms = tb.millitm;
#else
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const std::time_t t = ts.tv_sec;
  localtime_r(&t, &tm);
  const int ms = static_cast<int>(ts.tv_nsec / 1000000);
#endif
  // tm_sec can be 60 in a leap second, and TryEncodeTime rejects 60, so it is held at 59; the
  // milliseconds are held at zero or above for the same reason.
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec, ms < 0 ? 0 : ms);
}

uint64_t MonotonicNanoseconds() {
  // clock_gettime: glibc natively, winpthreads in the Windows build.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Seconds and nanoseconds are combined into one count in 64 bits.
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

TDateTime Date() {
  return DateOf(Now());
}

TDateTime DateOf(TDateTime Value) {
  int64_t days = 0;
  int64_t msecs = 0;
  Split(Value, days, msecs);
  // The day is truncated toward zero, so -1.25 gives -1.0, which is 1899-12-29.
  return static_cast<TDateTime>(days);
}

std::string FormatMemoDateTime(TDateTime Value) {
  uint16_t y, m, d, h, n, s, ms;
  DecodeDateTime(Value, y, m, d, h, n, s, ms);
  // Seconds and milliseconds are decoded but not printed.
  return Format("%.4d/%.2d/%.2d %.2d:%.2d", y, m, d, h, n);
}

std::string FormatIsoDate(TDateTime Value) {
  uint16_t y, m, d;
  DecodeDate(Value, y, m, d);
  return Format("%.4d-%.2d-%.2d", y, m, d);
}

}  // namespace qx
