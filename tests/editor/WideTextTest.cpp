// Typed UTF-16 into the editor's CP932 bytes, and row bytes into wide text with per-byte
// advances.
#include <gtest/gtest.h>

#include "editor/EditorWideText.h"

using namespace qx::editor;

TEST(WideText, ATypedCharacterBecomesItsWholeCp932FormOrNothing) {
  const struct {
    char16_t typed;
    std::string bytes;
  } cases[] = {
      {u'a', "a"},
      {u'あ', "あ"},
      {u'表', "表"},  // a trail byte that is '\' in ASCII
      {u'ｱ', "ｱ"},    // half-width katakana: one byte
      {u'\t', "\t"},
      {u'\r', "\r"},
      {u'\b', "\b"},
      {u'?', "?"},
      {u'\0', ""},
      {u'\u00E9', ""},  // no CP932 form: not "?"
      {u'\u20AC', ""},
      {char16_t(0xD83D), ""},  // halves of a pair
      {char16_t(0xDE00), ""},
      {char16_t(0xDC81), ""},  // what the converter reads back as a raw byte
  };
  for (const auto& c : cases)
    EXPECT_EQ(TypedCharBytes(c.typed), c.bytes) << static_cast<int>(c.typed);
  EXPECT_EQ(std::string("表").size(), 2u);
  EXPECT_EQ(TypedTextBytes(u"a\u00E9表\U0001F600ｶﾞ"), "a表ｶﾞ");
}

TEST(WideText, EveryByteOfARowKeepsOneColumnOfAdvance) {
  TWideRun run = WideRun("aあｱ表 ", 8);
  EXPECT_EQ(run.Text, u"aあｱ表 ");
  EXPECT_EQ(run.Advances, (std::vector<int32_t>{8, 16, 8, 16, 8}));
  // A lead byte without its trail byte shows as one column of '?'.
  run = WideRun("x\x82", 7);
  EXPECT_EQ(run.Text, u"x?");
  EXPECT_EQ(run.Advances, (std::vector<int32_t>{7, 7}));
  EXPECT_TRUE(WideRun("", 8).Text.empty());
}
