#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Cp932.h"

namespace qx {
namespace {

TEST(Cp932, ConvertsBothWays) {
  struct Case {
    std::string cp932;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"abc\r\n\t", u"abc\r\n\t"},
      {"予定表.txt", u"予定表.txt"},  // 0x5C trail byte in 表
      {"ｱｲｳ", u"ｱｲｳ"},                // half-width katakana, single bytes
      {"\x81\x5F", u"＼"},            // full-width backslash, again a 0x5C-free pair
      {"\x87\x40", u"①"},             // NEC row 13
      {"\xFA\x40", u"ⅰ"},             // IBM extension
      {"\x80", u"\u0080"},
      {"\xA0\xFD\xFE\xFF", u"\uF8F0\uF8F1\uF8F2\uF8F3"},
      {"\xF0\x40", u"\uE000"},  // user-defined area
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUtf16(c.cp932), c.utf16) << c.cp932;
    EXPECT_EQ(Utf16ToCp932(c.utf16), c.cp932) << c.cp932;
  }
}

TEST(Cp932, KeepsBytesWithoutCharacterRecoverable) {
  const std::string cases[] = {
      "\x85\x40",  // a pair in an empty row
      "\x85\x5C"
      "abc",      // the escaped trail 0x5C must not become a backslash
      "abc\x81",  // lead byte at the end
      "\x81\x0A"
      "x",                 // lead byte before a byte that cannot follow it
      "\x81\x7F",          // 0x7F is no trail byte
      "\xEF\xFC\xEF\x40",  // unassigned pairs of the last JIS rows
  };
  for (const std::string& s : cases) {
    const std::u16string u = Cp932ToUtf16(s);
    EXPECT_EQ(u.find(u'\\'), std::u16string::npos) << s;
    EXPECT_EQ(Utf16ToCp932(u), s) << s;
  }
  EXPECT_EQ(Cp932ToUtf16("\x85\x5C"), u"\xDC85\xDC5C");
  EXPECT_EQ(Cp932ToUtf16("\x81\x0A"), u"\xDC81\n");
}

TEST(Cp932, WritesDoubledCharactersInTheirWindowsForm) {
  // Characters stored both in the NEC and the IBM rows come back in one fixed form.
  EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16("\xED\x40")), "\xFA\x5C");  // 纊
  EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16("\x87\x90")), "\x81\xE0");  // ≒
  EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16("\xFA\x4A")), "\x87\x54");  // Ⅰ
  EXPECT_EQ(Utf16ToCp932(Cp932ToUtf16("\xEE\xF9")), "\x81\xCA");  // ￢
}

TEST(Cp932, ReplacesCharactersWithoutCp932FormByQuestionMark) {
  EXPECT_EQ(Utf16ToCp932(u"a\u00E9b"), "a?b");
  EXPECT_EQ(Utf16ToCp932(u"\U0001F600x"), "?x");  // one mark per character, not per unit
  EXPECT_EQ(Utf16ToCp932(u"\xD800x"), "?x");
}

// Another program's text holds no escapes of ours: a lone surrogate in it, one the escapes
// use too, is a character CP932 cannot hold, and the text after it stays as it was. As the
// system converts it, each unit of a pair is a "?" too.
TEST(Cp932, ForeignTextTurnsEverySurrogateIntoOneQuestionMark) {
  const struct {
    std::u16string text;
    std::string cp932;
  } cases[] = {
      {u"ab\xDC00"
       u"cd",
       "ab?cd"},  // would be a NUL
      {u"ab\xDC41"
       u"cd",
       "ab?cd"},  // would be the letter A
      {u"ab\xDC81"
       u"cd",
       "ab?cd"},  // would be a lead byte taking the "c"
      {u"ab\xDC0A"
       u"cd",
       "ab?cd"},  // would be a line break
      {u"ab\xDCFF\xDD00"
       u"cd",
       "ab??cd"},
      {u"ab\xD800"
       u"cd",
       "ab?cd"},
      {u"\xDC81", "?"},
      {u"\xD83D\xDC00x", "??x"},  // a whole pair, whose second half looks like an escape
      {u"ab\U0001F600cd", "ab??cd"},
      {u"\U00020B9F\U0001F600", "????"},
      {u"予定\xDC5C表\r\n", "予定?表\r\n"},
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ForeignUtf16ToCp932(c.text), c.cp932) << c.cp932;
  // The program's own text keeps its escapes.
  EXPECT_EQ(Utf16ToCp932(u"ab\xDC81"
                         u"cd"),
            "ab\x81"
            "cd");
}

TEST(Cp932, ByteClasses) {
  for (int b = 0; b < 256; ++b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsLeadByte(static_cast<uint8_t>(b)), lead) << b;
    EXPECT_EQ(IsLeadByte(static_cast<char>(b)), lead) << b;
    EXPECT_EQ(IsLeadByte(b), lead) << b;
  }
  const std::string s = "a表\\x";  // a, lead, trail 0x5C, backslash, x
  EXPECT_EQ(ByteType(s, 0), TMbcsByteType::Single);
  EXPECT_EQ(ByteType(s, 1), TMbcsByteType::Lead);
  EXPECT_EQ(ByteType(s, 2), TMbcsByteType::Trail);
  EXPECT_EQ(ByteType(s, 3), TMbcsByteType::Single);
  EXPECT_EQ(ByteType("a\x81", 1), TMbcsByteType::Single);    // a lead byte with nothing after it
  EXPECT_EQ(ByteType("\x81 \\", 1), TMbcsByteType::Single);  // a blank is never a trail byte...
  EXPECT_EQ(ByteType("\x81\\ ", 1), TMbcsByteType::Trail);   // ...a backslash may be
  EXPECT_EQ(CharLength(s, 1), 2u);
  EXPECT_EQ(CharLength(s, 9), 0u);
}

TEST(Cp932, CutsOnlyAtCharacterBoundaries) {
  const std::string s = "ab予定";  // 2 + 2 + 2 bytes
  EXPECT_EQ(CharBoundaryBefore(s, 0), 0u);
  EXPECT_EQ(CharBoundaryBefore(s, 3), 2u);
  EXPECT_EQ(CharBoundaryBefore(s, 4), 4u);
  EXPECT_EQ(CharBoundaryBefore(s, 5), 4u);
  EXPECT_EQ(CharBoundaryBefore(s, 99), 6u);
}

TEST(Cp932, Utf8KeepsInvalidBytes) {
  EXPECT_EQ(Cp932ToUtf8("予定表"), "\xE4\xBA\x88\xE5\xAE\x9A\xE8\xA1\xA8");
  EXPECT_EQ(Utf8ToCp932("\xE4\xBA\x88"), "予");
  // Bytes that are no UTF-8 come through as themselves.
  EXPECT_EQ(Utf8ToCp932("a\xFF\xC3z"), "a\xFF\xC3z");
  // Bytes without a character survive the trip out to UTF-8 and back, even where raw bytes
  // would join into a UTF-8 character (EF 95 85 is U+F545).
  for (const std::string s : {"\x85\x5C\x81", "\xEF\xEF\x95\x85\x40"})
    EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(s)), s);
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\xF0\x9F\x98\x80")), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\xDCED\xDCA0\xDC80");  // an encoded surrogate is invalid
}

TEST(Cp932, MapsEveryUnitToItsBytes) {
  const struct {
    std::string bytes;
    std::vector<int32_t> offsets;
  } cases[] = {
      {"", {0}},
      {"a\x83\x4A"
       "b\x83",
       {0, 1, 3, 4, 5}},                      // a lead byte at the end stands alone
      {"\xA6\xE0\x40", {0, 1, 3}},            // half-width kana, then a pair
      {"\x83\x0D\x0A", {0, 1, 2, 3}},         // a lead byte before a line break
      {"\x87\x90\xED\x40x", {0, 2, 4, 5}},    // NEC and IBM duplicates are one unit
      {"\x85\x40\xEB\x40", {0, 1, 2, 3, 4}},  // pairs without a character: a unit per byte
  };
  for (const auto& c : cases) {
    const TCp932Mapped m = Cp932ToUtf16WithMap(c.bytes);
    EXPECT_EQ(m.Offsets, c.offsets);
    ASSERT_EQ(m.Offsets.size(), m.Text.size() + 1);
  }
}

}  // namespace
}  // namespace qx
