/*
 * Tests text and date helpers of the memo store. They cover date formatting to the minute, number
 * checks, bracketed-suffix removal, moving a rectangle into bounds, finding a file URL in a memo's
 * first lines, extension checks and reading an internet shortcut's URL. Several cases check
 * double-byte text, where a trail byte can equal an ASCII character.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "memo-store/SharedFuncs.h"
#include "memo-store/ZvCommonFuncs.h"

using namespace qx;

// Dates count days from 1899-12-30, and formatting drops the seconds, so 23:59:59 stays 23:59 and
// never rolls into the next day.
TEST(DateTexts, SecondsAreDroppedNeverRounded) {
  EXPECT_EQ(FormatMemoDateTime(At(2024, 3, 9, 7, 5, 59)), "2024/03/09 07:05");
  EXPECT_EQ(FormatMemoDateTime(At(2024, 12, 31, 23, 59, 59)), "2024/12/31 23:59");
  EXPECT_EQ(FormatMemoDateTime(At(1, 1, 1)), "0001/01/01 00:00");
  EXPECT_EQ(FormatIsoDate(At(2024, 3, 9, 23, 59, 59)), "2024-03-09");
  EXPECT_EQ(FormatIsoDate(0.0), "1899-12-30");
  // Days before 1899-12-30 are negative with the time counting forward from midnight.
  EXPECT_EQ(FormatMemoDateTime(At(1800, 1, 1, 6, 30)), "1800/01/01 06:30");
  // DateOf drops the time and, for a negative date such as 1800-01-01 18:00, still returns that
  // day's midnight.
  EXPECT_EQ(DateOf(At(2024, 3, 9, 7, 5)), At(2024, 3, 9));
  EXPECT_EQ(DateOf(At(1800, 1, 1, 18, 0)), At(1800, 1, 1));
}

TEST(TextFunctions, IsNumber) {
  // Leading blanks pass only before unsigned digits: "  12" is a number, "  -12" is not. Trailing
  // blanks, a plus sign, a lone minus and blank-only text fail.
  const struct {
    const char* text;
    bool number;
  } cases[] = {
      {"12", true}, {"-12", true}, {"  12", true}, {"0", true},    {"  -12", false}, {"-", false},
      {"", false},  {"1a", false}, {"+1", false},  {"- 1", false}, {"12 ", false},   {"  ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumber(c.text), c.number) << '"' << c.text << '"';
}

// Stepping by characters, the cut falls at the first "(", so " a (b) (c)" keeps " a ".
TEST(TextFunctions, RemoveParenSuffixIsDoubleByteAware) {
  EXPECT_EQ(RemoveParenSuffix("新規メモ(&N)"), "新規メモ");
  EXPECT_EQ(RemoveParenSuffix("plain"), "plain");
  EXPECT_EQ(RemoveParenSuffix(" a (b) (c)"), " a ");
  // 0x28 "(" never occurs as a trail byte, but a lead byte followed by it is two characters.
  EXPECT_EQ(RemoveParenSuffix(std::string("\x81(x", 3)), std::string("\x81", 1));
  // The caption is used when it is not empty, otherwise the hint, with the suffix removed either
  // way.
  EXPECT_EQ(ActionCaption("上書き保存(&S)", "hint"), "上書き保存");
  EXPECT_EQ(ActionCaption("", "ヒント(H)"), "ヒント");
}

// A rectangle is shifted, keeping its size, until it lies inside the bounds. For example,
// 950..1050 moves to 900..1000. A rectangle at least as wide as the bounds keeps its horizontal
// place, but is still moved vertically.
TEST(TextFunctions, FitRectInto) {
  const QxRect bounds{0, 0, 1000, 800};
  EXPECT_EQ(FitRectInto({950, 10, 1050, 60}, bounds), (QxRect{900, 10, 1000, 60}));
  EXPECT_EQ(FitRectInto({-50, -20, 50, 30}, bounds), (QxRect{0, 0, 100, 50}));
  EXPECT_EQ(FitRectInto({-100, 10, 1100, 60}, bounds), (QxRect{-100, 10, 1100, 60}));
  EXPECT_EQ(FitRectInto({-5, 700, 995, 900}, bounds), (QxRect{-5, 600, 995, 800}));  // equal width
  EXPECT_EQ(FitRectInto({0, 700, 999, 900}, bounds), (QxRect{0, 600, 999, 800}));
}

TEST(TextFunctions, FindFileUrlLooksAtFiveLines) {
  EXPECT_EQ(FindFileUrl({"see file:///C:/a%20b/c.txt here"}), "file:///C:/a%20b/c.txt");
  EXPECT_EQ(FindFileUrl({"1", "2", "3", "4", "5", "file:///x"}), "");
  EXPECT_EQ(FindFileUrl({"1", "2", "3", "4", "file:///x<y"}), "file:///x");
  EXPECT_EQ(FindFileUrl({"file:/// file:///ok"}), "file:///ok");
  EXPECT_EQ(FindFileUrl({"file:///表示.txt$"}), "file:///表示.txt");
  // Only the pattern engine's white space ends it: a vertical tab or a full-width blank does not.
  EXPECT_EQ(FindFileUrl({"file:///a\vb　c\fd"}), "file:///a\vb　c");
  // No lines gives an empty result.
  EXPECT_EQ(FindFileUrl({}), "");
}

// Compares, ignoring case, the part of the last name from its last dot. A dot in a folder name
// doesn't count, and a name without a dot matches an empty extension.
TEST(TextFunctions, FileExtIs) {
  EXPECT_TRUE(FileExtIs("C:\\a\\b.URL", ".url"));
  EXPECT_TRUE(FileExtIs("b.tar.gz", ".GZ"));
  EXPECT_FALSE(FileExtIs("C:\\dir.url\\file", ".url"));
  EXPECT_TRUE(FileExtIs("noext", ""));
  // 0x5C as the trail byte of 表 is no folder separator.
  EXPECT_TRUE(FileExtIs("C:\\表.txt", ".txt"));
}

// Only the url key of the InternetShortcut section counts, in any case and with CR LF line ends. A
// section without the key, or a missing file, gives an empty string.
TEST(TextFunctions, ReadInternetShortcutUrl) {
  TempFolder dir;
  WriteBytes(dir.File("a.url"),
             "[Other]\r\nURL=wrong\r\n[InternetShortcut]\r\nIconIndex=0\r\nurl=http://x/y?a=b\r\n");
  WriteBytes(dir.File("b.url"), "[InternetShortcut]\nIconIndex=0\n");
  EXPECT_EQ(ReadInternetShortcutUrl(dir.File("a.url")), "http://x/y?a=b");
  EXPECT_EQ(ReadInternetShortcutUrl(dir.File("b.url")), "");
  EXPECT_EQ(ReadInternetShortcutUrl(dir.File("missing.url")), "");
}
