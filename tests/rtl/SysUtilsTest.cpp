#include <gtest/gtest.h>

#include "rtl/SortKey.h"
#include "rtl/SysUtils.h"

namespace qx {
namespace {

int Sign(int v) {
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(CompareText, FoldsAsciiLettersAndOrdersByUnsignedBytes) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"abc", "ABC", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},  // a prefix sorts first
      {"", "a", -1},
      {"_", "z", 1},  // after folding, "_" (0x5F) sorts after every letter
      {"[", "a", 1},
      {"a", "\xB1", -1},            // unsigned: half-width katakana after ASCII
      {"ア", "ヘ", -1},             // 0x8341 and 0x8377: trail bytes are not letters
      {"\x83\x61", "\x83\x41", 1},  // ヂ and ア would be equal if the trail 'a' were folded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareText(c.a, c.b)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(CompareText(c.b, c.a)), -c.expected) << c.a << " / " << c.b;
  }
  EXPECT_TRUE(SameText("Memo.TXT", "memo.txt"));
  EXPECT_FALSE(SameText("\x83\x61", "\x83\x41"));
}

TEST(AnsiCompareText, FoldsDoubleByteLettersToo) {
  EXPECT_TRUE(AnsiSameText("ＡＢＣ", "ａｂｃ"));
  EXPECT_TRUE(AnsiSameText("ΑΒΓ", "αβγ"));
  EXPECT_TRUE(AnsiSameText("АЯ", "ая"));  // Cyrillic rows, across the 0x7F gap
  EXPECT_TRUE(AnsiSameText("ОП", "оп"));
  EXPECT_TRUE(AnsiSameText("ⅰⅹ", "ⅠⅩ"));  // small Roman numerals (IBM rows) and capitals (NEC row)
  EXPECT_TRUE(AnsiSameText("\xEE\xEF", "\xFA\x4A"));  // the same pair in the other two rows
  EXPECT_FALSE(AnsiSameText("あ", "ア"));             // kana type is not case
  EXPECT_FALSE(AnsiSameText("A", "Ａ"));              // nor is width
  EXPECT_LT(AnsiCompareText("abc", "ABD"), 0);
  EXPECT_GT(AnsiCompareText("予定", "予"), 0);
  EXPECT_EQ(AnsiUpperCase("aｚяω表"), "AＺЯΩ表");
  EXPECT_EQ(AnsiLowerCase("AＺЯΩ表"), "aｚяω表");
}

// The system's order (checked against CompareStringW itself by the Windows tests).
TEST(AnsiCompareText, OrdersAsTheSystemDoes) {
  const struct {
    const char* a;
    const char* b;
    int expected;
  } kCases[] = {
      {"_", "0", -1},  // punctuation, digits, letters
      {"9", "a", -1},
      {"~", "+", -1},                         // symbols after punctuation
      {"actPlugin_a_b", "actPlugin_aa", -1},  // "_" before the letters
      {"Memo", "memo", 0},                    // case never counts
      {"a", "Ａ", -1},                        // width only between otherwise equal texts
      {"Ａb", "ac", -1},
      {"coop", "co-op", -1},  // "-" and "'" weigh after everything else
      {"co-op", "cop", -1},
      {"a-b", "a'b", 1},
      {"ア", "あ", -1},  // kana type counts after width
      {"ｱ", "ア", -1},
      {"か", "が", -1},
      {"かあ", "かー", -1},  // the long vowel mark takes the vowel
      {"かー", "かい", -1},
      {"データ", "デエタ", 1},
      {"一々", "一一", 0},  // the iteration mark repeats the kanji
      {"予", "予定", -1},
      {"\x81", "\x82", -1},  // bytes without a character sort too
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Sign(AnsiCompareText(c.a, c.b)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(AnsiCompareText(c.b, c.a)), -c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(SortKey(c.a).compare(SortKey(c.b))), c.expected) << c.a << " / " << c.b;
  }
}

TEST(CaseFolding, LeavesDoubleByteCharactersAlone) {
  // 0x83 0x61 (ヂ) and 0x83 0x7A (ホ) have trail bytes in the range of a-z.
  EXPECT_EQ(UpperCase("a\x83\x61z\x83\x7A"), "A\x83\x61Z\x83\x7A");
  EXPECT_EQ(LowerCase("A\x83\x41Z"), "a\x83\x41z");
  EXPECT_EQ(AnsiUpperCaseFileName("ｆile.txt"), "ｆILE.TXT");
}

TEST(Trim, RemovesBlanksAndControlCharacters) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("\x01\x20"), "");
  EXPECT_EQ(Trim("　a　"), "　a　");  // the ideographic space is a character
}

TEST(StrToInt, AcceptsDecimalIntegersOnly) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-15", true, -15},
      {"+7", true, 7},
      {"  42", true, 42},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"12 ", false, 0},
      {"1a", false, 0},
      {"0x10", false, 0},
      {"$10", false, 0},
      {"１２", false, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
  }
  EXPECT_THROW(StrToInt("x"), EConvertError);
  EXPECT_EQ(IntToStr(-9000000000LL), "-9000000000");
  EXPECT_EQ(IntToHex(0x1FFFFFFF, 4), "1FFFFFFF");
  EXPECT_EQ(IntToHex(0xA, 4), "000A");
}

TEST(Format, FormatsLikePrintfAtAnyLength) {
  EXPECT_EQ(Format("%.4d/%.2d", 24, 3), "0024/03");
  EXPECT_EQ(Format("%lld|%zu|%5.1f|%-3s|", 1LL << 40, static_cast<size_t>(7), 2.25, "x"),
            "1099511627776|7|  2.2|x  |");
  const std::string big(1000, 'x');
  EXPECT_EQ(Format("[%s]", big.c_str()), "[" + big + "]");
}

TEST(Exceptions, CarryTheirMessages) {
  EXPECT_EQ(EListError().Message(), "リストのインデックスが範囲を超えています");
  try {
    throw EConvertError("変換");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "変換");
    EXPECT_STREQ(e.what(), "変換");
  }
}

TEST(StringSearch, NeverMatchesInsideADoubleByteCharacter) {
  // "\\" occurs as the trail byte of 表 and only then as a real backslash.
  EXPECT_EQ(AnsiPos("\\", "表\\"), 3u);
  EXPECT_EQ(AnsiPos("表", "予定表"), 5u);
  EXPECT_EQ(AnsiPos("", "abc"), 0u);
  EXPECT_EQ(AnsiPos("A", "\x83\x41"), 0u);  // ア holds an 'A' byte
  EXPECT_EQ(LastDelimiter("\\:", "C:\\予定表"), 3u);
  EXPECT_EQ(LastDelimiter("\\", "予定表"), 0u);
  EXPECT_EQ(StringReplace("表\\表", "\\", "/", rfReplaceAll), "表/表");
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfReplaceAll | rfIgnoreCase), "a-b-c");
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfIgnoreCase), "a-bxc");
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfNone), "aXb-c");
  EXPECT_EQ(StringReplace("abc", "", "-", rfReplaceAll), "abc");
}

}  // namespace
}  // namespace qx
