/*
 * Tests converting between shortcut values and their texts. The low byte is the key code, and
 * 0x2000, 0x4000 and 0x8000 add Shift, Ctrl and Alt. Texts are written with modifiers in the order
 * Shift, Ctrl, Alt. Reading accepts any order and any letter case. Text that names no key reads as
 * 0, and a value with no named key writes as "".
 */
#include <gtest/gtest.h>

#include "rtl/ShortCut.h"

namespace qx {
namespace {

TEST(ShortCut, TextsAndValuesBothWays) {
  struct Case {
    TShortCut value;
    const char* text;
  };
  // Function keys count up from 0x70, so 0x71 is F2 and 0x87 is F24. Keys such as 0x6B and 0xBC
  // have their own texts, "Num +" and ",".
  const Case cases[] = {
      {0x2E, "Del"},
      {0x09, "Tab"},
      {0x25, "Left"},
      {0x71, "F2"},
      {0x87, "F24"},
      {0x4000 | '1', "Ctrl+1"},
      {0x4000 | 0x2000 | 'C', "Shift+Ctrl+C"},
      {0x4000 | 0x8000 | 'M', "Ctrl+Alt+M"},
      {0xE000 | 0x20, "Shift+Ctrl+Alt+Space"},
      {0x2000 | 0x2E, "Shift+Del"},
      {0x8000 | 0x08, "Alt+BkSp"},
      {0x0D, "Enter"},
      {0x1B, "Esc"},
      {0x21, "PgUp"},
      {0x22, "PgDn"},
      {0x23, "End"},
      {0x24, "Home"},
      {0x26, "Up"},
      {0x27, "Right"},
      {0x28, "Down"},
      {0x2D, "Ins"},
      {0x4000 | 0x6B, "Ctrl+Num +"},
      {0x4000 | 0xBC, "Ctrl+,"},
      {'Z', "Z"},
  };
  // Each pair must convert both ways, so every text here is already in the written form.
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutToText(c.value), c.text) << c.value;
    EXPECT_EQ(TextToShortCut(c.text), c.value) << c.text;
  }
}

TEST(ShortCut, ReadsAnyModifierOrderAndCase) {
  // Ctrl+Shift reads as 0x6000 even though the written form puts Shift first.
  EXPECT_EQ(TextToShortCut("Ctrl+Shift+C"), 0x6000 | 'C');
  EXPECT_EQ(TextToShortCut("alt+CTRL+m"), 0xC000 | 'M');
  EXPECT_EQ(TextToShortCut("ctrl+del"), 0x4000 | 0x2E);
  EXPECT_EQ(TextToShortCut("f12"), 0x7B);
}

TEST(ShortCut, EveryStoredDefaultReads) {
  // The texts the settings defaults use; each names a key, and writing it back gives the
  // canonical modifier order.
  const char* defaults[] = {
      "Alt+F3",       "Alt+Left", "Alt+Right", "Alt+Z",  "Ctrl+1", "Ctrl+2",         "Ctrl+3",
      "Ctrl+A",       "Ctrl+C",   "Ctrl+D",    "Ctrl+E", "Ctrl+F", "Ctrl+F1",        "Ctrl+F2",
      "Ctrl+F3",      "Ctrl+F4",  "Ctrl+K",    "Ctrl+L", "Ctrl+N", "Ctrl+S",         "Ctrl+Shift+C",
      "Ctrl+Shift+V", "Ctrl+Tab", "Ctrl+V",    "Ctrl+X", "Ctrl+Y", "Ctrl+Z",         "Del",
      "F1",           "F11",      "F2",        "F3",     "F5",     "Shift+Ctrl+Tab", "Shift+Ctrl+Y",
      "Shift+F3",     "Shift+F5",
  };
  for (const char* text : defaults) {
    const TShortCut value = TextToShortCut(text);
    // A nonzero value proves that the text names a key. Reading the written form back must give
    // the same value.
    EXPECT_NE(value, 0) << text;
    EXPECT_EQ(TextToShortCut(ShortCutToText(value)), value) << text;
  }
  EXPECT_EQ(ShortCutToText(TextToShortCut("Ctrl+Shift+V")), "Shift+Ctrl+V");
}

TEST(ShortCut, UnknownTextsGiveNoShortCut) {
  // Rejected are empty text, modifiers with no key, unknown names, F0 and F25, blanks before a
  // key, and the unknown modifier "Win".
  for (const char* text : {"", "Ctrl+", "Ctrl", "Foo", "Ctrl+Foo", "F25", "F0", "Ctrl+Alt", "C+",
                           " Del", "Ctrl+ Del", "Win+A"})
    EXPECT_EQ(TextToShortCut(text), 0) << text;
  EXPECT_EQ(ShortCutToText(0), "");
  // A modifier with no key, or a key byte with no name, gives empty text.
  EXPECT_EQ(ShortCutToText(0x4000), "");
  EXPECT_EQ(ShortCutToText(0x4000 | 0xFF), "");
}

}  // namespace
}  // namespace qx
