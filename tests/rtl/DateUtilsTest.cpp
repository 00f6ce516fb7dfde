/*
 * Tests the date type, which counts days from 1899-12-30 as zero and holds the time of day as the
 * fraction. The tests check that dates encode and decode both ways and that dates and times that
 * do not exist are rejected, both by returning false and by throwing. They also check rounding to
 * milliseconds, that values outside years 1 to 9999 decode to all zeros, the memo and ISO formats,
 * and that the clock agrees with itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace qx {
namespace {

TEST(DateUtils, EncodesAndDecodesDays) {
  struct Case {
    int y, m, d;
    double days;
  };
  // Worked count: 1899-12-31 is 1 and 1900-01-01 is 2. January's 31 days then put Feb 1 at 33, and
  // a 28-day February puts Mar 1 at 61, so 1900 is no leap year. The first and last cases are the
  // two ends of the calendar.
  const Case cases[] = {
      {1899, 12, 30, 0},   {1899, 12, 31, 1},  {1900, 1, 1, 2},
      {1900, 3, 1, 61},    {1899, 12, 29, -1}, {2000, 2, 29, 36585},
      {2024, 3, 9, 45360}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
    uint16_t y, m, d;
    DecodeDate(c.days, y, m, d);
    // Comparing as vectors prints all three fields at once when a case fails.
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{c.y, c.m, c.d})) << c.days;
  }
}

TEST(DateUtils, RejectsDatesAndTimesThatDoNotExist) {
  struct Case {
    int y, m, d;
  };
  // The cases are Feb 29 in an ordinary year, Feb 29 in 1900 (a century not divisible by 400),
  // months 13 and 0, April 31, day 0, and years 0 and 10000, which lie outside 1..9999.
  for (const Case& c : {Case{2023, 2, 29}, Case{1900, 2, 29}, Case{2024, 13, 1}, Case{2024, 0, 1},
                        Case{2024, 4, 31}, Case{2024, 1, 0}, Case{0, 1, 1}, Case{10000, 1, 1}}) {
    // The output is preset to 123, so the check after a failed Try proves that the output was left
    // untouched.
    TDateTime r = 123;
    EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, r));
    EXPECT_EQ(r, 123);
    EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
  }
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  TDateTime r = 0;
  EXPECT_FALSE(TryEncodeTime(10, 75, 0, 0, r));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, r));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, r));
  EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, r));
  EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
  EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, r));
  EXPECT_FALSE(TryEncodeDateTime(2024, 13, 1, 0, 0, 0, 0, r));
  EXPECT_FALSE(TryEncodeDateTime(2024, 1, 1, 0, 75, 0, 0, r));
  EXPECT_THROW(EncodeDateTime(2024, 1, 32, 0, 0, 0, 0), EConvertError);
  EXPECT_TRUE(TryEncodeDateTime(2024, 1, 1, 12, 0, 0, 0, r));
  // Noon is half a day, so the combined value is the date plus exactly 0.5.
  EXPECT_EQ(r, EncodeDate(2024, 1, 1) + 0.5);
}

TEST(DateUtils, TimeOfDayRoundsToMilliseconds) {
  uint16_t h, n, s, ms;
  DecodeTime(EncodeTime(7, 5, 59, 999), h, n, s, ms);
  EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{7, 5, 59, 999}));
  DecodeTime(0.5, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{12, 0, 0, 0}));
  // Before 1899-12-30 the fraction still counts forward from midnight of the day.
  const TDateTime t = EncodeDateTime(1899, 12, 29, 6, 0, 0, 0);
  // Day -1 with six hours gives -1.25, not -0.75: the quarter day is taken away from the negative
  // day number. Decoding must read it back as 06:00 on the 29th.
  EXPECT_EQ(t, -1.25);
  uint16_t y, m, d;
  DecodeDateTime(t, y, m, d, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h}), (std::vector<int>{1899, 12, 29, 6}));
  // Half a millisecond before midnight is midnight of the next day.
  DecodeDate(1.0 - 0.4 / 86400000.0, y, m, d);
  // 0.4 ms rounds up to the next whole millisecond, so the value decodes as day 1.0, which is
  // 1899-12-31.
  EXPECT_EQ(d, 31);
}

TEST(DateUtils, ValuesOutsideTheCalendarDecodeAsZero) {
  // The two finite values are one day before 0001-01-01 and one day after 9999-12-31.
  for (double v : {-693594.0, 2958466.0, 1e300, -1e300, std::nan("")}) {
    // Every output starts at 1, so a zero proves that each field was written.
    uint16_t y = 1, m = 1, d = 1, h = 1, n = 1, s = 1, ms = 1;
    DecodeDateTime(v, y, m, d, h, n, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{0, 0, 0})) << v;
    EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{0, 0, 0, 0})) << v;
  }
  // Formatting shows the same all-zero fields for a value outside the range.
  EXPECT_EQ(FormatIsoDate(1e300), "0000-00-00");
}

TEST(DateUtils, FormatsMemoDatesWithoutSeconds) {
  const TDateTime t = EncodeDateTime(2024, 3, 9, 7, 5, 59, 999);
  // The seconds 59.999 are dropped, not rounded, so the time reads 07:05 and not 07:06.
  EXPECT_EQ(FormatMemoDateTime(t), "2024/03/09 07:05");
  EXPECT_EQ(FormatIsoDate(t), "2024-03-09");
  // The year is zero-padded to four digits.
  EXPECT_EQ(FormatMemoDateTime(EncodeDateTime(999, 1, 2, 0, 0, 0, 0)), "0999/01/02 00:00");
  EXPECT_EQ(DateOf(t), EncodeDate(2024, 3, 9));
  // Days count from Sunday as 1, so Saturday is 7.
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 9)), 7);  // a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);
}

TEST(DateUtils, NowIsTodayLocally) {
  const TDateTime now = Now();
  EXPECT_GT(now, EncodeDate(2020, 1, 1));
  // Date() is the whole-day part of Now(), so it equals the floor of the current value.
  EXPECT_EQ(Date(), std::floor(now));
}

}  // namespace
}  // namespace qx
