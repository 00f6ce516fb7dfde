#include <gtest/gtest.h>

#include "memo-store/settings/SettingsBytes.h"

using namespace qx;

TEST(SettingsBytes, CutBytesNeverLeavesALoneLeadByte) {
  struct Case {
    std::string Text;
    size_t Max;
    std::string Expected;
  } cases[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc"},
      {"", 0, ""},
      // "あい": cutting inside the second character drops all of it.
      {"\x82\xA0\x82\xA2", 3, "\x82\xA0"},
      {"\x82\xA0\x82\xA2", 4, "\x82\xA0\x82\xA2"},
      {"a\x82\xA0", 2, "a"},
      // "ソ" is 0x83 0x5C: its trail byte is a backslash, and "ー" 0x81 0x5B; a trail byte that
      // looks like a lead byte (0x81 as trail of 0x81 0x81) must not shift the boundaries.
      {"\x81\x81\x81\x81x", 3, "\x81\x81"},
      {"\x81\x81\x81\x81x", 4, "\x81\x81\x81\x81"},
      {"\x83\x5C\x83\x5C", 3, "\x83\x5C"},
      // A lone lead byte at the very end of the text counts as one byte.
      {"ab\x82", 3, "ab\x82"},
      {"ab\x82", 2, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(CutBytes(c.Text, c.Max), c.Expected);
  }
}

TEST(SettingsBytes, BlankLineBreaksKeepsLength) {
  EXPECT_EQ(BlankLineBreaks("a\r\nb\nc\r"), "a  b c ");
}
